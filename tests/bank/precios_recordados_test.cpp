// A unit priced again while a round of pricing is open answers the price it was given, until
// something its price reads changes: then it answers what pricing it afresh gives.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "bank/consumo.h"
#include "bank/elemento.h"
#include "bank/precios_recordados.h"
#include "bank/proceso.h"
#include "bank/unidad_de_obra.h"
#include "persistence/retenido.h"
#include "tests/bank/conceptos_prueba.h"

namespace {

// U: a line of the element E (10) with yield 2, so 20; W: a line of the unit U with yield 3, so three
// times U's stored price (U priced first while it is marked).
class PreciosRecordadosTest : public ConceptosTest {
 protected:
  void SetUp() override {
    ConceptosTest::SetUp();
    elemento_.Recibir() = NuevoElemento("E");
    elemento_->AnadirPrecio(Precio(Dinero(10.0, elemento_->DecimalesPrecio())));
    ASSERT_EQ(elemento_->Store(0), 0);
    u_.Recibir() = NuevaUnidad("U");
    Retenido<Proceso> pu(Alternativa(*u_));
    linea_.Recibir() = AnadirLinea(*pu, elemento_.get(), 2.0);
    w_.Recibir() = NuevaUnidad("W");
    Retenido<Proceso> pw(Alternativa(*w_));
    AnadirLinea(*pw, u_.get(), 3.0)->Forget();
    ASSERT_EQ(PrecioDe(*u_), 20.0);
    ASSERT_EQ(PrecioDe(*w_), 60.0);
  }
  void TearDown() override {
    linea_.Soltar();
    w_.Soltar();
    u_.Soltar();
    elemento_.Soltar();
    ConceptosTest::TearDown();
  }

 public:
  static double PrecioDe(UnidadDeObra& unidad) {
    Dinero precio;
    unidad.CalcularPrecio(precio, 0, 0, 1);
    return precio.Valor();
  }

  Retenido<Elemento> elemento_;
  Retenido<UnidadDeObra> u_;
  Retenido<UnidadDeObra> w_;
  Retenido<Consumo> linea_;
};

TEST_F(PreciosRecordadosTest, APriceAnsweredAgainIsWhatPricingAfreshGives) {
  struct Caso {
    const char* caso;
    std::function<void(PreciosRecordadosTest&)> cambiar;
    // W, then U, then W again, priced after the change.
    double w1, u, w2;
  };
  const Caso casos[] = {
      {"nothing changed", [](PreciosRecordadosTest&) {}, 60.0, 20.0, 60.0},
      {"the element's new price (its users marked)",
       [](PreciosRecordadosTest& t) {
         ASSERT_EQ(t.elemento_->QuitarUltimoPrecio(), 0);
         t.elemento_->AnadirPrecio(Precio(Dinero(15.0, t.elemento_->DecimalesPrecio())));
         ASSERT_EQ(t.elemento_->Store(0), 0);
       },
       90.0, 30.0, 90.0},
      {"a line's new yield (its process marked)",
       [](PreciosRecordadosTest& t) {
         t.linea_->AsignarRendimiento(4.0);
         ASSERT_EQ(t.linea_->Store(0), 0);
       },
       120.0, 40.0, 120.0},
      {"U's stored price written (W reads it)",
       [](PreciosRecordadosTest& t) { t.u_->AsignarPrecioGuardado(0, Precio(Dinero(50.0, 2))); }, 150.0, 20.0,
       60.0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caso);
    // Back to E at 10 and the yield 2, priced outside any round.
    if (elemento_->PrecioDeColumna(0).Valor() != 10.0) {
      ASSERT_EQ(elemento_->QuitarUltimoPrecio(), 0);
      elemento_->AnadirPrecio(Precio(Dinero(10.0, elemento_->DecimalesPrecio())));
      ASSERT_EQ(elemento_->Store(0), 0);
    }
    linea_->AsignarRendimiento(2.0);
    ASSERT_EQ(linea_->Store(0), 0);
    ASSERT_EQ(PrecioDe(*u_), 20.0);
    ASSERT_EQ(PrecioDe(*w_), 60.0);

    const PreciosRecordados ronda;
    EXPECT_EQ(PrecioDe(*u_), 20.0);
    EXPECT_EQ(PrecioDe(*w_), 60.0);
    EXPECT_EQ(PreciosRecordados::Numero(), 2U);
    c.cambiar(*this);
    EXPECT_EQ(PrecioDe(*w_), c.w1);
    EXPECT_EQ(PrecioDe(*u_), c.u);
    EXPECT_EQ(PrecioDe(*w_), c.w2);
  }
  EXPECT_EQ(PreciosRecordados::Numero(), 0U);  // no round open
}

TEST_F(PreciosRecordadosTest, ARoundOpenedInsideAnotherSharesItsPrices) {
  const PreciosRecordados fuera;
  EXPECT_EQ(PrecioDe(*u_), 20.0);
  {
    const PreciosRecordados dentro;
    EXPECT_EQ(PreciosRecordados::Numero(), 1U);
    EXPECT_EQ(PrecioDe(*w_), 60.0);
  }
  EXPECT_EQ(PreciosRecordados::Numero(), 2U);
}

}  // namespace
