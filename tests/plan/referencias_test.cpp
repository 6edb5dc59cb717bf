// The budget references of an activity: its modes, the guarded list operations, the factors, the
// quantity set by hand, and a budget item deleted through the works model.
#include <gtest/gtest.h>

#include <string>

#include "tests/plan/unidades_prueba.h"

namespace {

class ReferenciasTest : public ImportesPrueba {
 protected:
  int Mediciones() { return MedicionAllSet(base_).GetNum(); }
};

TEST_F(ReferenciasTest, ModesAndGuardedLists) {
  Tarea* t = Actividad("T", 2.0F);
  // Mode by units: measurements and units pair by pair, parallel while the units differ.
  UnidadDeObra* u1 = Unidad("U1", 1.0);
  UnidadDeObra* u2 = Unidad("U2", 2.0);
  for (UnidadDeObra* u : {u1, u2, u1}) {
    t->AnadirMedicion(Medida(1.0));
    t->AnadirUnidadDeObra(u);
  }
  EXPECT_EQ(t->NumeroMedicionesSinPartidas(), 3);
  EXPECT_EQ(t->NumeroUnidadesSinPartidas(), 2);
  EXPECT_DOUBLE_EQ(t->TotalMediciones(), 3.0);
  t->AnadirMedicion(u1);  // not a measurement
  EXPECT_EQ(t->NumeroMedicionesSinPartidas(), 3);
  EXPECT_EQ(t->InsertarUnidadDeObra(u2, 5), 2);  // invalid position: the size
  const int antes = Mediciones();
  t->AsignarCantidad(7.5);
  EXPECT_EQ(Mediciones(), antes + 1);
  EXPECT_EQ(t->NumeroMedicionesSinPartidas(), 1);
  EXPECT_DOUBLE_EQ(t->TotalMedicion(0), 7.5);

  // The first item switches to mode by items; the guarded operations stop acting.
  PartidaPrecio* p = Item("P", 10.0, 1.0);
  PartidaPrecio* q = Item("Q", 10.0, 1.0);
  t->AnadirPartida(p);
  t->AnadirPartida(p);
  EXPECT_EQ(t->NumeroPartidas(), 1);
  EXPECT_EQ(t->NumeroMedicionesSinPartidas(), 0);
  EXPECT_EQ(t->NumeroMedicionesConPartidas(), 1);
  EXPECT_EQ(t->ObtenerUnidadesSinPartidas(), nullptr);
  EXPECT_EQ(t->TotalMediciones(), 0.0);
  t->AnadirUnidadDeObra(Unidad("U3", 1.0));
  t->QuitarUnidadDeObra(u1);
  t->QuitarMediciones();
  EXPECT_EQ(t->NumeroUnidadesConPartidas(), 2);
  EXPECT_EQ(t->NumeroMedicionesConPartidas(), 1);
  // In mode by items a quantity set by hand makes no measurement that nothing would list.
  const int conPartidas = Mediciones();
  t->AsignarCantidad(3.0);
  EXPECT_EQ(Mediciones(), conPartidas);
  EXPECT_EQ(t->NumeroMedicionesConPartidas(), 1);

  // Factors: padded with 1.0 up to the item's position; 1.0 for an item not listed.
  t->AnadirPartida(q);
  EXPECT_FLOAT_EQ(t->ObtenerFactorPartida(q), 1.0F);
  EXPECT_EQ(t->Factores().GetNum(), 2);
  t->AsignarFactorPartida(q, 2.5F);
  EXPECT_FLOAT_EQ(t->ObtenerFactorPartida(q), 2.5F);
  EXPECT_FLOAT_EQ(t->ObtenerFactorPartida(p), 1.0F);
  EXPECT_FLOAT_EQ(t->ObtenerFactorPartida(Item("R", 1.0, 1.0)), 1.0F);

  // Removing: an item not listed changes nothing; the last one clears the kept amount 1.
  t->AsignarImporteManual1(Dinero(40.0, 2));
  t->QuitarReferencia(Item("S", 1.0, 1.0));
  t->QuitarReferencia(p);
  Dinero kept;
  EXPECT_DOUBLE_EQ(t->ImporteManual1(kept).Valor(), 40.0);
  t->QuitarReferencia(q);
  EXPECT_EQ(t->NumeroPartidas(), 0);
  EXPECT_DOUBLE_EQ(t->ImporteManual1(kept).Valor(), 0.0);
  // Back in mode by units the lists are there again.
  EXPECT_EQ(t->NumeroUnidadesSinPartidas(), 2);
}

TEST_F(ReferenciasTest, MeasurementsOfTheOnlyItem) {
  Tarea* t = Actividad("T", 2.0F);
  PartidaPrecio* p = Item("P", 10.0, 5.0);
  PartidaPrecio* otra = Item("O", 10.0, 5.0);
  t->AnadirPartida(p);
  Medicion* suya = Medida(2.0, p);
  t->AnadirMedicionDePartida(Medida(1.0, otra));
  t->AnadirMedicionDePartida(suya);
  t->AnadirMedicionDePartida(suya);
  t->AnadirMedicionDePartida2(suya);
  EXPECT_EQ(t->NumeroMedicionesConPartidas(), 1);
  EXPECT_EQ(t->NumeroMediciones2(), 1);
  EXPECT_TRUE(t->PartidaConMediciones(p));
  EXPECT_TRUE(t->PartidaConMediciones2(p));
  EXPECT_FALSE(t->PartidaConMediciones(otra));
  t->SumarATotalMedicion(0, 1.5);
  EXPECT_DOUBLE_EQ(t->CantidadDePartida(p, nullptr), 3.5);
  EXPECT_DOUBLE_EQ(t->CantidadDePartida(p, Medida(9.0, p)), 0.0);
  t->QuitarMedicionDePartida2(suya);
  EXPECT_EQ(t->NumeroMediciones2(), 0);
}

TEST_F(ReferenciasTest, ADeletedItemLeavesEveryActivityThatListsIt) {
  PartidaPrecio* p = Item("P", 10.0, 5.0);
  PartidaPrecio* q = Item("Q", 10.0, 5.0);
  for (const char* codigo : {"A", "B"}) {
    Tarea* t = Actividad(codigo, 1.0F);
    t->AnadirPartida(p);
    if (codigo[0] == 'A') t->AnadirPartida(q);
    t->AsignarImporteManual1(Dinero(9.0, 2));
    EXPECT_EQ(t->Store(0), 0);
  }
  EXPECT_EQ(p->Delete(0), 0);
  Reabrir_();
  const Retenido<Tarea> a(BuscarTarea(base_, "A"));
  const Retenido<Tarea> b(BuscarTarea(base_, "B"));
  EXPECT_EQ(a->NumeroPartidas(), 1);
  EXPECT_EQ(b->NumeroPartidas(), 0);
  Dinero kept;
  EXPECT_DOUBLE_EQ(a->ImporteManual1(kept).Valor(), 9.0);
  EXPECT_DOUBLE_EQ(b->ImporteManual1(kept).Valor(), 0.0);
}

}  // namespace

namespace {

class DesgloseTest : public UnidadesPrueba {};

TEST_F(DesgloseTest, ABreakdownByItemsReplacesTheActivityByAChapter) {
  // In a chapter: three items (priced 1 a unit of process quantity 1: 1 day each).
  auto* capitulo = Nuevo(new CapituloActividades());
  capitulo->AsignarCodigo("C");
  plan_->AnadirCapitulo(capitulo);
  EXPECT_EQ(capitulo->Store(0), 0);
  EXPECT_EQ(plan_->Store(0), 0);
  Tarea* x = Retener(NuevaTarea(base_, "X"));
  x->AsignarResumen("Obra civil");
  capitulo->AnadirTarea(x);
  EXPECT_EQ(capitulo->Store(0), 0);
  for (const char* c : {"P", "Q", "R"}) x->AnadirPartida(Item(c, 1.0, 2.0));
  EXPECT_EQ(x->Store(0), 0);
  Tarea* uno = Actividad("UNA", 3.0F);  // loose, one item: nothing happens
  uno->AnadirPartida(Item("S", 1.0, 1.0));
  EXPECT_EQ(uno->Store(0), 0);
  uno->DesglosarPorPartidas();
  x->Desglosar();
  Reabrir_();
  EXPECT_EQ(BuscarTarea(base_, "X"), nullptr);
  const Retenido<Tarea> queda(BuscarTarea(base_, "UNA"));
  EXPECT_NE(queda.get(), nullptr);
  CapituloActividadesAllSet capitulos(base_);
  ASSERT_EQ(capitulos.GetNum(), 2);
  const Retenido<CapituloActividades> c(BuscarIntervalo<CapituloActividades>("C"));
  ASSERT_EQ(c->ObtenerSubcapitulos()->GetNum(), 1);
  EXPECT_EQ(c->ObtenerListaTareas()->GetNum(), 0);
  Retenido<CapituloActividades> sub;
  ASSERT_EQ(c->ObtenerSubcapitulos()->Get(sub.Recibir(), 0), 0);
  EXPECT_EQ(sub->ObtenerCodigo(), "X");
  EXPECT_EQ(sub->ObtenerTitulo(), "Obra civil");
  std::string codigos;
  for (int i = 0; i < sub->ObtenerListaTareas()->GetNum(); ++i) {
    Retenido<Tarea> t;
    ASSERT_EQ(sub->ObtenerListaTareas()->Get(t.Recibir(), i), 0);
    codigos += t->ObtenerCodigo().Narrow() + "/" + std::to_string(t->NumeroPartidas()) + " ";
  }
  EXPECT_EQ(codigos, "X.0/1 X.1/1 X.2/1 ");

  // A loose activity's new chapter hangs on the plan, and it leaves the plan's loose list.
  const Retenido<Tarea> suelta(BuscarTarea(base_, "UNA"));
  suelta->AnadirPartida(Item("T", 1.0, 1.0));
  ASSERT_EQ(suelta->NumeroPartidas(), 2);
  suelta->DesglosarPorPartidas();
  EXPECT_EQ(CapituloActividadesAllSet(base_).GetNum(), 3);
  EXPECT_EQ(plan_->ObtenerListaTareas()->GetNum(), 0);
  EXPECT_EQ(plan_->ObtenerCapitulos()->GetNum(), 2);

  // Taking over: the other activities' items (not listed yet) and their deletion.
  Tarea* a = Actividad("A", 1.0F);
  Tarea* b = Actividad("B", 1.0F);
  PartidaPrecio* comun = Item("COMUN", 1.0, 1.0);
  a->AnadirPartida(comun);
  b->AnadirPartida(comun);
  b->AnadirPartida(Item("PROPIA", 1.0, 1.0));
  EXPECT_EQ(b->Store(0), 0);
  TareaOnDemandLSet otras(base_);
  EXPECT_EQ(otras.Append(b), 0);
  a->AbsorberTareas(otras);
  EXPECT_EQ(a->NumeroPartidas(), 2);
  EXPECT_EQ(BuscarTarea(base_, "B"), nullptr);
}

}  // namespace
