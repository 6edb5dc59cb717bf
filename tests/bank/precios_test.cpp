// Prices of elements and units of work: line amounts under the bank's options, process prices with
// percentages and the indirect-costs surcharge, stored prices in the bank's storage units, and the
// recalculation reaching the units that use a changed one.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bank/acceso_banco.h"
#include "bank/transporte.h"
#include "persistence/excepciones_persistencia.h"
#include "tests/bank/conceptos_prueba.h"

namespace {

// Fixture whose helpers build and store priced elements and percentages and price a unit. Each
// helper returns an object the caller still holds and must Forget.
class PreciosTest : public ConceptosTest {
 public:
  // Creates an element of kind `tipo` and adds one price per value, in order, at the element's own
  // price decimals. It then stores the element; EXPECT rather than ASSERT lets a failed store be
  // reported without leaving the helper.
  Elemento* ElementoConPrecios(const std::string& codigo, std::initializer_list<double> precios,
                               int tipo = 1) {
    Elemento* e = NuevoElemento(codigo, tipo);
    for (double p : precios) e->AnadirPrecio(Precio(Dinero(p, e->DecimalesPrecio())));
    EXPECT_EQ(e->Store(0), 0);
    return e;
  }
  // Creates a percentage and appends the values one per column in the order given, then stores it.
  Porcentaje* PorcentajeConValores(const std::string& codigo, std::initializer_list<double> valores) {
    Porcentaje* p = NuevoPorcentaje(codigo);
    for (double v : valores) p->AnadirValor(v);
    EXPECT_EQ(p->Store(0), 0);
    return p;
  }
  // Prices the unit into a fresh Dinero in column `columna` with mode `modo` and keeps only its
  // value. Mode 2 also writes the stored prices of the units above, as
  // ModeTwoReachesTheUnitsAboveAndSurvivesReopening checks.
  static double PrecioDe(UnidadDeObra& unidad, int columna = 0, int modo = 1) {
    Dinero resultado;
    unidad.CalcularPrecio(resultado, columna, 0, modo);
    return resultado.Valor();
  }
  using ::testing::Test::SetUp;
};

// One line on an element of price 10 (kind `tipo`; kind 14 a transport without stored prices) in a
// process of quantity `cantidadProceso`, amount asked for `cantidad`.
struct CasoLinea {
  // Names the case for SCOPED_TRACE; it is also appended to each code, so every case builds
  // objects of its own.
  const char* caso;
  // Whether the bank's decimals are marked as modified, that is, applied.
  bool aplicados;
  // The bank's first mark, which turns on unit yields.
  bool unitarios;
  int tipo;
  double rendimiento;
  double factor;
  double cantidadProceso;
  // The quantity passed to ImporteLinea, which may differ from the process quantity.
  double cantidad;
  // Expected amount, always at 2 decimals.
  double importe;
};

// Worked cases: 10 x 0.5 x 2 / 2 = 5.00. With quantity 0, 10 x 0.1235 = 1.235 rounds to 1.24 with
// no factor. 0.1235 x 2 x 10 = 0.247 x 10 = 2.47.
TEST_F(PreciosTest, ElementLineAmountsFollowTheBanksOptions) {
  const CasoLinea casos[] = {
      {"applied decimals: 0.5 x 2 / 2", true, false, 1, 0.5, 2.0, 2.0, 2.0, 5.00},
      {"quantity 0: price x yield, no factor", true, false, 1, 0.1235, 2.0, 1.0, 0.0, 1.24},
      {"applied decimals: yield times factor", true, false, 1, 0.1235, 2.0, 1.0, 1.0, 2.47},
      {"without applied decimals the factor changes nothing", false, false, 1, 0.5, 2.0, 1.0, 1.0, 5.00},
      {"unit yields: kind 2 not divided", false, true, 2, 1.0, 1.0, 2.0, 2.0, 10.00},
      {"unit yields: kind 1 divided", false, true, 1, 1.0, 1.0, 2.0, 2.0, 5.00},
      {"unit yields: kind 3 divided", false, true, 3, 1.0, 1.0, 2.0, 2.0, 5.00},
      {"applied decimals and unit yields, kind 1: the factor per unit of the quantity", true, true, 1, 0.5,
       2.0, 2.0, 2.0, 10.00},
      {"a transport's yield takes the factor even without applied decimals, undivided", false, false, 14, 0.5,
       2.0, 2.0, 2.0, 10.00},
  };
  for (const CasoLinea& c : casos) {
    SCOPED_TRACE(c.caso);
    // The first lambda adjusts the bank and the second the FIEBDC decimals: DRS 4, DFS 3 and DI 2.
    // The modified flag decides whether they apply at all.
    Ajustar([&](Banco& b) { b.AsignarPrimeraMarca(c.unitarios); },
            [&](DecimalesFiebdc& d) {
              d.PonerDecimalesDRS(4);
              d.PonerDecimalesDFS(3);
              d.PonerDecimalesDI(2);
              d.PonerModificado(c.aplicados);
            });
    // Reads the flag back as 1 or 0, so each case runs with the option it names.
    ASSERT_EQ(DecimalesBancoModificados(base_), c.aplicados ? 1 : 0);
    Elemento* e = nullptr;
    // A transport is built and assigned by hand instead of through ElementoConPrecios. Its price
    // is added before the first store.
    if (c.tipo == 14) {
      e = new Transporte((std::string("T") + c.caso).c_str(), "", "");
      ASSERT_EQ(e->Assign(base_), 0);
      e->AnadirPrecio(Precio(Dinero(10.0, e->DecimalesPrecio())));
      ASSERT_EQ(e->Store(0), 0);
    } else {
      e = ElementoConPrecios(std::string("E") + c.caso, {10.0}, c.tipo);
    }
    UnidadDeObra* u = NuevaUnidad(std::string("U") + c.caso);
    Proceso* p = Alternativa(*u);
    p->AsignarCantidad(c.cantidadProceso);
    Consumo* l = AnadirLinea(*p, e, c.rendimiento);
    l->AsignarFactor(c.factor);
    // Column 0, with the case's quantity. The same call also records the amount that
    // ImporteCalculado returns, which the check below depends on.
    const Dinero importe = l->ImporteLinea(0, c.cantidad);
    EXPECT_DOUBLE_EQ(importe.Valor(), c.importe);
    EXPECT_EQ(importe.Decimales(), 2);
    EXPECT_DOUBLE_EQ(l->ImporteCalculado(), c.importe);
    // Lines, processes, units and elements are forgotten in every iteration, so the next case
    // starts without holds.
    l->Forget();
    p->Forget();
    u->Forget();
    e->Forget();
  }
}

// The element line gives 6.25 x 4 = 25.00 for a process of quantity 2, so 12.50 for one unit. %X
// takes 10 % of it. AUX has stored entries only at 0 (7.00) and 3 (11.00).
TEST_F(PreciosTest, PercentageAndUnitLineAmounts) {
  Ajustar([](Banco&) {},
          [](DecimalesFiebdc& d) {
            d.PonerDecimalesDRS(2);
            d.PonerDecimalesDI(2);
            d.PonerDecimalesUltimo(2);
          });
  Elemento* e = ElementoConPrecios("E", {6.25});
  Porcentaje* pct = PorcentajeConValores("%X", {10.0});
  UnidadDeObra* aux = NuevaUnidad("AUX");
  aux->AsignarPrecioGuardado(0, ::Precio(Dinero(7.0, 2)));
  aux->AsignarPrecioGuardado(3, ::Precio(Dinero(11.0, 2)));
  UnidadDeObra* u = NuevaUnidad("U");
  Proceso* p = Alternativa(*u);
  p->AsignarCantidad(2.0);
  Consumo* le = AnadirLinea(*p, e, 4.0);
  Consumo* lp = AnadirLinea(*p, pct, 0.0);
  Consumo* lu = AnadirLinea(*p, aux, 1.0);
  // The process quantity equals the one given: the base (12.50) as it is.
  EXPECT_DOUBLE_EQ(lp->ImporteLinea(0, 2.0).Valor(), 1.25);
  // Otherwise the base times the process quantity.
  EXPECT_DOUBLE_EQ(lp->ImporteLinea(0, 1.0).Valor(), 2.50);
  // For one unit: the base (12.50) times the value / 100.
  EXPECT_DOUBLE_EQ(lp->ImporteComponente(0).Valor(), 1.25);
  // A unit line reads the stored price of the current process (entry 0 here, not 3).
  EXPECT_DOUBLE_EQ(lu->ImporteLinea(0, 1.0).Valor(), 7.00);
  // The single-lambda form of Ajustar changes only the bank.
  Ajustar([](Banco& b) { b.AsignarProcesoActual(2); });
  // Process 2: entry 0 + 3 for the line amount, entry 0 for the amount for one unit.
  EXPECT_DOUBLE_EQ(lu->ImporteLinea(0, 1.0).Valor(), 11.00);
  EXPECT_DOUBLE_EQ(lu->ImporteComponente(0).Valor(), 7.00);
  Ajustar([](Banco& b) {
    b.AsignarProcesoActual(1);
    b.AsignarVariante(3);
  });
  // Variant 3: R(12.50 / 100, DRS 2) = 0.13, times the value.
  EXPECT_DOUBLE_EQ(lp->ImporteLinea(0, 2.0).Valor(), 1.30);
  // The rounded base 0.13 x 10 = 1.30, times the process quantity 2 = 2.60.
  EXPECT_DOUBLE_EQ(lp->ImporteLinea(0, 1.0).Valor(), 2.60);
  // The amount for one unit rounds the base / 100 to DRS when the last decimals are DRS's and
  // differ from DI's.
  Ajustar([](Banco&) {}, [](DecimalesFiebdc& d) { d.PonerDecimalesDI(3); });
  EXPECT_DOUBLE_EQ(lp->ImporteComponente(0).Valor(), 1.30);
  // Forgotten from the lines up to the objects they use.
  for (Turno* t : std::initializer_list<Turno*>{le, lp, lu, p, u, aux, pct, e}) t->Forget();
}

// Variant 4 turns on the indirect-costs surcharge from %CI, whose three columns hold 13, 20 and
// 30. The element's columns hold 100, 50 and 20.
TEST_F(PreciosTest, ProcessPricesWithPercentagesAndIndirectCosts) {
  Ajustar([](Banco& b) { b.AsignarVariante(4); });
  Porcentaje* ci = PorcentajeConValores("%CI", {13.0, 20.0, 30.0});
  Elemento* e = ElementoConPrecios("E", {100.0, 50.0, 20.0});
  UnidadDeObra* u = NuevaUnidad("U");
  Proceso* p = Alternativa(*u);
  AnadirLinea(*p, e, 1.0)->Forget();
  // The surcharge takes the current column's value whichever column is priced.
  EXPECT_DOUBLE_EQ(PrecioDe(*u, 0), 113.00);
  // Column 1 still takes 13 %: 50 x 1.13 = 56.50, not 50 x 1.20 = 60.00.
  EXPECT_DOUBLE_EQ(PrecioDe(*u, 1), 56.50);
  // Pricing another column leaves the stored price and the mark; the current one clears it.
  p->MarcarSinPropagar();
  ASSERT_EQ(p->Store(0), 0);
  EXPECT_DOUBLE_EQ(PrecioDe(*u, 1), 56.50);
  EXPECT_TRUE(p->Marcado());
  // Pricing the current column clears the mark.
  EXPECT_DOUBLE_EQ(PrecioDe(*u, 0), 113.00);
  EXPECT_FALSE(p->Marcado());
  p->Forget();
  u->Forget();
  // After the reopening, every value below is read from storage. Both the cleared mark and the
  // prices of both columns were written.
  ReabrirBase();
  u = Buscar<UnidadDeObra, IteradorUnidadDeObra>("U");
  p = u->ProcesoActual();
  EXPECT_FALSE(p->Marcado());
  EXPECT_DOUBLE_EQ(p->PrecioGuardado().Valor(), 113.00);
  EXPECT_DOUBLE_EQ(u->PrecioGuardado(0).Importe().Valor(), 113.00);
  EXPECT_DOUBLE_EQ(u->PrecioGuardado(1).Importe().Valor(), 56.50);
  p->Forget();
  u->Forget();
  e->Forget();
  ci->Forget();
}

// DUO 3 rounds the unit cost, DEC 2 rounds a compound unit's price, and %CI adds 10 % under
// variant 4.
TEST_F(PreciosTest, ACompoundUnitGetsNoSurchargeAndTheCompoundDecimals) {
  Ajustar([](Banco& b) { b.AsignarVariante(4); },
          [](DecimalesFiebdc& d) {
            d.PonerDecimalesDI(3);
            d.PonerDecimalesDUO(3);
            d.PonerDecimalesDEC(2);
          });
  PorcentajeConValores("%CI", {10.0})->Forget();
  Elemento* e = ElementoConPrecios("E", {10.0});
  UnidadDeObra* simple = NuevaUnidad("SIMPLE");
  UnidadDeObra* compuesta = NuevaUnidad("COMPUESTA");
  UnidadDeObra* usuaria = NuevaUnidad("USUARIA");
  for (UnidadDeObra* u : {simple, compuesta}) {
    Proceso* p = Alternativa(*u);
    AnadirLinea(*p, e, 0.3333)->Forget();
    p->Forget();
  }
  Proceso* pu = Alternativa(*usuaria);
  // USUARIA's line on COMPUESTA is the only difference between it and SIMPLE. The check below
  // requires it to count as a compound element.
  AnadirLinea(*pu, compuesta, 1.0)->Forget();
  pu->Forget();
  ASSERT_TRUE(compuesta->EsElementoCompuesto());
  {
    // Confirms the adjusted decimals before pricing. The bank is then released.
    Banco* banco = ObtenerBanco(base_);
    ASSERT_EQ(banco->Decimales().DecimalesDI(), 3);
    ASSERT_EQ(banco->Decimales().DecimalesDUO(), 3);
    banco->Forget();
  }
  EXPECT_DOUBLE_EQ(PrecioDe(*simple), 3.666);  // R(R(3.333, DUO 3) x 1.10, 3): the factor on the rounded cost
  EXPECT_DOUBLE_EQ(PrecioDe(*compuesta), 3.33);  // no surcharge, DEC 2
  EXPECT_EQ(compuesta->DecimalesPrecio(), 2);
  EXPECT_EQ(simple->DecimalesPrecio(), 3);
  for (Turno* t : std::initializer_list<Turno*>{simple, compuesta, usuaria, e}) t->Forget();
}

// Without marks, %X takes 10 % of 10 + 20, giving 33.00. With mark 0x8000 on both E2's line and
// the percentage line, it takes only E2: 10 % of 20 = 2, giving 32.00.
TEST_F(PreciosTest, PercentageBasesFollowTheMarks) {
  Elemento* e1 = ElementoConPrecios("E1", {10.0});
  Elemento* e2 = ElementoConPrecios("E2", {20.0});
  Porcentaje* pct = PorcentajeConValores("%X", {10.0});
  struct Caso {
    const char* codigo;
    int marcasSegunda;
    int marcasPorcentaje;
    double precio;
  };
  // Each case builds a unit coded by its name, so the two cases do not share a process.
  for (const Caso& c : {Caso{"TODAS", 0, 0, 33.00}, Caso{"SEGUNDA", 0x8000, 0x8000, 32.00}}) {
    SCOPED_TRACE(c.codigo);
    UnidadDeObra* u = NuevaUnidad(c.codigo);
    Proceso* p = Alternativa(*u);
    AnadirLinea(*p, e1, 1.0)->Forget();
    Consumo* segunda = AnadirLinea(*p, e2, 1.0);
    segunda->AsignarMarcas(c.marcasSegunda);
    ASSERT_EQ(segunda->Store(0), 0);
    Consumo* lp = AnadirLinea(*p, pct, 0.0);
    lp->AsignarMarcas(c.marcasPorcentaje);
    ASSERT_EQ(lp->Store(0), 0);
    EXPECT_DOUBLE_EQ(PrecioDe(*u), c.precio);
    // Releases this case's objects; the elements and the percentage are shared and are released
    // after the loop.
    for (Turno* t : std::initializer_list<Turno*>{segunda, lp, p, u}) t->Forget();
  }
  for (Turno* t : std::initializer_list<Turno*>{e1, e2, pct}) t->Forget();
}

// The bases the running sum gives its percentage lines from the amounts it holds are those a base
// asked outside any sum computes line by line: E1 10 and E2 20 (marked), %X 10 % of the marked
// E2 = 2.00, %Y 5 % of everything above it (32.00) = 1.60.
TEST_F(PreciosTest, PercentageBasesInsideTheSumAreThoseOutsideIt) {
  Elemento* e1 = ElementoConPrecios("E1", {10.0});
  Elemento* e2 = ElementoConPrecios("E2", {20.0});
  Porcentaje* x = PorcentajeConValores("%X", {10.0});
  Porcentaje* y = PorcentajeConValores("%Y", {5.0});
  UnidadDeObra* u = NuevaUnidad("U");
  Proceso* p = Alternativa(*u);
  AnadirLinea(*p, e1, 1.0)->Forget();
  // Mark 0x8000 on E2's line and on %X's line ties %X to E2 alone. %Y, unmarked, takes every line
  // above it.
  Consumo* marcada = AnadirLinea(*p, e2, 1.0);
  marcada->AsignarMarcas(0x8000);
  ASSERT_EQ(marcada->Store(0), 0);
  Consumo* lx = AnadirLinea(*p, x, 0.0);
  lx->AsignarMarcas(0x8000);
  ASSERT_EQ(lx->Store(0), 0);
  Consumo* ly = AnadirLinea(*p, y, 0.0);
  EXPECT_DOUBLE_EQ(PrecioDe(*u), 33.60);
  EXPECT_DOUBLE_EQ(lx->ImporteCalculado(), 2.00);
  EXPECT_DOUBLE_EQ(ly->ImporteCalculado(), 1.60);
  // The base kept by each line after pricing matches the one computed line by line: 20.00 for %X
  // and 10 + 20 + 2 = 32.00 for %Y.
  EXPECT_DOUBLE_EQ(lx->BasePorcentaje().Valor(), 20.00);
  EXPECT_DOUBLE_EQ(ly->BasePorcentaje().Valor(), 32.00);
  for (Turno* t : std::initializer_list<Turno*>{marcada, lx, ly, p, u, y, x, e2, e1}) t->Forget();
}

// A percentage line's base takes the amounts the sum gave the lines above it, a percentage line
// above it included, and an excluded line too, which the sum itself leaves out.
// Labour 10 x 4 and materials 20 x 2 in a process of quantity 4: the bases for one unit take the
// lines without the quantity.
TEST_F(PreciosTest, PercentageBasesForOneUnitLeaveTheQuantityOut) {
  // Kind 1 (E1) and kind 2 (E2) let the kind-filtered bases below pick out E1 alone.
  Elemento* e1 = ElementoConPrecios("E1", {10.0}, 1);
  Elemento* e2 = ElementoConPrecios("E2", {20.0}, 2);
  Porcentaje* pct = PorcentajeConValores("%X", {10.0});
  UnidadDeObra* u = NuevaUnidad("U");
  Proceso* p = Alternativa(*u);
  p->AsignarCantidad(4.0);
  AnadirLinea(*p, e1, 4.0)->Forget();
  AnadirLinea(*p, e2, 2.0)->Forget();
  Consumo* lp = AnadirLinea(*p, pct, 0.0);
  // (10 x 4 + 20 x 2) / 4 = 80 / 4 = 20.
  EXPECT_DOUBLE_EQ(p->BasePorcentajeLinea(lp, 0).Valor(), 20.0);
  // The same lines without dividing by the quantity: 40 + 40 = 80.
  EXPECT_DOUBLE_EQ(p->BasePorcentajeLineaSinCantidad(lp, 0).Valor(), 80.0);
  // Kind 1 only: 40 / 4 = 10.
  EXPECT_DOUBLE_EQ(p->BasePorcentajeLineaTipo(lp, 0, 1).Valor(), 10.0);
  // Kind 1 without the quantity: 40.
  EXPECT_DOUBLE_EQ(p->BasePorcentajeLineaTipoSinCantidad(lp, 0, 1).Valor(), 40.0);
  for (Turno* t : std::initializer_list<Turno*>{lp, p, u, e1, e2, pct}) t->Forget();
}

// The running totals follow the sort keys, each line's first string taking its code; the first
// percentage of the database gives its decimals.
TEST_F(PreciosTest, RunningTotalsFollowTheSortKeys) {
  UnidadDeObra* u = NuevaUnidad("U");
  Proceso* p = Alternativa(*u);
  // Gathers the lines for AcumularImportes, which runs over this set.
  PtOnDemandSet conjunto(base_);
  std::vector<Consumo*> lineas;
  const struct {
    const char* codigo;
    int clave;
    double importe;
    double acumulado;
  } casos[] = {{"A", 3, 1.111, 6.11}, {"B", 1, 2.0, 2.0}, {"C", 2, 3.0, 5.0}};
  for (const auto& c : casos) {
    Elemento* e = ElementoConPrecios(c.codigo, {1.0});
    Consumo* l = AnadirLinea(*p, e, 1.0);
    e->Forget();
    l->AsignarClaveOrden(c.clave);
    // The computed amount is set directly at 3 decimals rather than by pricing, so the totals
    // depend only on these values.
    l->AsignarImporteCalculado(Dinero(c.importe, 3));
    ASSERT_EQ(l->Store(0), 0);
    ASSERT_EQ(conjunto.Append(l), 0);
    lineas.push_back(l);
  }
  // In key order: B (key 1) gives 2.00, C (key 2) gives 2 + 3 = 5.00, and A (key 3) gives 5 +
  // 1.111 = 6.111, kept as 6.11 at 2 decimals.
  Consumo::AcumularImportes(conjunto);
  for (size_t k = 0; k < lineas.size(); ++k) {
    SCOPED_TRACE(casos[k].codigo);
    EXPECT_DOUBLE_EQ(lineas[k]->ImporteAcumulado().Valor(), casos[k].acumulado);
    EXPECT_EQ(lineas[k]->ImporteAcumulado().Decimales(), 2);
    EXPECT_EQ(lineas[k]->ObtenerCadena1Generica(), PtString(casos[k].codigo));
  }
  // With no percentage stored yet, the decimals read 2. Once %D is stored with 4, they read 4.
  EXPECT_EQ(lineas[0]->DecimalesPrimerPorcentaje(), 2);
  Porcentaje* pct = PorcentajeConValores("%D", {1.0});
  pct->AsignarDecimales(4);
  ASSERT_EQ(pct->Store(0), 0);
  EXPECT_EQ(lineas[0]->DecimalesPrimerPorcentaje(), 4);
  for (Consumo* l : lineas) l->Forget();
  for (Turno* t : std::initializer_list<Turno*>{pct, p, u}) t->Forget();
}

TEST_F(PreciosTest, StackedPercentagesTakeTheLinesAboveThemOnce) {
  Elemento* e = ElementoConPrecios("E", {10.0});
  Porcentaje* x = PorcentajeConValores("%X", {10.0});
  Porcentaje* y = PorcentajeConValores("%Y", {5.0});
  UnidadDeObra* u = NuevaUnidad("U");
  Proceso* p = Alternativa(*u);
  AnadirLinea(*p, e, 1.0)->Forget();
  AnadirLinea(*p, e, 2.0)->Forget();
  // This line's 100.00 is left out of the sum, yet %X's base of 130 still includes it.
  Consumo* excluida = AnadirLinea(*p, e, 10.0);
  excluida->AsignarIndicador(true);
  ASSERT_EQ(excluida->Store(0), 0);
  excluida->Forget();
  AnadirLinea(*p, x, 0.0)->Forget();
  AnadirLinea(*p, y, 0.0)->Forget();
  // 10 + 20, then 10 % of 130 = 13.00 and 5 % of 143 = 7.15; the same again on a second pricing.
  EXPECT_DOUBLE_EQ(PrecioDe(*u), 50.15);
  // A second pricing gives the same result, so a percentage's earlier result is not added again to
  // the bases.
  EXPECT_DOUBLE_EQ(PrecioDe(*u), 50.15);
  for (Turno* t : std::initializer_list<Turno*>{p, u, y, x, e}) t->Forget();
}

TEST_F(PreciosTest, ALineDeletedBehindTheProcesssBackIsDroppedAndTheSumGoesOn) {
  Elemento* e = ElementoConPrecios("E", {1.0});
  UnidadDeObra* u = NuevaUnidad("U");
  Proceso* p = Alternativa(*u);
  AnadirLinea(*p, e, 1.0)->Forget();
  Consumo* segunda = AnadirLinea(*p, e, 10.0);
  AnadirLinea(*p, e, 100.0)->Forget();
  // Deletes the object directly, so the process's list still refers to it.
  ASSERT_EQ(segunda->PtObject::Delete(0), 0);  // gone without leaving the list
  segunda->Forget();
  // The sum skips the deleted line: 1 + 100 = 101.00. The list then counts the 2 live lines.
  EXPECT_DOUBLE_EQ(PrecioDe(*u), 101.00);
  EXPECT_EQ(p->Consumos().GetNum(), 2);
  p->Forget();
  u->Forget();
  // After the reopening, the list still has 2 lines, so the shortened list reached storage.
  ReabrirBase();
  u = Buscar<UnidadDeObra, IteradorUnidadDeObra>("U");
  p = u->ProcesoActual();
  EXPECT_EQ(p->Consumos().GetNum(), 2);
  EXPECT_DOUBLE_EQ(PrecioDe(*u), 101.00);
  p->Forget();
  u->Forget();
  e->Forget();
}

TEST_F(PreciosTest, AnExcludedLineIsLeftOutOfTheSum) {
  Elemento* e = ElementoConPrecios("E", {1.0});
  UnidadDeObra* u = NuevaUnidad("U");
  Proceso* p = Alternativa(*u);
  AnadirLinea(*p, e, 1.0)->Forget();
  Consumo* excluida = AnadirLinea(*p, e, 10.0);
  // The indicator excludes the line: 1 + 100 = 101.00, and its 10.00 is left out.
  excluida->AsignarIndicador(true);
  ASSERT_EQ(excluida->Store(0), 0);
  excluida->Forget();
  AnadirLinea(*p, e, 100.0)->Forget();
  EXPECT_DOUBLE_EQ(PrecioDe(*u), 101.00);
  p->Forget();
  u->Forget();
  e->Forget();
}

// Only under kMonedaEuro do the raw stored amounts differ from what was given (1663.86 for 10.00,
// and 166.39 for the unit's 1.00). Every other kind stores the amounts unchanged.
TEST_F(PreciosTest, StoredAmountsAreConvertedOnlyInAPesetaKeepingEuroBank) {
  struct Caso {
    int tipo;
    double elementoGuardado;
    double unidadGuardada;
  };
  for (const Caso& c : {Caso{kMonedaEuro, 1663.86, 166.39}, Caso{kMonedaEuroValidacion, 10.00, 1.00},
                        Caso{kMonedaEuroEur, 10.00, 1.00}, Caso{kMonedaDolar, 10.00, 1.00}}) {
    SCOPED_TRACE(c.tipo);
    Ajustar([&](Banco& b) { b.PonerTipoMoneda(c.tipo); });
    const std::string sufijo = std::to_string(c.tipo);
    Elemento* guardado = ElementoConPrecios("E" + sufijo, {10.0});
    // A price added between assignment and first store converts as any other.
    auto* nuevo = new Elemento();
    nuevo->AsignarCodigo(("N" + sufijo).c_str());
    ASSERT_EQ(nuevo->Assign(base_), 0);
    nuevo->AnadirPrecio(::Precio(Dinero(10.0, 2)));
    ASSERT_EQ(nuevo->Store(0), 0);
    // PrecioSinConvertir reads the raw stored amount. ObtenerPrecio and PrecioDeColumna both read
    // 10.00 back.
    for (Elemento* e : {guardado, nuevo}) {
      EXPECT_DOUBLE_EQ(e->PrecioSinConvertir(0).Importe().Valor(), c.elementoGuardado);
      EXPECT_DOUBLE_EQ(e->ObtenerPrecio(0).Importe().Valor(), 10.00);
      EXPECT_DOUBLE_EQ(e->PrecioDeColumna(0).Valor(), 10.00);
    }
    UnidadDeObra* u = NuevaUnidad("U" + sufijo);
    u->AsignarPrecioGuardado(0, ::Precio(Dinero(1.0, 2)));
    EXPECT_DOUBLE_EQ(u->PrecioGuardadoSinConvertir(0).Importe().Valor(), c.unidadGuardada);
    EXPECT_DOUBLE_EQ(u->PrecioGuardado(0).Importe().Valor(), 1.00);
    for (Turno* t : std::initializer_list<Turno*>{guardado, nuevo, u}) t->Forget();
  }
}

TEST_F(PreciosTest, PriceSlotsAndStoredPriceWrites) {
  Elemento* e = ElementoConPrecios("E", {10.0});
  // Precio2 of an element with one price reads zero at 2 decimals. Asking for column 1 through
  // PrecioDeColumna throws instead.
  EXPECT_DOUBLE_EQ(e->Precio2().Valor(), 0.0);
  EXPECT_EQ(e->Precio2().Decimales(), 2);
  EXPECT_THROW(e->PrecioDeColumna(1), error_poet);

  auto* tres = new UnidadDeObra(3, 1, base_);
  tres->AsignarCodigo("TRES");
  // Writing entry 4 of an empty list fills it to 5 entries, and the unwritten entry 3 reads zero.
  tres->AsignarPrecioGuardado(4, ::Precio(Dinero(5.0, 2)));
  EXPECT_EQ(tres->Precios().GetNum(), 5);
  EXPECT_DOUBLE_EQ(tres->PrecioGuardado(3).Importe().Valor(), 0.0);
  EXPECT_DOUBLE_EQ(tres->PrecioGuardado(4).Importe().Valor(), 5.0);
  EXPECT_DOUBLE_EQ(tres->PrecioGuardado(9).Importe().Valor(), 0.0);  // past the end: zero
  tres->Forget();

  // The same amount and date marks no user; the same amount with other decimals does (a unit
  // with lines: its users are only marked, not recomputed).
  UnidadDeObra* aux = NuevaUnidad("AUX");
  Proceso* paux = Alternativa(*aux);
  AnadirLinea(*paux, e, 1.0)->Forget();
  paux->Forget();
  UnidadDeObra* u = NuevaUnidad("U");
  Proceso* p = Alternativa(*u);
  AnadirLinea(*p, aux, 1.0)->Forget();
  aux->AsignarPrecioGuardado(0, ::Precio(Dinero(3.0, 2)));
  // Clearing the mark here means the next check sees only what the repeated write does.
  p->DesmarcarRecalculo();
  aux->AsignarPrecioGuardado(0, ::Precio(Dinero(3.0, 2)));
  EXPECT_FALSE(p->NecesitaRecalculo());
  // The same amount written at 3 decimals counts as a change and marks U's process.
  aux->AsignarPrecioGuardado(0, ::Precio(Dinero(3.0, 3)));
  EXPECT_EQ(aux->PrecioGuardadoSinConvertir(0).Decimales(), 3);
  EXPECT_TRUE(p->NecesitaRecalculo());
  for (Turno* t : std::initializer_list<Turno*>{p, u, aux, e}) t->Forget();
}

// A = 2 x 3 = 6, B = 6 x 2 = 12 and C = 12 x 2 = 24. Mode 2 on A alone writes B's and C's stored
// prices.
TEST_F(PreciosTest, ModeTwoReachesTheUnitsAboveAndSurvivesReopening) {
  Elemento* e = ElementoConPrecios("E", {2.0});
  UnidadDeObra* a = NuevaUnidad("A");
  UnidadDeObra* b = NuevaUnidad("B");
  UnidadDeObra* c = NuevaUnidad("C");
  Proceso* pa = Alternativa(*a);
  Proceso* pb = Alternativa(*b);
  Proceso* pc = Alternativa(*c);
  AnadirLinea(*pa, e, 3.0)->Forget();
  AnadirLinea(*pb, a, 2.0)->Forget();
  AnadirLinea(*pc, b, 2.0)->Forget();
  EXPECT_DOUBLE_EQ(PrecioDe(*a, 0, 2), 6.00);
  EXPECT_DOUBLE_EQ(b->PrecioGuardado(0).Importe().Valor(), 12.00);
  EXPECT_DOUBLE_EQ(c->PrecioGuardado(0).Importe().Valor(), 24.00);
  for (Turno* t : std::initializer_list<Turno*>{pa, pb, pc, a, b, c, e}) t->Forget();
  // C's price read after the reopening shows the mode 2 writes were stored.
  ReabrirBase();
  c = Buscar<UnidadDeObra, IteradorUnidadDeObra>("C");
  EXPECT_DOUBLE_EQ(c->PrecioActualGuardado().Valor(), 24.00);
  c->Forget();
}

// A uses E and B, and B uses A. Pricing A in mode 2 must throw a cyclic decomposition error whose
// message contains the unit's code; ADD_FAILURE reports a call that returns instead.
TEST_F(PreciosTest, ACycleStoredInTheDatabaseRaisesInsteadOfHanging) {
  Elemento* e = ElementoConPrecios("E", {1.0});
  UnidadDeObra* a = NuevaUnidad("A");
  UnidadDeObra* b = NuevaUnidad("B");
  Proceso* pa = Alternativa(*a);
  Proceso* pb = Alternativa(*b);
  AnadirLinea(*pa, e, 1.0)->Forget();
  AnadirLinea(*pa, b, 1.0)->Forget();
  AnadirLinea(*pb, a, 1.0)->Forget();
  try {
    PrecioDe(*a, 0, 2);
    ADD_FAILURE() << "no error";
  } catch (const error_datos& error) {
    EXPECT_EQ(error.ObtenerCodigo(), kErrorDescomposicionCiclica);
    EXPECT_NE(std::string(error.what()).find('A'), std::string::npos);
  }
  for (Turno* t : std::initializer_list<Turno*>{pa, pb, a, b, e}) t->Forget();
}

}  // namespace

namespace {

// A column value change re-prices the users also once the value set carries its decimals entry.
TEST_F(PreciosTest, APercentageValueChangeRepricesItsUsersAfterItsDecimalsAreSet) {
  Elemento* e = ElementoConPrecios("E", {100.0});
  Porcentaje* pct = PorcentajeConValores("%X", {10.0});
  UnidadDeObra* u = NuevaUnidad("U");
  Proceso* p = Alternativa(*u);
  AnadirLinea(*p, e, 1.0)->Forget();
  AnadirLinea(*p, pct, 0.0)->Forget();
  // 100 + 10 % of 100 = 110.00.
  EXPECT_DOUBLE_EQ(PrecioDe(*u), 110.00);
  // Sets the decimals entry of the value set without changing any value.
  pct->AsignarDecimales(4);
  EXPECT_FALSE(p->NecesitaRecalculo());  // padding changes no value
  // Re-prices U at once: 100 x 1.20 = 120.00 is written, and the process is left unmarked.
  pct->AsignarValor(0, 20.0);
  EXPECT_DOUBLE_EQ(u->PrecioGuardado(0).Importe().Valor(), 120.00);
  EXPECT_FALSE(p->NecesitaRecalculo());
  for (Turno* t : std::initializer_list<Turno*>{p, u, pct, e}) t->Forget();
}

}  // namespace

namespace {

// Setting the kind already stored marks no process. A new kind marks every process, and the new
// kind is then read back as the stored one.
TEST_F(PreciosTest, ANewCurrencyKindMarksEveryProcessAndTheSameKindNone) {
  Elemento* e = ElementoConPrecios("E", {1.0});
  UnidadDeObra* u = NuevaUnidad("U");
  Proceso* p = Alternativa(*u);
  AnadirLinea(*p, e, 1.0)->Forget();
  // A second alternative with no lines, which shows the mark reaches processes that were never
  // priced.
  Proceso* segunda = Alternativa(*u, 1);
  // Pricing clears the first process's mark; the second one's mark is cleared by hand.
  PrecioDe(*u);
  segunda->DesmarcarRecalculo();
  Banco* banco = ObtenerBanco(base_);
  banco->AsignarTipoMoneda(banco->TipoMonedaGuardado());
  EXPECT_FALSE(p->NecesitaRecalculo());
  EXPECT_FALSE(segunda->NecesitaRecalculo());
  banco->AsignarTipoMoneda(kMonedaEuroValidacion);
  EXPECT_TRUE(p->NecesitaRecalculo());
  EXPECT_TRUE(segunda->NecesitaRecalculo());
  EXPECT_EQ(banco->TipoMonedaGuardado(), kMonedaEuroValidacion);
  for (Turno* t : std::initializer_list<Turno*>{banco, segunda, p, u, e}) t->Forget();
}

}  // namespace

namespace {

// The unit's price dates are those of the stored entries of the current process, nothing computed.
TEST_F(PreciosTest, TheUnitsPriceDatesAreThoseOfTheCurrentProcesssEntries) {
  // Price column 3 is current and process 2 is current. Process 2's entries start at entry 3.
  Ajustar([](Banco& b) {
    b.AsignarPrecioActual(3);
    b.AsignarProcesoActual(2);
  });
  UnidadDeObra* u = NuevaUnidad("U");
  // Entry k is dated with day k + 1. FechaPrecio1 to FechaPrecio3 read entries 3, 4 and 5, and the
  // current column 3 also reads entry 5.
  for (int k = 0; k < 6; ++k) u->AsignarPrecioGuardado(k, ::Precio(Dinero(1.0, 2), PtDate(k + 1, 1, 2020)));
  EXPECT_EQ(u->FechaPrecio1(), PtDate(4, 1, 2020));
  EXPECT_EQ(u->FechaPrecio2(), PtDate(5, 1, 2020));
  EXPECT_EQ(u->FechaPrecio3(), PtDate(6, 1, 2020));
  EXPECT_EQ(u->FechaPrecioActual(), PtDate(6, 1, 2020));
  u->Forget();
}

}  // namespace
