// Chapter figures that store nothing: the sums over a tree (without percentage items, in pesetas,
// of the snapshot and of fixed columns), energy and emissions, the amounts of a certification
// period, the parent's figures and the differences; and the switch of the work's price column.
#include <string>

#include "persistence/excepciones_persistencia.h"
#include "tests/works/capitulo_importes_prueba.h"
#include "works/certificaciones_comunes.h"
#include "works/columna_precio_obra.h"
#include "works/obra.h"

// An item with fixed energy (emissions: half of it) and no amounts of its own.
#define PT_MEMBERS_PartidaFija(X) X(kEnergia, energia_, 3)

// Every amount override returns a default-constructed Dinero, so this item adds only energy and
// emissions to a chapter's sums. Emissions are half the energy: an energy of 20 gives 10.
class PartidaFija : public Partida {
  PT_CLASS(PartidaFija)
 public:
  void PonerEnergia(double energia) { energia_ = energia; }
  double EnergiaTotalMJ() override { return energia_; }
  double EmisionesCO2() override { return energia_ / 2; }
  Dinero ImportePropio(int, int) override { return Dinero(); }
  Dinero ImportePropioActual() override { return Dinero(); }
  Dinero ImporteManoDeObra() override { return Dinero(); }
  Dinero ImporteMaquinaria() override { return Dinero(); }
  Dinero ImporteMateriales() override { return Dinero(); }
  Dinero ImporteTipo4() override { return Dinero(); }
  Dinero ImporteTipo15() override { return Dinero(); }
  Dinero ImportePorcentajes() override { return Dinero(); }
  Dinero ImporteAuxiliares() override { return Dinero(); }

 private:
  // Named in the PT_MEMBERS_PartidaFija list above as kEnergia; the only state this item adds to
  // Partida.
  double energia_ = 0.0;
};
PT_DEFINE_CLASS(PartidaFija, Partida, 9701, 1);

// A percentage item whose amount 1 is 50.00 in any column and whose energy is 99.
#define PT_MEMBERS_PorcentajeFijo(X)

// Both recalculations return 50.00 whatever columns they are asked for, and energy and emissions
// are both 99. Tests can then see whether a sum includes percentage items: 50 turns up in Importe,
// and 99 never turns up in the energy figures.
class PorcentajeFijo : public PartidaPorcentaje {
  PT_CLASS(PorcentajeFijo)
 public:
  Dinero RecalcularImporte1(int, int) override { return Dinero(50.0, 2); }
  Dinero RecalcularImporte1Actual() override { return Dinero(50.0, 2); }
  double EnergiaTotalMJ() override { return 99.0; }
  double EmisionesCO2() override { return 99.0; }
};
PT_DEFINE_CLASS(PorcentajeFijo, PartidaPorcentaje, 9702, 1);

namespace {

class CapituloSumasTest : public CapituloImportesPrueba {
 protected:
  // The item made, stored and appended to the chapter.
  template <class T>
  T* Anadir(CapituloPresupuesto* capitulo, T* partida) {
    // The item is kept alive by the fixture and linked to its parent. It is stored again before it
    // is appended. The chapter is stored again after the append so its stored item list includes
    // the new item.
    Retener(Guardar(base_, partida));
    partida->PonerCapituloPadre(capitulo);
    EXPECT_EQ(partida->Store(0), 0);
    capitulo->AnadirPartida(partida);
    EXPECT_EQ(capitulo->Store(0), 0);
    return partida;
  }
  // Adds an item whose only contribution is the given energy and half of it as emissions.
  PartidaFija* Energia(CapituloPresupuesto* capitulo, double energia) {
    auto* p = new PartidaFija();
    p->PonerEnergia(energia);
    return Anadir(capitulo, p);
  }
};

// One named figure with the value and decimal count it must have; Comprobar checks it.
struct Figura {
  const char* nombre;
  Dinero valor;
  double esperado;
  int decimales;
};

// Compares within 1e-9 rather than exactly, but requires the decimal count to match exactly.
// SCOPED_TRACE puts the figure's name on any failure.
void Comprobar(const Figura& f) {
  SCOPED_TRACE(f.nombre);
  EXPECT_NEAR(f.valor.Valor(), f.esperado, 1e-9);
  EXPECT_EQ(f.valor.Decimales(), f.decimales);
}

TEST_F(CapituloSumasTest, AmountsWithoutPercentagesLeaveThePercentageItemsOut) {
  BaseBanco("sinporcentajes", 2);
  UnidadDeObra* u = Unidad("U", 10.0, 20.0);
  CapituloPresupuesto* raiz = Capitulo("R");
  CapituloPresupuesto* sub = Sub(raiz, "S");
  Item(raiz, u, 1, "I1");
  Anadir(raiz, new PorcentajeFijo());
  Item(sub, u, 2, "I2");
  // The bank's current column is the first: index 0 prices the items.
  EXPECT_DOUBLE_EQ(raiz->ImporteSinPorcentajes().Valor(), 30.0);
  // Importe counts the fixed percentage item: 10 x 1 + 50 + 10 x 2 = 80, against 30 without it.
  EXPECT_DOUBLE_EQ(raiz->Importe().Valor(), 80.0);
}

TEST_F(CapituloSumasTest, PesetaSnapshotAndColumnFiguresSumTheItemsInTheirDecimals) {
  BaseBanco("pesetas", 2, true);
  UnidadDeObra* u = Unidad("U", 166386.0, 0.0);
  u->AsignarPrecioGuardado(4, ::Precio(Dinero(200000.0, 2)));  // column 2 of process 2
  ASSERT_EQ(u->Store(0), 0);
  CapituloPresupuesto* raiz = Capitulo("R");
  raiz->PonerFactor(2.0);
  CapituloPresupuesto* sub = Sub(raiz, "S");
  PartidaPrecio* p = Item(sub, u, 1, "I", 2);
  p->PonerCantidadCongelada(0.5);  // no work: the snapshot quantity is the stored one
  ASSERT_EQ(p->Store(0), 0);
  // Worked numbers: the snapshot is 0.5 x 166386 = 83193, and column 2 minus snapshot is 200000 -
  // 83193 = 116807. Figures with factors double the root's amount. Pendiente2 comes out negative:
  // 2 x 166386 minus twice that.
  const Figura figuras[] = {
      {"ImportePesetas", raiz->ImportePesetas(), 1000.0, 6},
      {"ImportePesetasCapitulo", raiz->ImportePesetasCapitulo(), 1000.0, 6},
      {"ImportePesetasConFactores", raiz->ImportePesetasConFactores(), 2000.0, 6},
      {"SegundoImportePesetas", raiz->SegundoImportePesetas(), 4000.0, 6},
      {"ImporteEfectivoPesetas", raiz->ImporteEfectivoPesetas(), 500.0, 6},
      {"DiferenciaPesetas", raiz->DiferenciaPesetas(), 500.0, 6},
      {"DiferenciaPesetasBis", raiz->DiferenciaPesetasBis(), 500.0, 6},
      {"ImporteCongelado", raiz->ImporteCongelado(), 83193.0, 2},
      {"ImporteCongeladoPrecio1", raiz->ImporteCongeladoPrecio1(), 83193.0, 2},
      {"ImporteActualPrecio2", raiz->ImporteActualPrecio2(), 200000.0, 2},
      {"DiferenciaPrecios", raiz->DiferenciaPrecios(), 116807.0, 2},
      {"DiferenciaCongelado", raiz->DiferenciaCongelado(), 2 * 166386.0 - 83193.0, 2},
      {"Pendiente2", raiz->Pendiente2(), 2 * 166386.0 - 2 * 2 * 166386.0, 2},
      {"ImporteManoDeObra", raiz->ImporteManoDeObra(), 0.0, 2},
      {"sub ImportePesetasPadre", sub->ImportePesetasPadre(), 2000.0, 6},
      {"sub ImportePesetasDelPadre", sub->ImportePesetasDelPadre(), 1000.0, 6},
      {"sub DiferenciaPreciosPadre", sub->DiferenciaPreciosPadre(), 116807.0, 2},
      {"sub DiferenciaPesetasPadre", sub->DiferenciaPesetasPadre(), 500.0, 6},
      {"top DiferenciaPreciosPadre", raiz->DiferenciaPreciosPadre(), 0.0, 2},
      {"top ImportePesetasDelPadre", raiz->ImportePesetasDelPadre(), 0.0, 6},
      {"item ImporteEurosCapitulo", p->ImporteEurosCapitulo(), 1000.0, 6},
      {"item DiferenciaColumnasCapitulo", p->DiferenciaColumnasCapitulo(), 116807.0, 2},
  };
  // Runs every figure even after one fails, so a single run reports each wrong figure by name.
  for (const Figura& f : figuras) Comprobar(f);
  // The sums stored nothing; the recomputations among the figures stored their amounts.
  EXPECT_EQ(raiz->ImporteAlmacenado().Valor(), 2 * 166386.0);
  EXPECT_EQ(sub->SegundoImporte().Valor(), 2 * 166386.0);
}

TEST_F(CapituloSumasTest, ColumnFiguresRoundEachItemToTheAmountDecimals) {
  // DC 0: the snapshot priced in the first column, 3 x 0.5, is 2; the second column of process 2
  // prices quantity 1.
  BaseBanco("diferencias", 0);
  UnidadDeObra* u = Unidad("U", 3.0, 0.0);
  u->AsignarPrecioGuardado(4, ::Precio(Dinero(5.0, 2)));
  ASSERT_EQ(u->Store(0), 0);
  CapituloPresupuesto* c = Capitulo("C");
  PartidaPrecio* p = Item(c, u, 1, "I", 0);
  p->PonerCantidadCongelada(0.5);  // 1.5 -> 2 at DC 0
  ASSERT_EQ(p->Store(0), 0);
  // The item's snapshot 3 x 0.5 = 1.5 is rounded to 2 before it is summed, because the amount
  // keeps 0 decimals.
  Comprobar({"ImporteCongeladoPrecio1", c->ImporteCongeladoPrecio1(), 2.0, 0});
  Comprobar({"ImporteActualPrecio2", c->ImporteActualPrecio2(), 5.0, 0});
  // 5 - 2 = 3. Without the per-item rounding this would be 3.5, which cannot be held at 0
  // decimals.
  Comprobar({"DiferenciaPrecios", c->DiferenciaPrecios(), 3.0, 0});
  Comprobar({"Pendiente2", c->Pendiente2(), 3.0, 0});
}

TEST_F(CapituloSumasTest, EnergyLeavesPercentageItemsOutAndRoundsEachChapter) {
  Base("energia", false);
  CapituloPresupuesto* raiz = Capitulo("R");
  CapituloPresupuesto* sub = Sub(raiz, "S");
  // The root holds 20 directly, next to a percentage item worth 99 that must not be counted.
  Energia(raiz, 20.0);
  Anadir(raiz, new PorcentajeFijo());
  Energia(sub, 15.996);
  Energia(sub, 0.004);  // the sub-chapter: 16.00
  // 15.996 + 0.004 = 16.000, rounded when the sub-chapter is closed.
  EXPECT_DOUBLE_EQ(sub->CantidadCe(), 16.0);
  EXPECT_DOUBLE_EQ(raiz->CantidadCe(), 36.0);
  // 36 MJ at 3.6 MJ per kWh gives 10, and emissions are half of 36, so 18.
  EXPECT_DOUBLE_EQ(raiz->CantidadCeKWh(), 10.0);
  EXPECT_DOUBLE_EQ(raiz->CantidadECO2(), 18.0);
  Energia(sub, 0.004);  // 16.004 -> 16.00 at the end of the sub-chapter
  // The extra 0.004 is rounded away inside the sub-chapter (16.004 -> 16.00), so the root stays at
  // 36.
  EXPECT_DOUBLE_EQ(raiz->CantidadCe(), 36.0);
}

TEST_F(CapituloSumasTest, ThePeriodsAmountIsWhatTheCertificationAddsToThePreviousOne) {
  BaseBanco("periodo", 2);
  UnidadDeObra* u = Unidad("U", 10.0, 0.0);
  CapituloPresupuesto* anterior = Capitulo("C");
  // With unit price 10, the three chapters' second amounts come to 10, 30 and 20, as the
  // expectations below show.
  Item(anterior, u, 1, "A", 1);
  CapituloPresupuesto* actual = Capitulo("C");
  Item(actual, u, 1, "B", 3);
  CapituloPresupuesto* primero = Capitulo("P");
  Item(primero, u, 1, "P", 2);
  auto* presupuesto = Retener(Guardar(base_, new Presupuesto()));
  auto* certificacion = Retener(Guardar(base_, new Certificacion()));
  certificacion->PonerNumero(1);
  ASSERT_EQ(certificacion->Store(0), 0);
  presupuesto->AnadirCertificacion(certificacion);
  presupuesto->AnadirCapitulo(primero);
  ASSERT_EQ(presupuesto->Store(0), 0);
  // The chapter is made first-level and stored only after the budget holds both it and
  // certification 1. NumeroCertificacion then reports 1.
  primero->PonerNivel(1);
  ASSERT_EQ(primero->Store(0), 0);
  ASSERT_EQ(primero->NumeroCertificacion(), 1);
  // The first certification (no previous chapter): the whole amount.
  EXPECT_DOUBLE_EQ(primero->VariacionSegundoImporte().Valor(), 20.0);
  EXPECT_DOUBLE_EQ(primero->SegundoImporteAnterior().Valor(), 0.0);
  EXPECT_DOUBLE_EQ(primero->VariacionTercerImporte().Valor(), 0.0);
  // The previous certification's chapter is the origin of the copy.
  actual->PonerCapituloOrigen(anterior);
  ASSERT_EQ(actual->Store(0), 0);
  // Once the origin is set, the previous amount is read from it: 10. The variation is then 30 - 10
  // = 20.
  EXPECT_DOUBLE_EQ(actual->SegundoImporteAnterior().Valor(), 10.0);
  EXPECT_DOUBLE_EQ(actual->VariacionSegundoImporte().Valor(), 20.0);
  EXPECT_DOUBLE_EQ(actual->VariacionSegundoImporteActualizada().Valor(), 20.0);
  EXPECT_DOUBLE_EQ(anterior->SegundoImporte().Valor(), 10.0);  // the previous chapter stored its own
  PartidaPrecio* b = PartidaGuardada("B");
  // The item's partial amount in the second column matches its chapter's variation, 20.
  EXPECT_DOUBLE_EQ(b->ImporteParcialCapitulo2().Valor(), 20.0);
}

TEST_F(CapituloSumasTest, TheParentsStoredAmountsAreReadAsTheyAre) {
  BaseBanco("padre", 2);
  UnidadDeObra* u = Unidad("U", 10.0, 0.0);
  CapituloPresupuesto* raiz = Capitulo("R");
  CapituloPresupuesto* sub = Sub(raiz, "S");
  Item(sub, u, 1, "I", 1);
  // The parent's stored amounts are set by hand so that the sub-chapter's parent figures can be
  // told apart from a recomputation.
  raiz->PonerImporteAlmacenado(Dinero(100.0, 2));
  raiz->PonerSegundoImporte(Dinero(40.0, 2));
  ASSERT_EQ(raiz->Store(0), 0);
  Comprobar({"Importe1Padre", sub->Importe1Padre(), 100.0, 2});
  Comprobar({"ImporteDelPadre", sub->ImporteDelPadre(), 100.0, 2});
  Comprobar({"Importe2Padre", sub->Importe2Padre(), 40.0, 2});
  // 100 stored minus 40 second amount gives 60 pending.
  Comprobar({"Pendiente2Padre", sub->Pendiente2Padre(), 60.0, 2});
  // The parent's third amount is 0, so everything stored is still pending: 100.
  Comprobar({"Pendiente3Padre", sub->Pendiente3Padre(), 100.0, 2});
  Comprobar({"DiferenciaCongeladoPadre", sub->DiferenciaCongeladoPadre(), 100.0 - 0.0, 2});
  // This figure recomputes, yet the two checks after it show the parent's stored 100 and 40
  // unchanged.
  Comprobar({"Importe3Padre (recomputed)", sub->Importe3Padre(), 0.0, 2});
  EXPECT_DOUBLE_EQ(raiz->ImporteAlmacenado().Valor(), 100.0);  // not recomputed by the above
  EXPECT_DOUBLE_EQ(raiz->SegundoImporte().Valor(), 40.0);
  Comprobar({"VariacionSegundoImportePadre", sub->VariacionSegundoImportePadre(), 10.0, 2});
  // A first-level chapter outside any budget: the budget's figures are 0.
  Comprobar({"top Importe1Padre", raiz->Importe1Padre(), 0.0, 2});
  Comprobar({"top Pendiente2Padre", raiz->Pendiente2Padre(), 0.0, 2});
  Comprobar({"top SegundoImportePesetasPadre", raiz->SegundoImportePesetasPadre(), 0.0, 6});
}

TEST_F(CapituloSumasTest, AFigureInAnotherColumnSetsTheWorksColumnBackOnEveryPath) {
  Base("columna", false);
  auto* obra = Retener(Guardar(base_, new Obra()));
  // A new work starts on column 1, which every check below expects to see again.
  ASSERT_EQ(obra->PrecioActual(), 1);
  int vista = 0;
  // Inside the call the work reads column 2, and the lambda's result is passed through; afterwards
  // the work is back on column 1.
  EXPECT_EQ(EnColumnaDePrecio(base_, 2, [&] { return vista = obra->PrecioActual(); }), 2);
  EXPECT_EQ(obra->PrecioActual(), 1);
  // When the lambda throws, the column is still restored and the exception still reaches the
  // caller. The lambda saw column 3 before throwing.
  EXPECT_THROW(EnColumnaDePrecio(base_, 3,
                                 [&]() -> int {
                                   vista = obra->PrecioActual();
                                   throw error_datos("fallo", 1);
                                 }),
               error_datos);
  EXPECT_EQ(vista, 3);
  EXPECT_EQ(obra->PrecioActual(), 1);
  // The chapter's budget figure in the second column.
  auto* presupuesto = Retener(Guardar(base_, new Presupuesto()));
  CapituloPresupuesto* capitulo = Capitulo("C");
  capitulo->PonerNivel(1);
  ASSERT_EQ(capitulo->Store(0), 0);
  presupuesto->AnadirCapitulo(capitulo);
  ASSERT_EQ(presupuesto->Store(0), 0);
  // The chapter holds no items, so its budget figure in column 2 is 0, and the column-3 figure
  // keeps 2 decimals.
  EXPECT_EQ(capitulo->Importe1PresupuestoPrecio2().Valor(), 0.0);
  EXPECT_EQ(capitulo->Importe3PresupuestoPrecio3().Decimales(), 2);
  Reabrir_();
  Obra* guardada = ObraDeLaBase(base_);
  ASSERT_NE(guardada, nullptr);
  // After reopening, the stored work still has column 1, so none of the temporary switches was
  // written to the store.
  EXPECT_EQ(guardada->PrecioActual(), 1);
  guardada->Forget();
}

}  // namespace
