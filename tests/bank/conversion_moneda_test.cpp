// Peseta–euro conversions by database and on a loaded bank, over every currency behaviour.
#include "bank/conversion_moneda.h"

#include <optional>
#include <string>

#include "bank/acceso_banco.h"
#include "bank/banco.h"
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
  for (const std::optional<int> tipo : {std::optional<int>(), std::optional<int>(0), std::optional<int>(1),
                                        std::optional<int>(2), std::optional<int>(11), std::optional<int>(3)}) {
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
        const Dinero propio = c.aPesetas ? banco->ConvertirAPesetas(c.entrada) : banco->ConvertirAEuros(c.entrada);
        EXPECT_TRUE(propio.Igual(por_base));
      }
    }

    // Prices keep their decimals and date.
    const Precio pesetas = ConvertirPrecioAPesetas(precio, base);
    EsperarDinero(CopiarDinero(pesetas), convierte ? 1664.0 : 10.0, 2);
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

}  // namespace
