// Items that stand for another budget: their price is that budget's amount, through chains of
// budgets; their texts are the budget's; the quantity and amount members; the flag of a lump sum to
// be justified; what they add to an accumulation; and the copy into another store, which brings the
// budget there once, lists it in that store's work, and changes nothing when it fails.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "persistence/excepciones_persistencia.h"
#include "persistence/retenido.h"
#include "tests/works/presupuesto_importes_prueba.h"
#include "works/acumulacion_partidas.h"
#include "works/obra.h"

namespace {

class PartidaPresupuestoTest : public PresupuestoImportesPrueba {
 protected:
  void TearDown() override {
    Soltar();
    if (otra_) CerrarBase(otra_);
    PresupuestoImportesPrueba::TearDown();
  }
  PtBase* otra_ = nullptr;
};

TEST_F(PartidaPresupuestoTest, ThePriceIsTheReferredBudgetsAmountThroughAChain) {
  BaseBanco("cadena", 2);
  UnidadDeObra* u10 = Unidad("U10", 10.0, 0.0);
  UnidadDeObra* u5 = Unidad("U5", 5.0, 0.0);
  // C: 5. B: 10 + 3 x C. A: 2 x B. D: 2 x E, E: 5 x U10 (50).
  Presupuesto* c = NuevoPresupuesto("C");
  Propia(c, u5, 1, "IC");
  Presupuesto* b = NuevoPresupuesto("B");
  Propia(b, u10, 1, "IB");
  ReferidaPropia(b, c, 3);
  Presupuesto* a = NuevoPresupuesto("A");
  PartidaPresupuesto* ab = Referida(Primero(a, "CA"), b, 2);
  Presupuesto* e = NuevoPresupuesto("E");
  Propia(e, u10, 5, "IE");
  Presupuesto* d = NuevoPresupuesto("D");
  PartidaPresupuesto* de = Referida(Primero(d, "CD"), e, 2);

  EXPECT_DOUBLE_EQ(d->CalcularImporte().Valor(), 100);
  EXPECT_DOUBLE_EQ(de->PrecioUnitario(0, 0).Valor(), 50);
  EXPECT_DOUBLE_EQ(a->ImporteActual().Valor(), 50);
  EXPECT_DOUBLE_EQ(ab->PrecioActual().Valor(), 25);
  Reabrir_();
  const std::pair<const char*, double> guardados[] = {{"E", 50}, {"D", 100}, {"C", 5}, {"B", 25}, {"A", 50}};
  for (const auto& [codigo, importe] : guardados) {
    SCOPED_TRACE(codigo);
    EXPECT_DOUBLE_EQ(PresupuestoGuardado(codigo)->Importe().Valor(), importe);
  }
}

// A budget with nothing of its own to work an amount out from (no items, chapters or included
// budgets) prices the items that stand for it at the amount it was given, of either kind, in a
// chapter or among a budget's own items, and keeps that amount; once it has an item of its own its
// amount is worked out from it again. Recalculating the budget itself still works its amount out
// from its (empty) content.
TEST_F(PartidaPresupuestoTest, ABudgetWithoutADecompositionPricesItsItemsAtItsOwnAmount) {
  BaseBanco("sin_descomposicion", 2);
  Unidad("U10", 10.0, 0.0);
  Presupuesto* e = NuevoPresupuesto("E");
  e->PonerImporte(Dinero(40.0, 2));
  ASSERT_EQ(e->Store(0), 0);
  Presupuesto* d = NuevoPresupuesto("D");
  CapituloPresupuesto* cd = Primero(d, "CD");
  PartidaPresupuesto* referida = Referida(cd, e, 2);
  auto* alzada = Referida<PartidaAlzadaAJustificar>(cd, e, 1);
  Presupuesto* a = NuevoPresupuesto("A");
  PartidaPresupuesto* propia = ReferidaPropia(a, e, 3);

  for (Partida* partida : std::vector<Partida*>{referida, alzada, propia}) {
    EXPECT_DOUBLE_EQ(partida->PrecioUnitario(0, 0).Valor(), 40);
    EXPECT_DOUBLE_EQ(partida->PrecioUnitario(1, 0).Valor(), 40);
    EXPECT_DOUBLE_EQ(partida->PrecioActual().Valor(), 40);
  }
  EXPECT_DOUBLE_EQ(cd->Importe().Valor(), 120);
  EXPECT_DOUBLE_EQ(d->CalcularImporte().Valor(), 120);
  EXPECT_DOUBLE_EQ(a->CalcularImporteColumnaProceso(0, 0).Valor(), 120);
  Reabrir_();
  EXPECT_DOUBLE_EQ(PresupuestoGuardado("E")->Importe().Valor(), 40);
  EXPECT_DOUBLE_EQ(PresupuestoGuardado("A")->Importe().Valor(), 120);

  // With an item of its own (U10 x 5): 50 wherever it is asked, and kept.
  Propia(PresupuestoGuardado("E"), Retener(Buscar<UnidadDeObra>(base_, "U10")), 5, "IE");
  EXPECT_DOUBLE_EQ(PresupuestoGuardado("A")->CalcularImporteColumnaProceso(0, 0).Valor(), 150);
  EXPECT_DOUBLE_EQ(PresupuestoGuardado("E")->Importe().Valor(), 50);

  // Its own recalculation, empty again, gives 0, and its items then read what it holds.
  Presupuesto* f = NuevoPresupuesto("F");
  f->PonerImporte(Dinero(40.0, 2));
  PartidaPresupuesto* deF = ReferidaPropia(PresupuestoGuardado("A"), f, 1);
  EXPECT_DOUBLE_EQ(f->RecalcularImporte().Valor(), 0);
  EXPECT_DOUBLE_EQ(deF->PrecioUnitario(0, 0).Valor(), 0);
}

TEST_F(PartidaPresupuestoTest, TextsComeFromTheBudgetAndAnItemWithoutOneAnswersNeutralValues) {
  Base("textos", false);
  Presupuesto* b = NuevoPresupuesto("B");
  b->AsignarTitulo("Titulo");
  b->AsignarUnidad("ud");
  b->AsignarTexto("Texto");
  b->PonerTextoAuxiliar("Auxiliar");
  b->PonerCantidadProceso(4);
  b->AsignarClaveOrden(7);
  ASSERT_EQ(b->Store(0), 0);
  Presupuesto* a = NuevoPresupuesto("A");
  a->AsignarClaveOrden(3);
  ASSERT_EQ(a->Store(0), 0);
  PartidaPresupuesto* item = Referida(Primero(a, "CA"), b, 10);
  EXPECT_EQ(item->ObtenerCodigo(), "B");
  EXPECT_EQ(item->ObtenerUnidad(), "ud");
  EXPECT_EQ(item->ObtenerResumen(), "Titulo");
  EXPECT_EQ(item->TextoConcepto(), "Texto");
  EXPECT_EQ(item->TextoAuxiliar(), "Auxiliar");
  EXPECT_EQ(item->CodigoCapituloDeUso(), "CA");
  EXPECT_EQ(item->CantidadPorProceso(), 2);
  // Sort keys: the referred budget's; a priced item's, its parent budget's and its unit's.
  EXPECT_EQ(item->ClavePresupuesto(), 7);
  EXPECT_EQ(item->ClavePresupuestoPadre(), 0);  // under a chapter
  EXPECT_EQ(item->OrdenConcepto(), 0);
  UnidadDeObra* unidad = Unidad("U", 1.0, 0.0);
  unidad->AsignarClaveOrden(5);
  ASSERT_EQ(unidad->Store(0), 0);
  PartidaPrecio* propia = Propia(a, unidad, 1, "P");
  EXPECT_EQ(propia->ClavePresupuesto(), 3);
  EXPECT_EQ(propia->OrdenConcepto(), 5);
  propia->SinOperacion();

  auto* sola = Retener(Guardar(base_, new PartidaPresupuesto()));
  EXPECT_EQ(sola->ObtenerCodigo(), "");
  EXPECT_EQ(sola->CantidadProceso(), 0.0);
  EXPECT_EQ(sola->CantidadPorProceso(), 0);
  EXPECT_EQ(sola->PrecioActual().Valor(), 0.0);
  EXPECT_EQ(sola->PrecioUnitario(0, 0).Valor(), 0.0);
  EXPECT_EQ(sola->EnergiaTotalMJ(), 0.0);
  EXPECT_EQ(sola->ClavePresupuesto(), 0);
}

TEST_F(PartidaPresupuestoTest, QuantityThreeRepairsANegativeOrMissingValueWhenRead) {
  Base("cantidad3", false);
  struct Caso {
    double guardado;
    double miembro;
  };
  for (const Caso& c : {Caso{-0.5, 0.0}, Caso{-5e-9, -5e-9},
                        Caso{std::numeric_limits<double>::quiet_NaN(), 0.0}, Caso{1.23456, 1.23456}}) {
    SCOPED_TRACE(c.guardado);
    auto* item = Retener(Guardar(base_, new PartidaPresupuesto()));
    item->PonerCantidadGuardada3(c.guardado);
    EXPECT_DOUBLE_EQ(item->Cantidad3() + 0.0, std::round(c.miembro * 1000) / 1000 + 0.0);
    EXPECT_EQ(item->CantidadGuardada3(), c.miembro);
  }
}

TEST_F(PartidaPresupuestoTest, AmountsOneAndTwoKeepTheirDecimalsAndAmountThreeTakesTheBanks) {
  BaseBanco("importes", 3);
  auto* item = Retener(Guardar(base_, new PartidaPresupuesto()));
  item->PonerImporte1(Dinero(1.2345, 4));
  item->PonerImporte2(Dinero(2.5, 1));
  item->PonerImporte3(Dinero(3.14159, 5));
  ASSERT_EQ(item->Store(0), 0);
  Reabrir_();
  PtAllSetOf<PartidaPresupuesto> todas(base_);
  Retenido<PartidaPresupuesto> guardada;
  ASSERT_EQ(todas.Get(guardada.Recibir(), 0), 0);
  EXPECT_EQ(guardada->Importe1(), Dinero(1.2345, 4));
  EXPECT_EQ(guardada->Importe2(), Dinero(2.5, 1));
  EXPECT_EQ(guardada->Importe3(), Dinero(3.142, 3));
}

TEST_F(PartidaPresupuestoTest, OnlyALumpSumToBeJustifiedMarksItsBudget) {
  Base("marca", false);
  Presupuesto* b = NuevoPresupuesto("B");
  Presupuesto* j = NuevoPresupuesto("J");
  CapituloPresupuesto* c = Primero(NuevoPresupuesto("A"), "CA");
  Referida(c, b, 1);
  Referida<PartidaAlzadaAJustificar>(c, j, 1);
  EXPECT_EQ(b->AlzadaAJustificar(), 0);
  EXPECT_EQ(j->AlzadaAJustificar(), 1);
}

TEST_F(PartidaPresupuestoTest, TheBudgetAccumulatesItsItemsWithTheItemsWeights) {
  BaseBanco("acumular", 2);
  UnidadDeObra* u10 = Unidad("U10", 10.0, 0.0);
  Presupuesto* b = NuevoPresupuesto("B");
  Item(Primero(b, "CB"), u10, 2, "IB", 4);
  PartidaPresupuesto* item = Referida(Primero(NuevoPresupuesto("A"), "CA"), b, 3);
  item->PonerCantidadGuardada2(0.5);
  const int antes = PtAllSetOf<PartidaPrecio>(base_).GetNum();
  {
    AcumulacionPartidas nada(base_);
    item->AcumularEnLista(nada, 0, 0, 0);
    EXPECT_EQ(nada.Numero(), 0);
    AcumulacionPartidas acumulacion(base_);
    item->AcumularEnLista(acumulacion, 1, 2, 1);
    ASSERT_EQ(acumulacion.Numero(), 1);
    Retenido<PartidaPrecio> suma(acumulacion.Obtener(0));
    EXPECT_DOUBLE_EQ(suma->Cantidad1(), 2 * 3);
    EXPECT_DOUBLE_EQ(suma->Cantidad2(), 4 * 0.5 * 2);
  }
  EXPECT_EQ(PtAllSetOf<PartidaPrecio>(base_).GetNum(), antes);
}

// The copy into a second store builds the budget there once, and lists it in the work's list of
// the item's kind; a copy that fails leaves the second store as it was.
TEST_F(PartidaPresupuestoTest, ACopyBringsTheBudgetOnceAndListsItInTheOtherWork) {
  Base("origen", false);
  UnidadDeObra* u = Unidad("U", 10.0, 0.0);
  Presupuesto* b = NuevoPresupuesto("B");
  Propia(b, u, 5, "IB");
  Presupuesto* malo = NuevoPresupuesto("M");
  Presupuesto* s = NuevoPresupuesto("S");
  malo->AnadirSubpresupuesto(s);
  s->AnadirSubpresupuesto(malo);
  ASSERT_EQ(malo->Store(0), 0);
  ASSERT_EQ(s->Store(0), 0);
  CapituloPresupuesto* c = Primero(NuevoPresupuesto("A"), "CA");
  PartidaPresupuesto* pp = Referida(c, b, 2);
  pp->PonerCantidadGuardada2(1.5);
  ASSERT_EQ(pp->Store(0), 0);
  PartidaAlzadaAJustificar* pj = Referida<PartidaAlzadaAJustificar>(c, b, 1);
  PartidaPresupuesto* pm = Referida(c, malo, 1);

  otra_ = CrearBase("destino");
  Retener(Guardar(otra_, new Obra()));
  auto copiar = [&](Partida& origen) {
    Retenido<Partida> nueva(origen.NuevaDeSuClase());
    EXPECT_EQ(nueva->Assign(otra_), 0);
    origen.CopiarEn(nueva.get());
  };
  copiar(*pp);
  copiar(*pp);
  copiar(*pj);
  EXPECT_EQ(PtAllSetOf<Presupuesto>(otra_).GetNum(), 1);
  EXPECT_EQ(PtAllSetOf<PartidaPresupuesto>(otra_).GetNum(), 2);
  auto* obra = Retener(Buscar<Obra>(otra_, ""));
  EXPECT_EQ(Nombres(obra->Subpresupuestos()), std::vector<std::string>{"B"});
  EXPECT_EQ(Nombres(obra->PresupuestosAlzados()), std::vector<std::string>{"B"});
  auto* copiado = Retener(Buscar<Presupuesto>(otra_, "B"));
  EXPECT_DOUBLE_EQ(copiado->Importe().Valor(), 50);
  {
    PtAllSetOf<PartidaPresupuesto> copias(otra_);
    Retenido<PartidaPresupuesto> copia;
    ASSERT_EQ(copias.Get(copia.Recibir(), 0), 0);
    EXPECT_DOUBLE_EQ(copia->Cantidad1(), 2);
    EXPECT_DOUBLE_EQ(copia->CantidadGuardada2(), 1.5);
    EXPECT_EQ(copia->ObtenerCodigo(), "B");
  }

  const int partidas = PtAllSetOf<Partida>(otra_).GetNum();
  EXPECT_THROW(copiar(*pm), error_datos);
  EXPECT_EQ(PtAllSetOf<Presupuesto>(otra_).GetNum(), 1);
  EXPECT_EQ(PtAllSetOf<Partida>(otra_).GetNum(), partidas);
  obra = Retener(Buscar<Obra>(otra_, ""));
  EXPECT_EQ(Nombres(obra->Subpresupuestos()), std::vector<std::string>{"B"});
}

// A chapter copied within its store or into another carries its budget-reference items: each copy
// refers to the budget of the same code in the copy's store.
TEST_F(PartidaPresupuestoTest, ChapterCopiesCarryBudgetReferenceItems) {
  for (bool otraBase : {false, true}) {
    SCOPED_TRACE(otraBase);
    Base(otraBase ? "capitulo_fuera" : "capitulo_dentro", false);
    Presupuesto* b = NuevoPresupuesto("B");
    Propia(b, Unidad("U", 4.0, 0.0), 1, "IB");
    b->ImporteActual();
    CapituloPresupuesto* c = Capitulo("C");
    Referida(c, b, 2);
    Referida<PartidaAlzadaAJustificar>(c, b, 3);
    PtBase* destino = base_;
    if (otraBase) {
      otra_ = CrearBase("capitulo_destino");
      destino = otra_;
    }
    auto* copia = Retener(Guardar(destino, new CapituloPresupuesto(PtString("D"))));
    if (otraBase)
      c->CopiarEn(copia);
    else
      c->CopiarContenidoEn(copia);
    EXPECT_EQ(PtAllSetOf<Presupuesto>(destino).GetNum(), 1);
    ASSERT_EQ(copia->Partidas().GetNum(), 2);
    Retenido<Partida> primera;
    Retenido<Partida> segunda;
    ASSERT_EQ(copia->Partidas().Get(primera.Recibir(), 0), 0);
    ASSERT_EQ(copia->Partidas().Get(segunda.Recibir(), 1), 0);
    EXPECT_NE(dynamic_cast<PartidaPresupuesto*>(primera.get()), nullptr);
    EXPECT_NE(dynamic_cast<PartidaAlzadaAJustificar*>(segunda.get()), nullptr);
    EXPECT_EQ(primera->ObtenerCodigo(), "B");
    EXPECT_DOUBLE_EQ(primera->Cantidad1(), 2);
    EXPECT_DOUBLE_EQ(segunda->Cantidad1(), 3);
    EXPECT_DOUBLE_EQ(primera->PrecioActual().Valor(), 4);
    primera.Soltar();
    segunda.Soltar();
    Soltar();
    if (otra_) CerrarBase(otra_);
    CerrarBase(base_);
  }
}

}  // namespace
