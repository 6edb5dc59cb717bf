// The budget references of an activity: its modes, the guarded list operations, the factors, the
// quantity set by hand, and a budget item deleted through the works model.
#include <gtest/gtest.h>

#include "tests/plan/importes_prueba.h"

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
