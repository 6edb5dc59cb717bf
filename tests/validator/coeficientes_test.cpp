// The ~K record: the messages of its reading through the whole run, and what it writes into the
// working database, checked after closing and reopening it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bank/banco.h"
#include "bank/porcentaje.h"
#include "fiebdc/busqueda_registro.h"
#include "fiebdc/registro_coeficientes.h"
#include "tests/validator/validacion_prueba.h"
#include "works/obra_gbd.h"

namespace {

// The sets of the real file, as the first and the third field write them.
constexpr const char* kPrimerCampo = "0\\3\\2\\4\\2\\2\\2\\2\\";
constexpr const char* kQuince =
    "2\\2\\\\2\\4\\\\2\\2\\2\\4\\3\\2\\3\\2\\";                         // 14 places; the currency closes it
constexpr const char* kTrece = "2\\2\\2\\4\\2\\2\\2\\4\\3\\2\\3\\2\\";  // 12 places; the currency closes it

class CoeficientesTest : public ValidacionPrueba {
 protected:
  // The messages of the file's blocks, in order.
  std::vector<std::string> Mensajes(const std::string& fichero) {
    const std::string informe = Validar(fichero);
    std::vector<std::string> mensajes;
    std::size_t inicio = 0;
    while ((inicio = informe.find("\t-", inicio)) != std::string::npos) {
      const std::size_t fin = informe.find('\n', inicio);
      mensajes.push_back(informe.substr(inicio + 2, fin - inicio - 2));
      inicio = fin;
    }
    return mensajes;
  }

  // Reads the first ~K record of the text for that year into the record.
  void Leer(RegistroCoeficientes& registro, const std::string& texto, int ano,
            ListaAcotada<std::string>& errores) {
    EscribirBytes("k.bc3", texto);
    LectorFiebdc lector(true);
    lector.Abrir("k.bc3", 4);
    lector.Rebobinar();
    lector.LeerCaracter();
    ASSERT_TRUE(BuscarInicioRegistro(lector));
    lector.LeerCaracter();
    lector.LeerCampo("|", RecorteAmbos);
    registro.Leer(lector, ano, "", errores);
    lector.Cerrar();
  }

  // Applies a record of that CI and currency to a fresh working database and reopens it.
  Banco* AplicarYReabrir(const std::string& ci, const std::string& divisa) {
    ventana_->AbrirBaseLocal(true);
    RegistroCoeficientes registro;
    ListaAcotada<std::string> errores;
    Leer(registro,
         "~K|" + std::string(kPrimerCampo) + "|" + ci + "\\9\\6\\0\\21\\|" + kQuince + divisa + "\\|\r\n",
         2016, errores);
    EXPECT_TRUE(registro.Aplicable());
    registro.AplicarObra(*ventana_->BaseLocal());
    ventana_->BaseLocal()->Cerrar();
    ventana_->AbrirBaseLocal(false);
    return dynamic_cast<Banco*>(ventana_->BaseLocal()->ObtenerBanco());
  }
};

struct CasoMensajes {
  const char* nombre;
  std::string fichero;
  std::vector<std::string> mensajes;
};

TEST_F(CoeficientesTest, MessagesOfTheRecord) {
  const std::string raiz = "~C|OBRA##||Obra|0|010116|0|\r\n";
  const std::string dos = std::string(kQuince) + "EUR\\" + kQuince + "USD\\";
  const CasoMensajes casos[] = {
      {"two currencies of 15 places",
       Cabecera(2016) + "~K|" + kPrimerCampo + "|0\\9\\6\\0\\21\\|" + dos + "|\r\n" + raiz,
       {}},
      {"13 places",
       Cabecera(2016) + "~K|" + kPrimerCampo + "|0\\9\\6\\0\\21\\|" + kTrece + "EUR\\|\r\n" + raiz,
       {"El numero de decimales del campo 3 es incorrecto"}},
      {"13 places in 2004",
       Cabecera(2004) + "~K|" + kPrimerCampo + "|0\\9\\6\\0\\21\\|" + kTrece + "EUR\\|\r\n" + raiz,
       {}},
      {"empty third field", Cabecera(2016) + "~K|" + kPrimerCampo + "|0\\9\\6\\0\\21\\||\r\n" + raiz, {}},
      {"before the header",
       "~K|" + std::string(kPrimerCampo) + "|0\\9\\6\\0\\21\\|" + kTrece + "EUR\\|\r\n" + Cabecera(2016) +
           raiz,
       {}},
      {"continued on a second line",
       Cabecera(2016) + "~K|" + kPrimerCampo + "|12\\9\\6\\0\\21\\\r\n|" + kQuince + "EUR\\|\r\n" + raiz,
       {"Fin de registro inesperado"}},
      // Without its bar, its fields all there: read as if the bar closed it.
      {"13 places, without the bar",
       Cabecera(2016) + "~K|" + kPrimerCampo + "|0\\9\\6\\0\\21\\|" + kTrece + "EUR\r\n" + raiz,
       {"El numero de decimales del campo 3 es incorrecto", "Falta el terminador del registro."}},
      {"cut inside its third field, without the bar",
       Cabecera(2016) + "~K|" + kPrimerCampo + "|0\\9\\6\\0\\21\\|2\\2\\\\2\\4\r\n" + raiz,
       {"El numero de decimales del campo 3 es incorrecto", "Fin de registro inesperado",
        "Falta el terminador del registro."}},
      {"continued on a second line, without the bar",
       Cabecera(2016) + "~K|" + kPrimerCampo + "|12\\9\\6\\0\\21\\\r\n|" + kQuince + "EUR\\\r\n" + raiz,
       {"Fin de registro inesperado", "Falta el terminador del registro."}},
  };
  for (const CasoMensajes& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    EXPECT_EQ(Mensajes(caso.fichero), caso.mensajes);
  }
  // The record that could not be read applied nothing but still declared its indirect costs.
  Validar(casos[5].fichero);
  EXPECT_TRUE(CostesIndirectosDeclarados);
}

// A record written on the ~K's line after its bar (blanks between them or none) is a record of its
// own: the ~D there decomposes U before U's ~C is checked, so that U's price is judged by the
// decimals of a unit (DUO, 2), not by those of an element (DES, 3), as when the ~D opens a line.
TEST_F(CoeficientesTest, ARecordAfterItsBarOnItsLineIsReadAsItsOwn) {
  const std::string registroK =
      "~K|" + std::string(kPrimerCampo) + "|0\\9\\6\\0\\21\\|2\\2\\\\2\\4\\\\2\\2\\3\\4\\3\\2\\3\\2\\EUR\\|";
  const std::string descomposicion = "~D|U||E\\1\\2\\|";
  const std::string conceptos = "~C|U|m|unidad|12.3456|010116|0|\r\n~C|E|h|elemento|6.1728|010116|1|\r\n";
  const std::vector<std::string> esperados = {
      "El precio 12.3456 tiene 4 decimales y en el registro ~K se indican 2.",
      "El precio 6.1728 tiene 4 decimales y en el registro ~K se indican 3."};
  EXPECT_EQ(Mensajes(kCabecera + registroK + "\r\n" + descomposicion + "\r\n" + conceptos), esperados);
  for (const char* entre : {"", " ", "\t ", " \x1A"}) {
    SCOPED_TRACE(std::string("between [") + entre + "]");
    EXPECT_EQ(Mensajes(kCabecera + registroK + entre + descomposicion + "\r\n" + conceptos), esperados);
  }
}

TEST_F(CoeficientesTest, TheVersionIndexOfEachYear) {
  const std::pair<int, int> casos[] = {{1995, 0}, {1998, 1}, {2002, 2}, {2004, 3}, {2007, 4},
                                       {2012, 5}, {2016, 6}, {2020, 7}, {2021, 4}, {0, 4}};
  for (const auto& [ano, indice] : casos) EXPECT_EQ(RegistroCoeficientes::IndiceVersion(ano), indice) << ano;
}

TEST_F(CoeficientesTest, CurrencyKindsReachTheBank) {
  const std::pair<const char*, int> casos[] = {
      {"USD", kMonedaDolar}, {"XEU", kMonedaEuro}, {"MXN", kMonedaPesoMexicano}};
  for (const auto& [divisa, tipo] : casos) {
    SCOPED_TRACE(divisa);
    Banco* banco = AplicarYReabrir("0", divisa);
    ASSERT_NE(banco, nullptr);
    EXPECT_EQ(banco->TipoMonedaGuardado(), tipo);
    ventana_->Reiniciar();
  }
  // An unknown code leaves the kind the bank had.
  ventana_->AbrirBaseLocal(true);
  auto* banco = dynamic_cast<Banco*>(ventana_->BaseLocal()->ObtenerBanco());
  banco->PonerTipoMoneda(kMonedaReal);
  ASSERT_EQ(banco->Store(0), 0);
  RegistroCoeficientes registro;
  ListaAcotada<std::string> errores;
  Leer(registro, "~K|" + std::string(kPrimerCampo) + "|0\\9\\6\\0\\21\\|" + kQuince + "ZZZ\\|\r\n", 2016,
       errores);
  registro.AplicarObra(*ventana_->BaseLocal());
  ventana_->BaseLocal()->Cerrar();
  ventana_->AbrirBaseLocal(false);
  banco = dynamic_cast<Banco*>(ventana_->BaseLocal()->ObtenerBanco());
  EXPECT_EQ(banco->TipoMonedaGuardado(), kMonedaReal);
}

TEST_F(CoeficientesTest, PercentagesAndTheStoredRecordReachTheBank) {
  for (const char* idioma : {"es", "en"}) {
    SCOPED_TRACE(idioma);
    CargarLiterales(idioma, "ES");
    ventana_->AbrirBaseLocal(true);
    auto* banco = dynamic_cast<Banco*>(ventana_->BaseLocal()->ObtenerBanco());
    // "%CI" is created when the bank has none.
    if (Porcentaje* ci = banco->BuscarPorcentajePorCodigo("%CI")) {
      ASSERT_EQ(ci->Delete(), 0);
      ci->Forget();
    }
    RegistroCoeficientes registro;
    ListaAcotada<std::string> errores;
    Leer(registro, "~K|" + std::string(kPrimerCampo) + "|12\\9\\6\\0\\21\\|" + kQuince + "EUR\\|\r\n", 2016,
         errores);
    EXPECT_TRUE(registro.ConCostesIndirectos());
    registro.AplicarObra(*ventana_->BaseLocal());
    ventana_->BaseLocal()->Cerrar();
    ventana_->AbrirBaseLocal(false);
    banco = dynamic_cast<Banco*>(ventana_->BaseLocal()->ObtenerBanco());
    const std::pair<const char*, double> valores[] = {{"%CI", 12}, {"%GG", 9}, {"%BI", 6}, {"%IVA", 21}};
    for (const auto& [codigo, valor] : valores) {
      Porcentaje* porcentaje = banco->BuscarPorcentajePorCodigo(codigo);
      ASSERT_NE(porcentaje, nullptr) << codigo;
      EXPECT_EQ(porcentaje->Valor(banco->PrecioActual() - 1), valor) << codigo;
      if (std::string(codigo) == "%CI") {
        EXPECT_EQ(porcentaje->ObtenerResumen().Narrow(),
                  std::string(idioma) == "es" ? "COSTES INDIRECTOS" : "INDIRECT COSTS");
      }
      porcentaje->Forget();
    }
    EXPECT_EQ(banco->TipoMonedaGuardado(), kMonedaEuro);
    EXPECT_EQ(banco->RegistroK().Narrow().rfind("~K2016|", 0), 0U) << banco->RegistroK().Narrow();
    EXPECT_EQ(banco->Decimales().DecimalesDC(), 2);
    ventana_->Reiniciar();
  }
  CargarLiterales("es", "ES");
}

// A CI of 0, 0.5 or none declares no indirect costs.
TEST_F(CoeficientesTest, OnlyAWholeCiAboveZeroDeclaresIndirectCosts) {
  const std::pair<const char*, bool> casos[] = {
      {"12", true}, {"0", false}, {"0.5", false}, {"", false}, {" 3x", true}};
  for (const auto& [ci, declarados] : casos) {
    RegistroCoeficientes registro;
    ListaAcotada<std::string> errores;
    Leer(registro, "~K|" + std::string(kPrimerCampo) + "|" + ci + "\\9\\6\\0\\21\\|" + kQuince + "EUR\\|\r\n",
         2016, errores);
    EXPECT_EQ(registro.ConCostesIndirectos(), declarados) << ci;
  }
}

}  // namespace
