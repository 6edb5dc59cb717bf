// A process's price helpers: the display decimals under the bank's mode, currency and "%CI" line,
// the surcharge later percentage lines put on a line, the adjustment of yields that brings the
// process to a target price, and a unit's column prices read through its marked alternative.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "bank/acceso_banco.h"
#include "bank/consumo.h"
#include "bank/elemento.h"
#include "bank/porcentaje.h"
#include "bank/proceso.h"
#include "bank/unidad_de_obra.h"
#include "persistence/retenido.h"
#include "tests/bank/conceptos_prueba.h"

namespace {

class PrecioProcesoTest : public ConceptosTest {
 public:
  // A line on a new element of the price and kind, appended to the process; held.
  Consumo* LineaElemento(Proceso& proceso, const std::string& codigo, double precio, int tipo = 1,
                         double rendimiento = 1.0) {
    Retenido<Elemento> e(NuevoElemento(codigo, tipo));
    e->AnadirPrecio(Precio(Dinero(precio, e->DecimalesPrecio())));
    EXPECT_EQ(e->Store(0), 0);
    return AnadirLinea(proceso, e.get(), rendimiento);
  }
  // A line on a new percentage of the value with the flag word, appended to the process; held.
  Consumo* LineaPorcentaje(Proceso& proceso, const std::string& codigo, double valor, int marcas = 0) {
    Retenido<Porcentaje> p(NuevoPorcentaje(codigo));
    p->AnadirValor(valor);
    EXPECT_EQ(p->Store(0), 0);
    Consumo* linea = AnadirLinea(proceso, p.get(), 0.0);
    linea->AsignarMarcas(marcas);
    EXPECT_EQ(linea->Store(0), 0);
    return linea;
  }
};

TEST_F(PrecioProcesoTest, DisplayDecimalsFollowTheModeTheIndirectCostsAndTheCurrency) {
  struct Caso {
    const char* caso;
    int modo;
    int moneda;
    bool conCostes;
    bool segunCostes;
    int esperado;
  };
  const Caso casos[] = {
      {"calculation mode 0: DI", 0, kMonedaEuro, true, true, 3},
      {"a \"%CI\" line: 0", 1, kMonedaEuro, true, true, 0},
      {"euro kind: the old DI (the DI of a stored ~K)", 1, kMonedaEuro, false, true, 3},
      {"peseta kind: DUO", 1, kMonedaPeseta, false, true, 4},
      {"flag not set: DUO", 1, kMonedaEuro, true, false, 4},
  };
  Retenido<UnidadDeObra> conCI(NuevaUnidad("CONCI"));
  Retenido<Proceso> procesoCI(Alternativa(*conCI));
  LineaElemento(*procesoCI, "E", 10.0)->Forget();
  LineaPorcentaje(*procesoCI, "%CI", 6.0)->Forget();
  Retenido<UnidadDeObra> sinCI(NuevaUnidad("SINCI"));
  Retenido<Proceso> procesoSinCI(Alternativa(*sinCI));
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caso);
    Ajustar(
        [&](Banco& b) {
          b.AsignarModo(c.modo);
          b.AsignarTipoMoneda(c.moneda);
        },
        [](DecimalesFiebdc& d) {
          d.PonerDecimalesDI(3);
          d.PonerDecimalesDUO(4);
        });
    Proceso& p = c.conCostes ? *procesoCI : *procesoSinCI;
    EXPECT_EQ(p.DecimalesPresentacion(c.segunCostes), c.esperado);
  }
  const Retenido<Proceso> suelto(new Proceso());
  EXPECT_EQ(suelto->DecimalesPresentacion(true), 2);  // no bank
}

// Percentages below the line whose flags are 0 or within the line's: 12.34 x 15 % = 1.851 -> 2.
TEST_F(PrecioProcesoTest, TheSurchargeOfTheLaterPercentagesIsAWholeNumber) {
  Retenido<UnidadDeObra> u(NuevaUnidad("U"));
  Retenido<Proceso> p(Alternativa(*u));
  LineaPorcentaje(*p, "%ANTES", 100.0)->Forget();  // above the line: not counted
  Retenido<Consumo> linea(LineaElemento(*p, "E", 12.34));
  LineaPorcentaje(*p, "%A", 10.0)->Forget();
  LineaPorcentaje(*p, "%B", 5.0)->Forget();
  LineaPorcentaje(*p, "%OTRAS", 50.0, 0x4000)->Forget();  // flags the line does not carry
  const Dinero recargo = p->ImporteRecargos(linea.get());
  EXPECT_DOUBLE_EQ(recargo.Valor(), 2.0);
  EXPECT_EQ(recargo.Decimales(), 0);
}

// Two selected lines (3 and 10) and an unselected one (20), every yield 1, price 33. A target of
// 34 spreads the difference (yields 1.0767 and 1.077 written as 1.08 with DR 2: 34.04), and the rest step
// brings the first line to 1.07 (34.01). A target below the unselected line would leave no
// selected yield above 0: nothing is written.
TEST_F(PrecioProcesoTest, TheAdjustmentRewritesTheSelectedYieldsTowardsTheTarget) {
  struct Caso {
    const char* codigo;
    double objetivo;
    std::array<double, 3> rendimientos;
    double precio;
  };
  const Caso casos[] = {
      {"ARRIBA", 34.0, {1.07, 1.08, 1.0}, 34.01},
      {"ABAJO", 10.0, {1.0, 1.0, 1.0}, 33.0},
  };
  Ajustar([](Banco&) {},
          [](DecimalesFiebdc& d) {
            d.PonerDecimalesDR(2);
            d.PonerDecimalesDRS(2);
            d.PonerDecimalesDI(2);
          });
  const std::array<int, 7> soloManoDeObra{1, 0, 0, 0, 0, 0, 0};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.codigo);
    const std::string codigo = c.codigo;
    Retenido<UnidadDeObra> u(NuevaUnidad(codigo));
    Retenido<Proceso> p(Alternativa(*u));
    LineaElemento(*p, codigo + "3", 3.0)->Forget();
    LineaElemento(*p, codigo + "10", 10.0)->Forget();
    LineaElemento(*p, codigo + "20", 20.0, 2)->Forget();
    ASSERT_DOUBLE_EQ(p->PrecioActual().Valor(), 33.0);
    p->AjustarPrecio(Dinero(c.objetivo, 2), soloManoDeObra);
    EXPECT_DOUBLE_EQ(p->PrecioActual().Valor(), c.precio);
  }
  ReabrirBase();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.codigo);
    Retenido<UnidadDeObra> u(Buscar<UnidadDeObra, IteradorUnidadDeObra>(c.codigo));
    Retenido<Proceso> p(Alternativa(*u));
    ASSERT_EQ(p->Consumos().GetNum(), 3);
    for (int k = 0; k < 3; ++k) {
      Retenido<Consumo> linea;
      ASSERT_GE(p->Consumos().Get(linea.Recibir(), k), 0);
      EXPECT_DOUBLE_EQ(linea->Rendimiento(), c.rendimientos[static_cast<std::size_t>(k)]) << k;
    }
  }
}

// A column's price is computed first only while the current alternative is marked: pricing the
// second column leaves the mark, the first clears it, and the third then reads its stored 0.
TEST_F(PrecioProcesoTest, TheColumnPricesAreComputedOnlyWhileTheAlternativeIsMarked) {
  Retenido<Elemento> e(NuevoElemento("E"));
  for (double precio : {10.0, 20.0, 30.0}) e->AnadirPrecio(Precio(Dinero(precio, e->DecimalesPrecio())));
  ASSERT_EQ(e->Store(0), 0);
  Retenido<UnidadDeObra> u(NuevaUnidad("U"));
  Retenido<Proceso> p(Alternativa(*u));
  AnadirLinea(*p, e.get())->Forget();
  EXPECT_DOUBLE_EQ(u->Precio2().Valor(), 20.0);
  EXPECT_DOUBLE_EQ(u->Precio1().Valor(), 10.0);
  EXPECT_DOUBLE_EQ(u->Precio3().Valor(), 0.0);
}

}  // namespace
