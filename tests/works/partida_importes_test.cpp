// Prices, amounts and the factor of priced items over a real store: the rounding chain of the
// recalculations, the stored-price fallback and the factor table by country and settings.
#include <string>

#include "bank/unidad_de_obra.h"
#include "core/globales.h"
#include "core/redondeo.h"
#include "persistence/retenido.h"
#include "tests/works/mediciones_prueba.h"
#include "works/obra.h"

namespace {

class PartidaImportesTest : public MedicionesTest {
 protected:
  void TearDown() override {
    PonerCodigoPais(pais_);
    MedicionesTest::TearDown();
  }
  // A peseta bank (prices stored as given) with the counts DC and DUO.
  void BaseConDecimales(const std::string& nombre, int dc, int duo, bool modificados = false) {
    base_ = CrearBase(nombre);
    const std::string k = RegistroK([&](DecimalesFiebdc& d) {
      d.PonerDecimalesDC(dc);
      d.PonerDecimalesDUO(duo);
      d.PonerModificado(modificados);
    });
    GuardarBanco(base_, [&](Banco& b) {
      b.PonerTipoMoneda(kMonedaPeseta);
      b.AsignarRegistroK(k);
    });
  }
  // A priced item of a unit whose stored price of column 1 is the amount.
  PartidaPrecio* Partida_(const Dinero& precio, uint8_t decimales = 3) {
    auto* unidad = Retener(new UnidadDeObra());
    EXPECT_EQ(unidad->Assign(base_), 0);
    unidad->AsignarCodigo("U");
    unidad->AsignarEstadoCalculo(decimales);
    unidad->AsignarPrecioGuardado(0, ::Precio(precio));
    EXPECT_EQ(unidad->Store(0), 0);
    auto* partida = Retener(Guardar(base_, new PartidaPrecio()));
    partida->PonerUnidad(unidad);
    EXPECT_EQ(partida->Store(0), 0);
    return partida;
  }
  std::string pais_ = CodigoPais();
};

// The kept amounts round the price to DC first; the grid rounds the product to the price's own
// decimals, then to DC, and leaves the factor out.
TEST_F(PartidaImportesTest, AmountsRoundPriceQuantityAndFactorToDc) {
  struct Caso {
    double precio;
    int decimalesPrecio;
    double cantidad;
    int dc;
    double importe;
    double rejilla;
  };
  const Caso casos[] = {
      {10.005, 3, 3, 2, 30.03, 30.02},  // price 10.01 at DC, times 3; 30.015 to DC
      {0.823, 3, 1.5, 2, 1.23, 1.24},   // 0.82 x 1.5; 1.2345 -> 1.235 -> 1.24
      {2.5, 2, 0.3333, 3, 0.833, 0.83},
  };
  int n = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(n);
    BaseConDecimales("importe" + std::to_string(n++), c.dc, c.decimalesPrecio);
    PartidaPrecio* p = Partida_(Dinero(c.precio, static_cast<uint8_t>(c.decimalesPrecio)), 4);
    p->PonerCantidad1(c.cantidad);
    p->PonerCantidad2(c.cantidad);
    EXPECT_DOUBLE_EQ(p->PrecioActual().Valor(), c.precio);
    EXPECT_DOUBLE_EQ(p->RecalcularImporte1Actual().Valor(), c.importe);
    EXPECT_DOUBLE_EQ(p->RecalcularImporte2Actual().Valor(), c.importe);
    Reabrir_();
    auto* guardada = Retener(Buscar<PartidaPrecio>(base_, "U"));
    EXPECT_DOUBLE_EQ(guardada->Importe1().Valor(), c.importe);
    EXPECT_EQ(guardada->Importe1().Decimales(), c.dc);
    guardada->PonerFactor(2.0);
    EXPECT_DOUBLE_EQ(guardada->ImportePrecio1Cantidad1().Valor(), c.rejilla);
    EXPECT_DOUBLE_EQ(guardada->ImportePrecio1Cantidad2().Valor(), c.rejilla);
    EXPECT_EQ(guardada->ImportePrecio1Cantidad2().Decimales(), c.dc);
    EXPECT_DOUBLE_EQ(guardada->ImportePrecio1Pendiente2().Valor(), 0.0);
    guardada->PonerCantidad2(0.0);
    EXPECT_DOUBLE_EQ(guardada->ImportePrecio1Pendiente2().Valor(), c.rejilla);
    Soltar();
    CerrarBase(base_);
  }
}

TEST_F(PartidaImportesTest, AZeroComputedPriceWithTwoDecimalsFallsBackToTheStoredPrice) {
  // Column 2 of the unit is 0; the bank's current column (1) holds 10.
  for (int duo : {2, 3}) {
    SCOPED_TRACE(duo);
    BaseConDecimales("respaldo" + std::to_string(duo), 2, duo);
    PartidaPrecio* p = Partida_(Dinero(10.0, 2));
    EXPECT_EQ(p->Precio2().Valor(), duo == 2 ? 10.0 : 0.0);
    EXPECT_EQ(p->Precio2().Decimales(), duo);
    PartidaPrecio sin;
    EXPECT_EQ(sin.PrecioActual().Valor(), 0.0);
    Soltar();
    CerrarBase(base_);
  }
}

TEST_F(PartidaImportesTest, TheFactorFollowsTheCountryAndTheSettings) {
  struct Caso {
    const char* pais;
    bool modificados;
    bool conObra;
    bool bajoPresupuesto;
    double factor;
  };
  // Member 12 holds 2; the work's PREEJEMAT budget holds 3.
  const Caso casos[] = {
      {"ES", false, true, false, 1.0},  {"ES", true, false, false, 2.0}, {"MX", false, true, false, 3.0},
      {"MX", false, false, false, 2.0}, {"MX", false, true, true, 2.0},
  };
  int n = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(n);
    PonerCodigoPais(c.pais);
    BaseConDecimales("factor" + std::to_string(n++), 2, 2, c.modificados);
    if (c.conObra) {
      auto* obra = Retener(Guardar(base_, new Obra()));
      auto* pem = Retener(Guardar(base_, new Presupuesto()));
      obra->PonerPresupuestoEjecucionMaterial(pem);
      obra->PonerFactorPresupuestoMaterial(3.0);
      ASSERT_EQ(obra->Store(0), 0);
    }
    PartidaPrecio* p = Partida_(Dinero(10.0, 2));
    if (c.bajoPresupuesto) p->PonerPresupuestoPadre(Retener(Guardar(base_, new Presupuesto())));
    p->PonerFactor(2.0);
    EXPECT_DOUBLE_EQ(p->Factor(), c.factor);
    p->PonerCantidad1(1);
    EXPECT_DOUBLE_EQ(p->RecalcularImporte1Actual().Valor(), 10.0 * c.factor);
    Soltar();
    CerrarBase(base_);
  }
}

}  // namespace

namespace {

// Euro figures: a peseta bank divides the price; every euro kind goes through whole pesetas.
TEST_F(PartidaImportesTest, EuroFiguresGoThroughWholePesetasForEveryEuroKind) {
  struct Caso {
    int tipo;
    double precio;
    double euros;
  };
  const Caso casos[] = {
      {kMonedaPeseta, 166386, 1000.0},
      {kMonedaEuro, 1.0, 0.99768},
      {kMonedaEuroValidacion, 1.0, 0.99768},
      {11, 1.0, 0.99768},
  };
  int n = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tipo);
    base_ = CrearBase("euros" + std::to_string(n++));
    GuardarBanco(base_, [&](Banco& b) { b.PonerTipoMoneda(c.tipo); });
    auto* unidad = Retener(new UnidadDeObra());
    ASSERT_EQ(unidad->Assign(base_), 0);
    unidad->AsignarCodigo("U");
    ASSERT_EQ(unidad->Store(0), 0);
    auto* p = Retener(Guardar(base_, new PartidaPrecio()));
    p->PonerUnidad(unidad);
    // The price the item reads (the bank keeps it in its own storage units).
    unidad->AsignarPrecioGuardado(0, ::Precio(Dinero(c.precio, 2)));
    ASSERT_DOUBLE_EQ(p->PrecioActual().Valor(), c.precio);
    const Dinero euros = p->PrecioEuros();
    EXPECT_EQ(euros.Decimales(), 6);
    EXPECT_DOUBLE_EQ(euros.Valor(), c.euros);
    p->PonerCantidad1(2);
    EXPECT_DOUBLE_EQ(p->ImporteEuros().Valor(), RedondearDecimales(c.euros * 2, 6));
    Soltar();
    CerrarBase(base_);
  }
}

}  // namespace

namespace {

// The snapshot quantity: member 2 without a work or while the PREEJEMAT budget is frozen,
// otherwise quantity 1 (also without that budget).
TEST_F(PartidaImportesTest, TheSnapshotQuantityFollowsTheWorksFrozenBudget) {
  struct Caso {
    bool conObra;
    bool conPresupuesto;
    bool congelado;
    double cantidad;
  };
  const Caso casos[] = {
      {false, false, false, 4}, {true, false, false, 7}, {true, true, false, 7}, {true, true, true, 4}};
  int n = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(n);
    BaseConDecimales("congelada" + std::to_string(n++), 2, 2);
    if (c.conObra) {
      auto* obra = Retener(Guardar(base_, new Obra()));
      if (c.conPresupuesto) {
        auto* pem = Retener(Guardar(base_, new Presupuesto()));
        if (c.congelado) pem->PonerCantidadesCongeladas(1);
        ASSERT_EQ(pem->Store(0), 0);
        obra->PonerPresupuestoEjecucionMaterial(pem);
        ASSERT_EQ(obra->Store(0), 0);
      }
    }
    PartidaPrecio* p = Partida_(Dinero(10.0, 2));
    p->PonerCantidad1(7);
    p->PonerCantidadCongelada(4);
    EXPECT_EQ(p->CantidadCongelada(), c.cantidad);
    EXPECT_EQ(p->DiferenciaCantidadCongelada(), 7 - c.cantidad);
    EXPECT_EQ(p->ImporteCongelado().Valor(), 10 * c.cantidad);
    Soltar();
    CerrarBase(base_);
  }
  // Percentages: amount 1 of 0 gives 0.
  BaseConDecimales("porcentaje", 2, 2);
  PartidaPrecio* p = Partida_(Dinero(10.0, 2));
  EXPECT_EQ(p->Porcentaje2(), 0);
  p->PonerCantidad1(4);
  p->PonerCantidad2(1);
  p->RecalcularImporte1Actual();
  p->RecalcularImporte2Actual();
  EXPECT_DOUBLE_EQ(p->Porcentaje2(), 25);
  EXPECT_EQ(p->CantidadPendiente2(), 3);
  EXPECT_EQ(p->ImportePendiente2().Valor(), 30);
}

// The snapshot figures priced with fixed columns: column 1 of the first process for the snapshot
// quantity, column 2 of the second process for quantity 1, each price rounded to DC first.
TEST_F(PartidaImportesTest, FixedColumnFiguresPriceTheSnapshotAndTheCurrentQuantity) {
  BaseConDecimales("columnas", 2, 3);
  PartidaPrecio* p = Partida_(Dinero(10.004, 3));
  Retenido<Turno> concepto(p->ConceptoPrecio());
  auto* unidad = static_cast<UnidadDeObra*>(concepto.get());
  unidad->AsignarPrecioGuardado(4, ::Precio(Dinero(12.5, 3)));
  ASSERT_EQ(unidad->Store(0), 0);
  EXPECT_EQ(p->ImporteCongeladoColumna1(), Dinero(0.0, 2));
  EXPECT_EQ(p->ImporteColumna2(), Dinero(0.0, 2));
  EXPECT_EQ(p->DiferenciaColumnas(), Dinero(0.0, 2));
  p->PonerCantidad1(2);
  p->PonerCantidadCongelada(1.5);
  EXPECT_EQ(p->CantidadActualColumnas(), 2.0);
  EXPECT_EQ(p->DiferenciaCantidadColumnas(), 0.5);
  EXPECT_EQ(p->ImporteCongeladoColumna1(), Dinero(15.0, 2));  // 10.00 x 1.5
  EXPECT_EQ(p->ImporteColumna2(), Dinero(25.0, 2));
  EXPECT_EQ(p->DiferenciaColumnas(), Dinero(10.0, 2));
}

}  // namespace
