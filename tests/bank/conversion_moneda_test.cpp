// Peseta–euro conversions by database and on a loaded bank, over every currency behaviour, and
// prices that read back as written in every currency kind.
#include "bank/conversion_moneda.h"

#include <optional>
#include <string>

#include "bank/acceso_banco.h"
#include "bank/banco.h"
#include "bank/elemento.h"
#include "bank/unidad_de_obra.h"
#include "core/decimales_fiebdc.h"
#include "persistence/retenido.h"
#include "tests/bank/banco_prueba.h"

namespace {

using ConversionMonedaTest = BancoTest;

void EsperarDinero(const Dinero& d, double valor, int decimales) {
  EXPECT_DOUBLE_EQ(d.Valor(), valor);
  EXPECT_EQ(d.Decimales(), decimales);
}

TEST_F(ConversionMonedaTest, PesetaAndEuroBanksConvertWithOneRoundingOthersReturnTheInput) {
  const PtDate fecha(25, 12, 2023);
  const Precio precio(Dinero(10.0, 2), fecha);
  // No bank (nullopt), then the kinds.
  for (const std::optional<int> tipo :
       {std::optional<int>(), std::optional<int>(0), std::optional<int>(1), std::optional<int>(2),
        std::optional<int>(11), std::optional<int>(3)}) {
    SCOPED_TRACE(tipo ? std::to_string(*tipo) : "no bank");
    PtBase* base = CrearBase(tipo ? "tipo" + std::to_string(*tipo) : "sin");
    if (tipo) GuardarBanco(base, [&](Banco& b) { b.PonerTipoMoneda(*tipo); });
    const bool convierte = tipo && (*tipo == 0 || *tipo == 1);
    Banco* banco = ObtenerBanco(base);
    ASSERT_EQ(banco != nullptr, tipo.has_value());

    // Amounts: by database, then on the loaded bank (which never gives the no-bank zero).
    struct Caso {
      Dinero entrada;
      bool aPesetas;
      double valor;
      int decimales;
    };
    for (const Caso& c : {Caso{Dinero(1.00, 2), true, 166, 0}, Caso{Dinero(1.01, 2), true, 168, 0},
                          Caso{Dinero(1000, 0), false, 6.01, 2}, Caso{Dinero(100, 0), false, 0.60, 2}}) {
      SCOPED_TRACE(c.entrada.Valor());
      const Dinero por_base =
          c.aPesetas ? ConvertirAPesetas(c.entrada, base) : ConvertirAEuros(c.entrada, base);
      if (convierte) {
        EsperarDinero(por_base, c.valor, c.decimales);
      } else if (!tipo) {
        EsperarDinero(por_base, 0.0, c.aPesetas ? 0 : 2);
      } else {
        EsperarDinero(por_base, c.entrada.Valor(), c.entrada.Decimales());
      }
      if (banco) {
        const Dinero propio =
            c.aPesetas ? banco->ConvertirAPesetas(c.entrada) : banco->ConvertirAEuros(c.entrada);
        EXPECT_TRUE(propio.Igual(por_base));
      }
    }

    // Prices keep their decimals and date; a peseta bank's pesetas are whole, a euro bank's (its
    // storage units) keep the price's decimals.
    const Precio pesetas = ConvertirPrecioAPesetas(precio, base);
    EsperarDinero(CopiarDinero(pesetas), !convierte ? 10.0 : *tipo == 0 ? 1664.0 : 1663.86, 2);
    EXPECT_EQ(pesetas.Fecha(), fecha);
    const Precio vuelta = ConvertirPrecioAEuros(pesetas, base);
    EsperarDinero(CopiarDinero(vuelta), 10.0, 2);
    EXPECT_EQ(vuelta.Fecha(), fecha);
    if (banco) {
      EXPECT_TRUE(CopiarDinero(banco->ConvertirPrecioAPesetas(precio)).Igual(CopiarDinero(pesetas)));
      EXPECT_TRUE(CopiarDinero(banco->ConvertirPrecioAEuros(pesetas)).Igual(CopiarDinero(vuelta)));
      banco->Forget();
    }
    CerrarBase(base);
  }
  EXPECT_EQ(Banco::CambioPesetaEuro(), 166.386);
  EXPECT_EQ(kFactorEuro, 1 / 166.386);
}

// In every currency kind a unit's and an element's price written at the bank's decimals (DUO and
// DES, 0 to 4) read back as written after reopening (a euro bank keeps them in pesetas).
TEST_F(ConversionMonedaTest, PricesWrittenAtTheBanksDecimalsReadBackAsWrittenInEveryKind) {
  const double escritos[] = {7.0, 1.2, 1.23, 1.234, 98765.4321};  // by number of decimals
  for (const int tipo : {kMonedaPeseta, kMonedaEuro, kMonedaEuroValidacion, kMonedaDolar, kMonedaEuroEur}) {
    for (int d = 0; d <= 4; ++d) {
      SCOPED_TRACE("kind " + std::to_string(tipo) + ", " + std::to_string(d) + " decimals");
      const double x = escritos[d];
      PtBase* base = CrearBase("k" + std::to_string(tipo) + "d" + std::to_string(d));
      GuardarBanco(base, [&](Banco& b) {
        b.PonerTipoMoneda(tipo);
        b.AsignarRegistroK(RegistroK([&](DecimalesFiebdc& k) {
          k.PonerDecimalesDUO(d);
          k.PonerDecimalesDES(d);
        }));
      });
      {
        Retenido<UnidadDeObra> u(new UnidadDeObra(UnidadDeObra::kPreciosNuevos, 0, base));
        u->AsignarCodigo("U");
        u->AsignarPrecioGuardado(0, Precio(Dinero(x, static_cast<uint8_t>(d))));
        ASSERT_EQ(u->Store(0), 0);
        Retenido<Elemento> e(new Elemento());
        e->AsignarCodigo("E");
        ASSERT_EQ(e->Assign(base), 0);
        ASSERT_EQ(e->Store(0), 0);
        e->AnadirPrecio(Precio(Dinero(x, static_cast<uint8_t>(d))));
        ASSERT_EQ(e->Store(0), 0);
      }
      Reabrir(base);
      UnidadDeObraAllSet unidades(base);
      Retenido<UnidadDeObra> u;
      ASSERT_GE(unidades.Get(u.Recibir(), 0), 0);
      EXPECT_DOUBLE_EQ(u->PrecioGuardado(0).Importe().Valor(), x);
      EXPECT_DOUBLE_EQ(u->PrecioActualGuardado().Valor(), x);
      ElementoAllSet elementos(base);
      Retenido<Elemento> e;
      ASSERT_GE(elementos.Get(e.Recibir(), 0), 0);
      EXPECT_DOUBLE_EQ(e->ObtenerPrecio(0).Importe().Valor(), x);
      EXPECT_DOUBLE_EQ(e->PrecioDeColumna(0).Valor(), x);
      u.Soltar();
      e.Soltar();
      CerrarBase(base);
    }
  }
}

}  // namespace
