// Lump-sum items over real stores: a new item's figures, the price kept in pesetas in a euro bank,
// amounts computed and never kept, the comparison figures, cancelling a quantity, and the copies
// between stores of every pair of currencies (checked after reopening).
#include <string>

#include "persistence/excepciones_persistencia.h"
#include "tests/works/mediciones_prueba.h"

namespace {

constexpr int kMonedaDolar = 3;  // a currency neither peseta nor euro

class PartidaAlzadaTest : public MedicionesTest {
 protected:
  // Held objects are released before the second store is closed. The base fixture's TearDown
  // closes the first.
  void TearDown() override {
    Soltar();
    if (otra_) CerrarBase(otra_);
    MedicionesTest::TearDown();
  }
  // A store whose bank keeps the currency kind (DC 2).
  PtBase* BaseMoneda(const std::string& nombre, int tipo) {
    PtBase* base = CrearBase(nombre);
    GuardarBanco(base, [&](Banco& b) { b.PonerTipoMoneda(tipo); });
    return base;
  }
  // A stored lump-sum item of the store with its texts, price and quantities.
  PartidaAlzada* Alzada(PtBase* base, double precio, double cantidad1 = 1.0, double cantidad2 = 0.0) {
    // The item is stored once empty, then filled in and stored again below.
    auto* a = Retener(Guardar(base, new PartidaAlzada()));
    a->AsignarCodigo("ALZ");
    a->AsignarResumen("Resumen");
    a->AsignarTexto("Texto largo");
    a->PonerPrecio(Dinero(precio, 2));
    a->PonerCantidad1(cantidad1);
    a->PonerCantidad2(cantidad2);
    EXPECT_EQ(a->Store(0), 0);
    return a;
  }
  // The first lump-sum item of the store, held by the test; null when there is none.
  PartidaAlzada* Primera(PtBase* base) {
    PtAllSetOf<PartidaAlzada> extension(base);
    PartidaAlzada* a = nullptr;
    // Null when the extent is empty or its first entry cannot be loaded. Otherwise the item is
    // held by the test until Soltar.
    if (extension.GetNum() == 0 || extension.Get(a, 0) < 0) return nullptr;
    return Retener(a);
  }
  PtBase* otra_ = nullptr;
};

TEST_F(PartidaAlzadaTest, ANewItemIsOneUnitAtItsPriceAndKeepsNoAmount) {
  base_ = BaseMoneda("nueva", kMonedaPeseta);
  auto* a = Retener(new PartidaAlzada());
  EXPECT_EQ(a->Cantidad1(), 1.0);
  EXPECT_EQ(a->Cantidad2(), 0.0);
  EXPECT_EQ(a->Cantidad3(), 0.0);
  EXPECT_EQ(a->ObtenerUnidad().Narrow(), "ud");
  EXPECT_EQ(a->Factor(), 1.0);
  a->PonerPrecio(Dinero(12.5, 2));
  // Even before any base, the amount is quantity 1 × 12.5.
  EXPECT_EQ(a->RecalcularImporte1Actual(), Dinero(12.5, 2));
  EXPECT_EQ(a->RecalcularImporte2Actual(), Dinero(0.0, 2));

  // Stored, recalculated and reopened: the amount was computed, never kept.
  ASSERT_EQ(a->Assign(base_), 0);
  ASSERT_EQ(a->Store(0), 0);
  a->PonerCantidad1(3);
  // 3 × 12.5 = 37.5, both recalculated and updated, yet Importe1 below stays 0.
  EXPECT_EQ(a->RecalcularImporte1(1, 1), Dinero(37.5, 2));
  EXPECT_EQ(a->ActualizarImporte1ConPrecioActual(), Dinero(37.5, 2));
  EXPECT_EQ(a->ImportePropioActual(), Dinero(37.5, 2));
  EXPECT_EQ(a->Importe1(), Dinero(0.0, 2));
  EXPECT_EQ(a->Importe2Guardado(), Dinero(0.0, 2));
  a->PonerCantidad2(2);
  // Setting quantity 2 gives 2 × 12.5 = 25 in Importe2Guardado, which read 0 before.
  EXPECT_EQ(a->Importe2Guardado(), Dinero(25.0, 2));
  EXPECT_EQ(a->Precio3(), Dinero(12.5, 2));
  EXPECT_EQ(a->PrecioAlzado2(), Dinero(12.5, 2));
  ASSERT_EQ(a->Store(0), 0);
  Reabrir_();
  auto* guardada = Primera(base_);
  ASSERT_NE(guardada, nullptr);
  EXPECT_EQ(guardada->Cantidad1(), 3.0);
  EXPECT_EQ(guardada->Importe1(), Dinero(0.0, 2));
  // After reopening, the kept amount is still 0 and the current amount is computed again from 3 ×
  // 12.5.
  EXPECT_EQ(guardada->ImporteActual(), Dinero(37.5, 2));
}

TEST_F(PartidaAlzadaTest, AEuroBankKeepsTheStoredPriceInPesetas) {
  struct Caso {
    int tipo;
    bool guardada;
    double guardado;  // member 3 after setting 10.00
  };
  // A stored item in a euro bank keeps 10.00 euros as 10 × 166.386 = 1663.86. An item never
  // assigned to a base, and the other kinds, keep 10.00 as given. PrecioActual reads 10.00 in
  // every case.
  const Caso casos[] = {
      {kMonedaEuro, true, 1663.86},        {kMonedaEuro, false, 10.0}, {kMonedaPeseta, true, 10.0},
      {kMonedaEuroValidacion, true, 10.0},  // the conversions leave this kind's amounts alone
      {kMonedaDolar, true, 10.0},
  };
  int n = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(n);
    base_ = BaseMoneda("precio" + std::to_string(n++), c.tipo);
    auto* a = Retener(new PartidaAlzada());
    a->AsignarCodigo("A");
    if (c.guardada) {
      ASSERT_EQ(a->Assign(base_), 0);
      ASSERT_EQ(a->Store(0), 0);
    }
    a->PonerPrecio(Dinero(10.0, 2));
    EXPECT_DOUBLE_EQ(a->PrecioGuardado().Valor(), c.guardado);
    EXPECT_EQ(a->PrecioActual(), Dinero(10.0, 2));
    if (c.guardada) {
      ASSERT_EQ(a->Store(0), 0);
      Reabrir_();
      a = Primera(base_);
      EXPECT_DOUBLE_EQ(a->PrecioGuardado().Valor(), c.guardado);
      EXPECT_EQ(a->PrecioActual(), Dinero(10.0, 2));
      EXPECT_EQ(a->RecalcularImporte1Actual(), Dinero(10.0, 2));
    }
    Soltar();
    CerrarBase(base_);
  }
}

TEST_F(PartidaAlzadaTest, ComparisonFiguresReadTheKeptSnapshotAndRoundThePriceDifferenceToUnits) {
  base_ = BaseMoneda("comparacion", kMonedaPeseta);
  PartidaAlzada* a = Alzada(base_, 10.25);
  a->PonerCantidadCongelada(0);
  // With frozen quantity 0, the difference is the whole 10.25, rounded to units as 10.
  EXPECT_EQ(a->DiferenciaColumnas(), Dinero(10.0, 0));
  EXPECT_EQ(a->ImporteDiferenciaCongelada().Valor(), 10.25);
  EXPECT_EQ(a->ImporteColumna2(), Dinero(10.25, 2));
  EXPECT_EQ(a->ImporteCongeladoColumna1(), Dinero(0.0, 2));

  a->PonerCantidad1(4);
  a->PonerCantidadCongelada(1.5);
  EXPECT_EQ(a->CantidadActual(), 4.0);
  EXPECT_EQ(a->CantidadActualColumnas(), 4.0);
  EXPECT_EQ(a->DiferenciaCantidadCongelada(), 2.5);
  EXPECT_EQ(a->DiferenciaCantidadColumnas(), 2.5);
  // 1.5 × 10.25 = 15.375, kept with two decimals.
  EXPECT_EQ(a->ImporteCongelado().Valor(), 15.38);  // 15.375 rounded
  // 4 × 10.25 = 41.
  EXPECT_EQ(a->ImporteActual().Valor(), 41.0);
  EXPECT_EQ(a->ImporteDiferenciaCongelada().Valor(), 41.0 - 15.38);
  // 41 − 15.38 = 25.62, rounded to units as 26.
  EXPECT_EQ(a->DiferenciaColumnas(), Dinero(26.0, 0));  // 25.62 in units
}

TEST_F(PartidaAlzadaTest, CancellingAQuantityZeroesItsAmountsAndKeepsThePrice) {
  base_ = BaseMoneda("anular", kMonedaEuro);
  PartidaAlzada* a = Alzada(base_, 20.0, 2, 1);
  a->PonerCantidadCongelada(2);
  // Cancelling quantity 1 zeroes every amount built on it. Column 2 still gives 1 × 20 until
  // quantity 2 is cancelled too.
  a->AnularCantidad1();
  for (const Dinero& importe : {a->RecalcularImporte1Actual(), a->ImportePropio(0, 0), a->ImporteActual(),
                                a->ImporteColumna2(), a->ActualizarImporte1(0, 0), a->ImporteEuros()}) {
    EXPECT_EQ(importe.Valor(), 0.0);
  }
  EXPECT_EQ(a->RecalcularImporte2Actual(), Dinero(20.0, 2));
  a->AnularCantidad2();
  EXPECT_EQ(a->RecalcularImporte2ConPrecioActual().Valor(), 0.0);
  EXPECT_EQ(a->ImporteEuros2().Valor(), 0.0);
  // The price itself survives both cancellations.
  EXPECT_EQ(a->PrecioActual(), Dinero(20.0, 2));
  EXPECT_EQ(a->PrecioAlzado1(), Dinero(20.0, 2));
}

TEST_F(PartidaAlzadaTest, ACopyCarriesThePriceIntoTheOtherStoresCurrency) {
  struct Caso {
    int origen;
    int destino;
    double precio;    // given to the source item
    double guardado;  // the copy's kept price after reopening
    double leido;     // the copy's price after reopening
  };
  // Peseta destinations take whole pesetas from a dollar source (1664). From a euro source the
  // kept price is 1663.86. A euro destination keeps pesetas but reads euros (1664 → 10). A peseta
  // source read into dollars converts back to 10.
  const Caso casos[] = {
      {kMonedaDolar, kMonedaDolar, 10.0, 10.0, 10.0},
      {kMonedaEuro, kMonedaDolar, 10.0, 10.0, 10.0},
      {kMonedaDolar, kMonedaPeseta, 10.0, 1664.0, 1664.0},  // whole pesetas
      {kMonedaEuro, kMonedaEuro, 10.0, 1663.86, 10.0},
      {kMonedaPeseta, kMonedaEuro, 1664.0, 1664.0, 10.0},
      {kMonedaEuro, kMonedaPeseta, 10.0, 1663.86, 1663.86},
      {kMonedaPeseta, kMonedaDolar, 1664.0, 10.0, 10.0},
      // A new copy is kept in pesetas too: read 10.00, not 10.00 / 166.386.
      {kMonedaDolar, kMonedaEuro, 10.0, 1663.86, 10.0},
      {kMonedaEuroValidacion, kMonedaEuro, 10.0, 1663.86, 10.0},
  };
  int n = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(n);
    base_ = BaseMoneda("origen" + std::to_string(n), c.origen);
    otra_ = BaseMoneda("destino" + std::to_string(n++), c.destino);
    PartidaAlzada* a = Alzada(base_, c.precio, 2.5, 1.25);
    a->PonerCantidadCongelada(7);
    auto* copia = Retener(new PartidaAlzada());
    ASSERT_EQ(copia->Assign(otra_), 0);
    a->CopiarEn(copia);
    Soltar();
    Reabrir(otra_);
    copia = Primera(otra_);
    ASSERT_NE(copia, nullptr);
    EXPECT_DOUBLE_EQ(copia->PrecioGuardado().Valor(), c.guardado);
    EXPECT_DOUBLE_EQ(copia->PrecioActual().Valor(), c.leido);
    EXPECT_EQ(copia->ObtenerResumen().Narrow(), "Resumen");
    EXPECT_EQ(copia->TextoConcepto().Narrow(), "Texto largo");
    EXPECT_EQ(copia->Cantidad1(), 2.5);
    EXPECT_EQ(copia->Cantidad2(), 1.25);
    // The frozen quantity 7 is not carried to the copy, while both quantities are.
    EXPECT_EQ(copia->CantidadCongeladaGuardada(), 0.0);
    Soltar();
    CerrarBase(otra_);
    CerrarBase(base_);
  }
}

TEST_F(PartidaAlzadaTest, ACopyWithinTheStoreKeepsThePriceAndOnlyALumpSumTakesIt) {
  base_ = BaseMoneda("misma", kMonedaEuro);
  PartidaAlzada* a = Alzada(base_, 10.0, 3);
  auto* copia = Retener(new PartidaAlzada());
  ASSERT_EQ(copia->Assign(base_), 0);
  // The copy within a euro store keeps 1663.86 pesetas and gives 3 × 10 = 30. CopiarEnConTextos
  // leaves it stored.
  a->CopiarEnConTextos(copia);
  EXPECT_DOUBLE_EQ(copia->PrecioGuardado().Valor(), 1663.86);
  EXPECT_EQ(copia->RecalcularImporte1Actual(), Dinero(30.0, 2));
  EXPECT_TRUE(copia->IsStored());

  auto* otra = Retener(new PartidaPrecio());
  ASSERT_EQ(otra->Assign(base_), 0);
  // An item that is not lump-sum is refused with error_datos by both copies and stays unstored.
  EXPECT_THROW(a->CopiarEn(otra), error_datos);
  EXPECT_THROW(a->CopiarEnConTextos(otra), error_datos);
  EXPECT_FALSE(otra->IsStored());
}

TEST_F(PartidaAlzadaTest, ChapterCopiesCarryLumpSumItems) {
  base_ = BaseMoneda("capitulos", kMonedaEuro);
  otra_ = BaseMoneda("otro", kMonedaEuro);
  auto* c = Retener(Guardar(base_, new CapituloPresupuesto(PtString("C"))));
  auto* a = Retener(new PartidaAlzada(c));
  ASSERT_EQ(a->Assign(base_), 0);
  ASSERT_EQ(a->Store(0), 0);
  // The code and price are set after the first Store, and the second Store writes them.
  a->AsignarCodigo("ALZ");
  a->PonerPrecio(Dinero(10.0, 2));
  a->PonerCantidad1(2);
  ASSERT_EQ(a->Store(0), 0);
  c->AnadirPartida(a);
  ASSERT_EQ(c->Store(0), 0);
  auto* mismo = Retener(Guardar(base_, new CapituloPresupuesto(PtString("M"))));
  c->CopiarContenidoEn(mismo);
  auto* fuera = Retener(Guardar(otra_, new CapituloPresupuesto(PtString("C"))));
  c->CopiarEn(fuera);
  Soltar();
  Reabrir(base_);
  Reabrir(otra_);
  for (auto [base, codigo] : {std::pair{base_, "M"}, std::pair{otra_, "C"}}) {
    SCOPED_TRACE(codigo);
    auto* capitulo = Retener(Buscar<CapituloPresupuesto>(base, codigo));
    ASSERT_EQ(capitulo->Partidas().GetNum(), 1);
    Partida* partida = nullptr;
    // The item found in each copied chapter must be a lump-sum item with code ALZ and amount 2 ×
    // 10 = 20, and its parent must be the copy, not the source chapter.
    ASSERT_EQ(capitulo->Partidas().Get(partida, 0, 0), 0);
    Retener(partida);
    auto* copia = dynamic_cast<PartidaAlzada*>(partida);
    ASSERT_NE(copia, nullptr);
    EXPECT_EQ(copia->ObtenerCodigo().Narrow(), "ALZ");
    EXPECT_EQ(copia->RecalcularImporte1Actual(), Dinero(20.0, 2));
    EXPECT_TRUE(copia->CapituloPadre().Refers(capitulo));
  }
}

}  // namespace
