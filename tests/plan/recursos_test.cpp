// The resource lines of activities and of the plan, and the days a quantity of a unit of work
// takes, over units, processes and elements of the works database's bank.
#include <gtest/gtest.h>

#include <string>

#include "tests/plan/unidades_prueba.h"

namespace {

class RecursosTest : public UnidadesPrueba {
 protected:
  // The element codes and yields of the set's lines, in order.
  static std::string Lineas(PtObjectSet& lineas) {
    std::string texto;
    for (int i = 0; i < lineas.GetNum(); ++i) {
      PtObject* objeto = nullptr;
      if (lineas.Get(objeto, i) < 0) continue;
      const Retenido<PtObject> retenido(objeto);
      auto* linea = dynamic_cast<Consumo*>(objeto);
      const Retenido<Elemento> e(linea->TieneElemento() ? linea->Elemento() : nullptr);
      texto += (e ? e->ObtenerCodigo().Narrow() : std::string("-")) + "=" +
               std::to_string(static_cast<int>(linea->Rendimiento() * 10 + 0.5)) + " ";
    }
    return texto;
  }
};

TEST_F(RecursosTest, DurationOfAQuantityOfAUnit) {
  Tarea* t = Actividad("T", 1.0F);
  UnidadDeObra* u = UnidadConProceso("U", 4.0);
  for (const auto& [cantidad, dias] : {std::pair{10.0, 3}, {8.0, 2}, {0.0, 0}, {1.0, 1}})
    EXPECT_EQ(t->CalcularDuracionUnidad(u, cantidad, 1.0F, 0), dias) << cantidad;
  EXPECT_EQ(t->CalcularDuracionUnidad(u, 10.0, 0.0F, 0), 1);  // no output: 1 day

  // Quantity 1: the longest of the auxiliary units (yield x quantity), at least 1.
  UnidadDeObra* x = UnidadConProceso("X", 1.0);
  Linea(*x, UnidadConProceso("A", 4.0), 1.0);
  Linea(*x, UnidadConProceso("B", 4.0), 2.0);
  EXPECT_EQ(t->CalcularDuracionUnidad(x, 10.0, 1.0F, 0), 5);  // A 10/4 -> 3, B 20/4 -> 5
  EXPECT_EQ(t->CalcularDuracionUnidad(x, 0.0, 1.0F, 0), 1);
  EXPECT_EQ(t->CalcularDuracionUnidad(UnidadConProceso("SOLA", 1.0), 50.0, 1.0F, 0), 1);

  // Auxiliary lines that loop: an error, not an endless recursion.
  UnidadDeObra* c = UnidadConProceso("C", 1.0);
  UnidadDeObra* d = UnidadConProceso("D", 1.0);
  Linea(*c, d, 1.0);
  Linea(*d, c, 1.0);
  EXPECT_THROW(t->CalcularDuracionUnidad(c, 3.0, 1.0F, 0), error_datos);
  // The walk's path is left clean: the next call works.
  EXPECT_EQ(t->CalcularDuracionUnidad(u, 10.0, 1.0F, 0), 3);
}

TEST_F(RecursosTest, LinesOfActivitiesAndOfThePlan) {
  Elemento* e1 = Material("E1", 1, 10.0);
  Elemento* e2 = Material("E2", 2, 1.0);
  UnidadDeObra* u = UnidadConProceso("U", 1.0);
  Linea(*u, e1, 2.0);
  Linea(*u, e2, 3.0);
  // Two activities of 10 days: 5 and 1 units.
  Tarea* a = Actividad("A", 10.0F);
  Tarea* b = Actividad("B", 10.0F);
  for (const auto& [t, cantidad] : {std::pair{a, 5.0}, {b, 1.0}}) {
    t->AnadirMedicion(Medida(cantidad));
    t->AnadirUnidadDeObra(u);
    t->AnadirClave(t == a ? "desmonte" : "terraplén");
    EXPECT_EQ(t->Store(0), 0);
  }
  EXPECT_EQ(Lineas(a->ObtenerRecursos()), "E1=100 E2=150 ");
  // Into an empty set: stored copies; into a set with lines: yields of the same element added.
  PtOnDemandSet reunidas(base_);
  a->AcumularRecursos(reunidas);
  b->ObtenerRecursos();
  b->AcumularRecursos(reunidas);
  EXPECT_EQ(Lineas(reunidas), "E1=120 E2=180 ");
  PtOnDemandSet tipo1(base_);
  a->RecursosTipo1(reunidas, tipo1);
  EXPECT_EQ(Lineas(tipo1), "E1=120 ");
  PtOnDemandSet tipo2(base_);
  plan_->RecursosTipo2(reunidas, tipo2);
  EXPECT_EQ(Lineas(tipo2), "E2=180 ");
  PtOnDemandSet porcentajes(base_);
  a->RecursosPorcentaje(reunidas, porcentajes);
  EXPECT_EQ(porcentajes.GetNum(), 0);
  // Half of the activity's time: half of each yield.
  a->RecursosEntreDias(reunidas, 0.0F, 5.0F);
  EXPECT_EQ(Lineas(reunidas), "E1=60 E2=90 ");

  // The plan: one element over a window of both activities (each holds its lines in memory).
  EXPECT_DOUBLE_EQ(plan_->ConsumoElementoEntreDias(e1, 0.0F, 5.0F), (10.0 + 2.0) / 2);
  PtDate hasta = Hoy();
  hasta += 5;
  EXPECT_DOUBLE_EQ(plan_->ConsumoElementoEntreFechas(e2, Hoy(), hasta), (15.0 + 3.0) / 2);
  // Gathered by keyword, sorted by amount, largest first (E1: 10 x 2 per unit, E2: 1 x 3).
  PtOnDemandSet desmonte(base_);
  plan_->ReunirRecursos(&desmonte, "desmonte");
  EXPECT_EQ(Lineas(desmonte), "E1=100 E2=150 ");
  // Into lines that carry amounts: merged by element, then the larger amount first.
  PtOnDemandSet todas(base_);
  for (const auto& [e, importe] : {std::pair{e1, 5.0}, {e2, 50.0}}) {
    auto* linea = Nuevo(new Consumo(nullptr, e));
    linea->AsignarImporteCalculado(Dinero(importe, 2));
    EXPECT_EQ(linea->Store(0), 0);
    EXPECT_EQ(todas.Append(linea), 0);
  }
  plan_->ReunirRecursos(&todas, "");
  EXPECT_EQ(Lineas(todas), "E2=180 E1=120 ");
  Dinero importe;
  EXPECT_DOUBLE_EQ(plan_->SumarImportesRecursos(importe, todas).Valor(), 55.0);
}

// Gathering into a list that holds lines of other elements: a line of an element the list lacks
// joins it as it is; one of an element it holds adds its yield there.
TEST_F(RecursosTest, AnElementNotYetGatheredJoinsTheList) {
  Elemento* e1 = Material("E1", 1, 10.0);
  Elemento* e2 = Material("E2", 2, 1.0);
  UnidadDeObra* u = UnidadConProceso("U", 1.0);
  Linea(*u, e1, 2.0);
  Linea(*u, e2, 3.0);
  Tarea* a = Actividad("A", 10.0F);
  a->AnadirMedicion(Medida(5.0));
  a->AnadirUnidadDeObra(u);
  EXPECT_EQ(a->Store(0), 0);
  PtOnDemandSet reunidas(base_);
  auto* previa = Nuevo(new Consumo(nullptr, e1));
  previa->AsignarRendimiento(1.0);
  EXPECT_EQ(previa->Store(0), 0);
  EXPECT_EQ(reunidas.Append(previa), 0);
  a->ObtenerRecursos();
  a->AcumularRecursos(reunidas);
  EXPECT_EQ(Lineas(reunidas), "E1=110 E2=150 ");
}

}  // namespace
