// What nothing uses, the full clean-up and the emptying of a database, over a real store and
// after reopening.
#include <string>
#include <vector>

#include "bank/consumo.h"
#include "bank/elemento.h"
#include "bank/porcentaje.h"
#include "bank/proceso.h"
#include "persistence/excepciones_persistencia.h"
#include "persistence/retenido.h"
#include "plan/capitulo_actividades.h"
#include "plan/plan.h"
#include "plan/predecesora.h"
#include "plan/tarea.h"
#include "platform/objectdb/testhooks.h"
#include "tests/works/capitulo_importes_prueba.h"
#include "works/conceptos_sin_uso.h"
#include "works/obra.h"

namespace {

class ObraPurgaTest : public CapituloImportesPrueba {
 protected:
  // A stored unit with two alternatives, held by the test.
  UnidadDeObra* Descompuesta(const char* codigo) {
    auto* u = Retener(new UnidadDeObra(6, 2, base_));
    u->AsignarCodigo(codigo);
    EXPECT_EQ(u->Store(0), 0);
    return u;
  }
  Elemento* NuevoElemento(const char* codigo) {
    auto* e = Retener(Guardar(base_, new Elemento()));
    e->AsignarCodigo(codigo);
    EXPECT_EQ(e->Store(0), 0);
    return e;
  }
  Porcentaje* NuevoPorcentaje(const char* codigo) {
    auto* p = Retener(Guardar(base_, new Porcentaje()));
    p->AsignarCodigo(codigo);
    EXPECT_EQ(p->Store(0), 0);
    return p;
  }
  // A line of the component in the unit's current alternative (both stored).
  template <class C>
  void Linea(UnidadDeObra* unidad, C* componente) {
    Retenido<Proceso> proceso(unidad->ProcesoActual());
    ASSERT_TRUE(proceso);
    Retenido<Consumo> linea(new Consumo(proceso.get(), componente));
    ASSERT_EQ(linea->Assign(base_), 0);
    proceso->AnadirConsumo(linea.get());
    linea->AsignarRendimiento(1.0);
    ASSERT_EQ(linea->Store(0), 0);
    ASSERT_EQ(proceso->Store(0), 0);
  }
  Presupuesto* NuevoPresupuesto(const char* codigo) {
    auto* b = Retener(Guardar(base_, new Presupuesto()));
    b->PonerCodigo(codigo);
    EXPECT_EQ(b->Store(0), 0);
    return b;
  }
  template <class T>
  std::vector<std::string> Todos() {
    PtAllSetOf<T> extension(base_);
    return Nombres(extension);
  }

  // Units: A uses B uses C, and A uses element E2; P (priced under T) uses K; Q (priced under T)
  // uses element E1 and percentage %Y; Z is alone. Percentages %CI and %X unused, %W priced by a
  // percentage item under T. Budgets: B1 (referred to under T) and B2 in member 11, B3 in member
  // 12.
  Obra* Preparar(const std::string& nombre) {
    BaseBanco(nombre, 2);
    UnidadDeObra* c = Descompuesta("C");
    UnidadDeObra* b = Descompuesta("B");
    UnidadDeObra* a = Descompuesta("A");
    UnidadDeObra* k = Descompuesta("K");
    UnidadDeObra* p = Descompuesta("P");
    UnidadDeObra* q = Descompuesta("Q");
    Descompuesta("Z");
    Elemento* e1 = NuevoElemento("E1");
    Elemento* e2 = NuevoElemento("E2");
    NuevoPorcentaje("%CI");
    NuevoPorcentaje("%X");
    Porcentaje* y = NuevoPorcentaje("%Y");
    Porcentaje* w = NuevoPorcentaje("%W");
    Linea(a, b);
    Linea(a, e2);
    Linea(b, c);
    Linea(p, k);
    Linea(q, e1);
    Linea(q, y);

    CapituloPresupuesto* t = Capitulo("T");
    Item(t, p, 1, "iP");
    Item(t, q, 1, "iQ");
    auto* pp = Retener(new PartidaPorcentaje(t));
    pp->PonerPorcentaje(w);
    EXPECT_EQ(pp->Store(0), 0);
    t->AnadirPartida(pp);
    Presupuesto* b1 = NuevoPresupuesto("B1");
    Presupuesto* b2 = NuevoPresupuesto("B2");
    Presupuesto* b3 = NuevoPresupuesto("B3");
    auto* referida = Retener(Guardar(base_, new PartidaPresupuesto(t, b1)));
    t->AnadirPartida(referida);
    EXPECT_EQ(t->Store(0), 0);

    auto* obra = Retener(Guardar(base_, new Obra()));
    obra->AnadirSubpresupuesto(b2);
    obra->AnadirSubpresupuesto(b1);
    obra->AnadirPresupuestoAlzado(b3);
    EXPECT_EQ(obra->Store(0), 0);
    return obra;
  }
};

TEST_F(ObraPurgaTest, WhatNothingUsesIsReportedAndLeftInPlace) {
  Obra* obra = Preparar("sinuso");
  PtOnDemandSet unidades(base_);
  UnidadesSinUso(base_, unidades);
  // B and C act as compound elements, K too: none is reported although no item uses them.
  EXPECT_EQ(Nombres(unidades), (std::vector<std::string>{"A", "Z"}));
  PtOnDemandSet presupuestos(base_);
  obra->PresupuestosSinUso(obra->PresupuestosLista1Ordenados(), presupuestos);
  EXPECT_EQ(Nombres(presupuestos), std::vector<std::string>{"B2"});
  EXPECT_EQ(Todos<UnidadDeObra>().size(), 7U);
  EXPECT_EQ(Todos<Presupuesto>().size(), 3U);
}

TEST_F(ObraPurgaTest, TheCleanUpDeletesWhatNothingUsesAndKeepsTheRest) {
  Preparar("purga")->PurgarConceptosSinUso();
  Reabrir_();
  // A uses B uses C, nothing uses A: the whole chain goes, with Z; K stays as P's component.
  EXPECT_EQ(Todos<UnidadDeObra>(), (std::vector<std::string>{"K", "P", "Q"}));
  EXPECT_EQ(Todos<Elemento>(), std::vector<std::string>{"E1"});
  // %CI is standard, %Y a line of Q, %W priced by an item; %X goes.
  EXPECT_EQ(Todos<Porcentaje>(), (std::vector<std::string>{"%CI", "%Y", "%W"}));
  EXPECT_EQ(Todos<Presupuesto>(), std::vector<std::string>{"B1"});
  PtAllSetOf<Obra> obras(base_);
  Retenido<Obra> obra;
  ASSERT_EQ(obras.Get(obra.Recibir(), 0), 0);
  EXPECT_EQ(Nombres(obra->PresupuestosLista1Ordenados()), std::vector<std::string>{"B1"});
  EXPECT_EQ(obra->PresupuestosLista2Ordenados().GetNum(), 0);
  // The alternatives of the deleted units went with them; the items still price their units.
  EXPECT_EQ(Todos<Proceso>().size(), 6U);
  EXPECT_EQ(Todos<PartidaPrecio>().size(), 2U);
}

// The work's execution budgets listed among its concept budgets, which nothing refers to or
// includes, are the work's own: they stay with their trees, and the rest is purged around them.
TEST_F(ObraPurgaTest, TheWorksExecutionBudgetsInItsListsStayAndTheRestIsPurged) {
  Obra* obra = Preparar("ejecucion");
  Presupuesto* material = NuevoPresupuesto("PREEJEMAT");
  CapituloPresupuesto* c = Capitulo("CP");
  Item(c, Descompuesta("UP"), 2, "iUP");
  material->AnadirCapitulo(c);
  EXPECT_EQ(material->Store(0), 0);
  Presupuesto* contrata = NuevoPresupuesto("PREEJECON");
  contrata->AnadirSubpresupuesto(material);
  EXPECT_EQ(contrata->Store(0), 0);
  obra->PonerPresupuestoEjecucionMaterial(material);
  obra->AnadirSubpresupuesto(material);
  obra->AnadirPresupuestoAlzado(contrata);
  EXPECT_EQ(obra->Store(0), 0);
  EXPECT_NO_THROW(obra->PurgarConceptosSinUso());
  Reabrir_();
  EXPECT_EQ(Todos<Presupuesto>(), (std::vector<std::string>{"B1", "PREEJEMAT", "PREEJECON"}));
  EXPECT_EQ(Todos<CapituloPresupuesto>(), (std::vector<std::string>{"T", "CP"}));
  EXPECT_EQ(Todos<UnidadDeObra>(), (std::vector<std::string>{"K", "P", "Q", "UP"}));
}

TEST_F(ObraPurgaTest, EmptyingTheDatabaseKeepsTheFirstEightPercentagesOnly) {
  Obra* obra = Preparar("vaciar");
  for (const char* codigo : {"%1", "%2", "%3", "%4", "%5", "%6", "%7"}) NuevoPorcentaje(codigo);
  obra->Vaciar();
  Reabrir_();
  EXPECT_TRUE(Todos<UnidadDeObra>().empty());
  EXPECT_TRUE(Todos<Elemento>().empty());
  EXPECT_TRUE(Todos<Proceso>().empty());
  EXPECT_TRUE(Todos<CapituloPresupuesto>().empty());
  EXPECT_TRUE(Todos<PartidaPrecio>().empty());
  EXPECT_EQ(Todos<Porcentaje>(), (std::vector<std::string>{"%CI", "%X", "%Y", "%W", "%1", "%2", "%3", "%4"}));
  // B2 was referred to by no item; B1's item still stood when the lists were purged.
  EXPECT_EQ(Todos<Presupuesto>(), (std::vector<std::string>{"B1", "B3"}));
  EXPECT_EQ(Todos<Obra>().size(), 1U);
}

TEST_F(ObraPurgaTest, EmptyingTheDatabaseDeletesThePlansChapterTrees) {
  Obra* obra = Preparar("vaciarplan");
  // The plan: loose L; C1 = [T1, S1 = [T2, S11 = [T3]]], C2 = [T4]; T4 after T3.
  Plan* plan = Retener(Guardar(base_, new Plan()));
  const auto capitulo = [&](const char* codigo) {
    auto* c = Retener(Guardar(base_, new CapituloActividades()));
    c->AsignarCodigo(codigo);
    return c;
  };
  const auto tarea = [&](const char* codigo) {
    auto* t = Retener(Guardar(base_, new Tarea()));
    t->AsignarCodigo(codigo);
    return t;
  };
  CapituloActividades* c1 = capitulo("C1");
  CapituloActividades* s1 = capitulo("S1");
  CapituloActividades* s11 = capitulo("S11");
  CapituloActividades* c2 = capitulo("C2");
  plan->AnadirCapitulo(c1);
  plan->AnadirCapitulo(c2);
  plan->AnadirTarea(tarea("L"));
  c1->AnadirSubcapitulo(s1);
  s1->AnadirSubcapitulo(s11);
  c1->AnadirTarea(tarea("T1"));
  s1->AnadirTarea(tarea("T2"));
  Tarea* t3 = tarea("T3");
  s11->AnadirTarea(t3);
  Tarea* t4 = tarea("T4");
  c2->AnadirTarea(t4);
  t4->AnadirPredecesora(t3, Tarea::kFinComienzo, 0.0F);
  for (Turno* o : std::vector<Turno*>{plan, c1, s1, s11, c2}) EXPECT_EQ(o->Store(0), 0);
  obra->Vaciar();
  Reabrir_();
  EXPECT_TRUE(Todos<CapituloActividades>().empty());
  EXPECT_EQ(Todos<Tarea>(), std::vector<std::string>{"L"});
  EXPECT_EQ(PredecesoraAllSet(base_).GetNum(), 0);
  PlanAllSet planes(base_);
  Retenido<Plan> leido;
  ASSERT_EQ(planes.Get(leido.Recibir(), 0), 0);
  EXPECT_EQ(leido->ObtenerCapitulos()->GetNum(), 0);
  EXPECT_EQ(leido->ObtenerListaTareas()->GetNum(), 1);
}

TEST_F(ObraPurgaTest, AFailedCleanUpDeletesNothing) {
  Obra* obra = Preparar("purgafallo");
  pt::testing::InjectWriteFailuresAfter(4, 1);
  EXPECT_THROW(obra->PurgarConceptosSinUso(), error_poet);
  pt::testing::InjectWriteFailures(0);
  EXPECT_EQ(base_->GetTransactionDepth(), 0);
  Reabrir_();
  EXPECT_EQ(Todos<UnidadDeObra>().size(), 7U);
  EXPECT_EQ(Todos<Presupuesto>().size(), 3U);
}

}  // namespace
