// The validation run end to end on the headless toolkit: the report's bytes against golden files,
// the refusals before the second pass, the confirmation, the notices, the working database
// "RUROROVE" and the lookups of the record checks.
#include "validator/validar_fiebdc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "bank/banco.h"
#include "bank/porcentaje.h"
#include "platform/objectdb/testhooks.h"
#include "tests/validator/formas_registro_prueba.h"
#include "tests/validator/validacion_prueba.h"
#include "works/obra.h"
#include "works/obra_gbd.h"

namespace {

using formas_registro::Bloques;

class ValidarFiebdcTest : public ValidacionPrueba {};

TEST_F(ValidarFiebdcTest, AFileWithoutBreachesSaysSoAndStartsNoViewer) {
  const std::string informe = Validar(std::string(kCabecera) + "~C|OBRA##||Obra|0|010116|0|\r\n~B|X|\r\n");
  EXPECT_EQ(informe, "");
  EXPECT_FALSE(std::filesystem::exists(kInforme));
  EXPECT_EQ(Textos(), std::vector<std::wstring>{L"No se han encontrado errores"});
  EXPECT_TRUE(visores_.empty());
  ASSERT_EQ(mostradas_.size(), 1U);
  EXPECT_EQ(mostradas_[0].version, 2016);
  EXPECT_EQ(mostradas_[0].tipoInformacion, 10000);
  EXPECT_EQ(ventana_->Cabecera().programaEmisor, "PROGRAMA 1.0");
  EXPECT_FALSE(ventana_->Lector().Abierto());
}

// Records without a check are "not valid" in every pass; ~B never reaches the report; lower case
// counts as the capital; a record of two lines keeps them; Windows-1252 bytes become UTF-8; a
// "~" inside a line that does not follow "|" starts no record.
TEST_F(ValidarFiebdcTest, ReportOfRecordsWithoutCheckMatchesItsGoldenFile) {
  const std::string informe = Validar(std::string(kCabecera) +
                                      "~Z|ESPA\xD1"
                                      "A|\r\n"
                                      "~b|nada|\r\n"
                                      "~h|dos\r\nlineas|\r\n"
                                      "~U|a~X|b|\r\n"
                                      "~9|cifra|\r\n");
  EXPECT_EQ(informe, LeerBytes(std::string(kGolden) + "sin_comprobacion.err"));
  EXPECT_EQ(visores_, std::vector<std::string>{"fiebdc.err"});
  EXPECT_TRUE(Textos().empty());
}

TEST_F(ValidarFiebdcTest, HeaderBreachesAreReportedAtPassZeroOnly) {
  const std::string informe = Validar("~V|EMPRESA|FIEBDC-3/2016|PROGRAMA 1.0|cabecera|UTF8||7|||\n");
  EXPECT_EQ(informe, LeerBytes(std::string(kGolden) + "cabecera.err"));
}

// A faulty record whose last "|" is missing is copied up to the record on the next line, which is
// read and reported as its own in every pass.
TEST_F(ValidarFiebdcTest, AFaultyRecordWithoutItsLastBarEndsAtTheRecordOnTheNextLine) {
  const std::string informe = Validar(std::string(kCabecera) + "~Z|a\n~H|b|\n~Z|c|\n");
  std::string pasada =
      "~Z|a\n\t-Registro no valido.\n~H|b|\n\t-Registro no valido.\n~Z|c|\n\t-Registro no valido.\n";
  std::string esperado = "Errores encontrados en fichero obra.bc3\n\n";
  for (int i = 0; i < 5; ++i) esperado += pasada;
  EXPECT_EQ(informe, esperado);
}

// Records a pass only passes over are gone past without being read; the records between them
// that a pass reports are met in their order in every pass.
TEST_F(ValidarFiebdcTest, RecordsAPassOnlyPassesOverDoNotHideTheOnesItReports) {
  const std::string informe =
      Validar(std::string(kCabecera) + "~C|A|u|a|1|010116|0|\n~C|B|u|b|1|010116|0|\n~Z|x|\n~L|A|t|\n~Z|y|\n");
  std::string pasada = "~Z|x|\n\t-Registro no valido.\n~Z|y|\n\t-Registro no valido.\n";
  std::string esperado = "Errores encontrados en fichero obra.bc3\n\n";
  for (int i = 0; i < 5; ++i) esperado += pasada;
  EXPECT_EQ(informe, esperado);
}

struct Rechazo {
  const char* cabecera;
  const wchar_t* aviso;
};

// Old versions and price banks are refused before the second pass: the blocks of pass 0 stay,
// no confirmation is asked and no viewer is started.
TEST_F(ValidarFiebdcTest, OldVersionsAndPriceBanksAreRefusedBeforeTheSecondPass) {
  const Rechazo casos[] = {
      {"~V|E|FIEBDC-3/2012|P|c|ANSI||2|||\n",
       L"No se comprueban ficheros de versiones anteriores a la FIEBDC-3/2016."},
      {"~V|E|FIEBDC-3/98|P|c|ANSI|\n",
       L"No se comprueban ficheros de versiones anteriores a la FIEBDC-3/2016."},
      {"~V|E|FIEBDC-3/2016|P|c|ANSI||1|||\n", L"No se comprueban ficheros con BANCOS DE DATOS."},
  };
  for (const Rechazo& caso : casos) {
    SCOPED_TRACE(caso.cabecera);
    mostradas_.clear();
    visores_.clear();
    const std::string informe = Validar(std::string(caso.cabecera) + "~Z|x|\n");
    EXPECT_EQ(informe, "Errores encontrados en fichero obra.bc3\n\n~Z|x|\n\t-Registro no valido.\n");
    EXPECT_EQ(Textos(), std::vector<std::wstring>{caso.aviso});
    EXPECT_TRUE(mostradas_.empty());
    EXPECT_TRUE(visores_.empty());
    EXPECT_NE(ventana_->BaseLocal(), nullptr);
  }
}

TEST_F(ValidarFiebdcTest, ConfirmationDecidesTheLastPassOrEndsTheRunSilently) {
  // Without ~V the user is asked with nothing chosen; a price bank chosen reads passes 0 to 3.
  tipo_ = 10001;
  EXPECT_EQ(Validar("~Z|x|\n"), LeerBytes(std::string(kGolden) + "banco_elegido.err"));
  ASSERT_EQ(mostradas_.size(), 1U);
  EXPECT_EQ(mostradas_[0].version, 0);
  EXPECT_EQ(mostradas_[0].tipoInformacion, 0);
  EXPECT_TRUE(ventana_->EsBancoDeDatos());

  aceptar_ = false;
  EXPECT_EQ(Validar("~Z|x|\n"), "Errores encontrados en fichero obra.bc3\n\n~Z|x|\n\t-Registro no valido.\n");
  EXPECT_TRUE(Textos().empty());
  EXPECT_EQ(visores_.size(), 1U);
  EXPECT_FALSE(ventana_->Lector().Abierto());
}

TEST_F(ValidarFiebdcTest, FilesJoinedBySemicolonAreOneStreamAndTheHeaderNamesTheFileRead) {
  EscribirBytes("a.bc3", kCabecera);
  EscribirBytes("b.bc3", "~Z|en b|\n");
  ventana_->ValidarFichero("a.bc3;b.bc3");
  const std::string informe = LeerBytes(kInforme);
  EXPECT_EQ(informe.rfind("Errores encontrados en fichero b.bc3\n\n~Z|en b|\n\t-Registro no valido.\n", 0),
            0U);
}

TEST_F(ValidarFiebdcTest, AFileThatCannotBeOpenedIsNamedInANotice) {
  ventana_->ValidarFichero("no_existe.bc3");
  const std::vector<std::wstring> textos = Textos();
  ASSERT_EQ(textos.size(), 1U);
  EXPECT_NE(textos[0].find(L"no_existe.bc3"), std::wstring::npos);
  EXPECT_FALSE(std::filesystem::exists(kInforme));
  // The next run works normally.
  EXPECT_EQ(Validar(kCabecera), "");
  EXPECT_EQ(Textos(), std::vector<std::wstring>{L"No se han encontrado errores"});
}

// A cancel waiting when pass 1 first polls ends the run there, silently: the reader closed, the
// blocks of pass 0 kept and the working database open.
TEST_F(ValidarFiebdcTest, ACancelEndsTheRunAtTheNextPoll) {
  for (const ZafEventType cancelar : {ZAF_DIALOG_CANCEL, S_CLOSE}) {
    SCOPED_TRACE(cancelar);
    ventana_->PonerConfirmarOpciones([cancelar](const ValidarFiebdc&, OpcionesValidacion&) {
      zafEventManager->Put(ZafEventStruct(cancelar));
      return true;
    });
    const std::string informe = Validar(std::string(kCabecera) + "~Z|x|\n~C|A##||Obra|0|010116|0|\n");
    EXPECT_EQ(informe, "Errores encontrados en fichero obra.bc3\n\n~Z|x|\n\t-Registro no valido.\n");
    EXPECT_TRUE(Textos().empty());
    EXPECT_TRUE(visores_.empty());
    EXPECT_FALSE(ventana_->Lector().Abierto());
    ASSERT_NE(ventana_->BaseLocal(), nullptr);
    EXPECT_NE(ventana_->BaseLocal()->ObtenerBase(), nullptr);
  }
}

// The report is written through one open file for the run, but each pass's blocks are in the file
// when the next pass starts (a run that breaks off there keeps them), and the run's end closes it
// whole.
TEST_F(ValidarFiebdcTest, EachPassBlocksAreInTheReportWhenTheNextPassStarts) {
  std::string alEmpezarPasada1;
  ventana_->PonerConfirmarOpciones([&alEmpezarPasada1](const ValidarFiebdc&, OpcionesValidacion&) {
    alEmpezarPasada1 = LeerBytes(kInforme);
    return true;
  });
  const std::string informe = Validar(std::string(kCabecera) + "~Z|x|\n~C|A##||Obra|0|010116|0|\n");
  const std::string cabecera = "Errores encontrados en fichero obra.bc3\n\n";
  const std::string bloque = "~Z|x|\n\t-Registro no valido.\n";
  EXPECT_EQ(alEmpezarPasada1, cabecera + bloque);
  // Every pass's block follows in the same file.
  std::string esperado = cabecera;
  for (int i = 0; i < 5; ++i) esperado += bloque;
  EXPECT_EQ(informe, esperado);
}

// A store that fails during the run shows its status in words and leaves nothing open for the next
// run.
TEST_F(ValidarFiebdcTest, AFailedStoreIsShownAndTheNextRunStoresNormally) {
  ventana_->PonerConfirmarOpciones(nullptr);
  pt::testing::InjectWriteFailures(1);
  EXPECT_EQ(Validar(kCabecera), "");
  pt::testing::InjectWriteFailures(0);
  const std::vector<std::wstring> textos = Textos();
  ASSERT_EQ(textos.size(), 1U);
  // The status in words, with its code.
  EXPECT_EQ(textos[0], L"El sistema no ha permitido escribir en la base de datos (-2050)");
  EXPECT_FALSE(ventana_->Lector().Abierto());

  EXPECT_EQ(Validar(kCabecera), "");
  EXPECT_EQ(Textos(), std::vector<std::wstring>{L"No se han encontrado errores"});
  auto* banco = dynamic_cast<Banco*>(ventana_->BaseLocal()->ObtenerBanco());
  ASSERT_NE(banco, nullptr);
  EXPECT_EQ(banco->TipoMonedaGuardado(), kMonedaEuroValidacion);
}

TEST_F(ValidarFiebdcTest, HostileFilesRunToTheEnd) {
  const std::string casos[] = {"",
                               std::string(1000, '\0'),
                               "~",
                               "~|",
                               std::string(2 << 20, 'a') + "|~Z|x|",
                               "\xFF\xFE~V|\x1A|\r\r\n\n~"};
  for (const std::string& caso : casos) {
    Validar(caso);
    EXPECT_FALSE(ventana_->Lector().Abierto());
  }
}

// A price bank (no ~V) whose decomposition names a child without a ~C record: the child is made
// an undefined element, and the run ends normally with that breach in the report; the bank's
// prices are worked out over the new element as over any other.
TEST_F(ValidarFiebdcTest, AChildWithoutConceptInAPriceBankEndsTheRunNormally) {
  const std::string informe = Validar("~C|3|\r\n~D|3|E\\1\\1\\|\r\n");
  EXPECT_NE(informe.find("Se ha creado el elemento E que no est"), std::string::npos) << informe;
  EXPECT_EQ(Textos(), std::vector<std::wstring>{});
  EXPECT_EQ(visores_.size(), 1U);
}

constexpr const char* kUnidadesEnCirculo =
    "~C|OBRA##||Obra|0|010116|0|\r\n~C|A|m|A|1|010116|0|\r\n~C|B|m|B|1|010116|0|\r\n~C|S|m|S|1|010116|0|\r\n"
    "~D|OBRA##|A\\1\\1\\B\\1\\1\\S\\1\\1\\|\r\n~D|A|B\\1\\1\\|\r\n~D|B|A\\1\\1\\|\r\n~D|S|S\\1\\1\\|\r\n";

// What is not a FIEBDC-3 file, or breaks it as a whole, is said so in the report: no record at
// all, a last record without its "|", decompositions of units that come back to themselves.
TEST_F(ValidarFiebdcTest, FilesThatAreNotFiebdc3AreSaidToBeSo) {
  const std::string sinRegistros = "El fichero no tiene ning\xC3\xBAn registro FIEBDC-3";
  std::string utf16 = "\xFF\xFE";
  for (const char c : std::string(kCabecera)) utf16 += std::string{c, '\0'};
  struct Caso {
    const char* nombre;
    std::string contenido;
    std::string mensaje;
    bool confirmado;  // the run came to the confirmation of the file's data
  };
  const Caso casos[] = {
      {"empty", "", sinRegistros, false},
      {"text", std::string(100000, 'x') + "|\r\n~ x|x~\r\n", sinRegistros, false},
      {"UTF-16", utf16, sinRegistros, false},
      {"last record without its bar", std::string(kCabecera) + "~C|OBRA##||Obra|0|010116|0",
       "Falta el terminador del registro.", true},
      // A budget without basic elements: its unit decompositions make no lines.
      {"units in a circle", std::string(kCabecera) + kUnidadesEnCirculo,
       "Descomposici\xC3\xB3n circular: la unidad A est\xC3\xA1 en su propio descompuesto (A -> B -> A)",
       true},
      {"a unit in itself", std::string(kCabecera) + kUnidadesEnCirculo,
       "Descomposici\xC3\xB3n circular: la unidad S est\xC3\xA1 en su propio descompuesto (S -> S)", true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    mostradas_.clear();
    visores_.clear();
    const std::string informe = Validar(c.contenido);
    EXPECT_NE(informe.find(c.mensaje), std::string::npos) << informe;
    EXPECT_EQ(informe.rfind("Errores encontrados en fichero obra.bc3\n\n", 0), 0U) << informe;
    EXPECT_EQ(Textos(), std::vector<std::wstring>{});
    EXPECT_EQ(visores_.size(), 1U);
    EXPECT_EQ(mostradas_.empty(), !c.confirmado);
    EXPECT_FALSE(ventana_->Lector().Abierto());
  }
}

// A decomposition that comes back to its unit in a budget with basic elements, or in a price bank:
// the line that would close the circle becomes an undefined element of its code and says so, and
// the circle is named beside it, once.
TEST_F(ValidarFiebdcTest, ACircleIsNamedInEveryBudgetAndPriceBank) {
  const std::string unidades =
      "~C|OBRA##||Obra|0|010116|0|\r\n~C|E|h|E|1|010116|1|\r\n~C|A|m|A|1|010116|0|\r\n"
      "~C|B|m|B|1|010116|0|\r\n~C|C|m|C|1|010116|0|\r\n~D|OBRA##|A\\1\\1\\|\r\n";
  const std::string creado =
      "Se ha creado el elemento A que no est\xC3\xA1 definido con un registro de tipo "
      "Concepto, pero que est\xC3\xA1 en el descompuesto de la unidad ";
  const std::string circular =
      "Descomposici\xC3\xB3n circular: la unidad A est\xC3\xA1 en su propio descompuesto ";
  struct Caso {
    const char* nombre;
    std::string descompuestos;
    std::string creado;
    std::string circulo;
  };
  const Caso casos[] = {
      {"two units", "~D|A|B\\1\\1\\E\\1\\1\\|\r\n~D|B|A\\1\\1\\|\r\n", creado + "B",
       circular + "(A -> B -> A)"},
      {"a unit in itself beside an element", "~D|A|A\\1\\1\\E\\1\\1\\|\r\n", creado + "A",
       circular + "(A -> A)"},
      {"three units", "~D|A|B\\1\\1\\|\r\n~D|B|C\\1\\1\\|\r\n~D|C|A\\1\\1\\E\\1\\1\\|\r\n", creado + "C",
       circular + "(A -> B -> C -> A)"},
  };
  for (const int tipo : {0, 10001}) {
    for (const Caso& c : casos) {
      SCOPED_TRACE(std::string(c.nombre) + (tipo == 0 ? " (budget)" : " (price bank)"));
      tipo_ = tipo;
      const std::string informe = Validar(std::string(kCabecera) + unidades + c.descompuestos);
      EXPECT_NE(informe.find(c.creado), std::string::npos) << informe;
      const std::size_t nombrado = informe.find(c.circulo);
      EXPECT_NE(nombrado, std::string::npos) << informe;
      EXPECT_EQ(informe.find("Descomposici\xC3\xB3n circular", nombrado + 1), std::string::npos) << informe;
    }
  }
}

// The records under which a message stands, in the report's order.
std::vector<std::string> RegistrosDe(const std::string& informe, const std::string& mensaje) {
  std::vector<std::string> registros;
  for (const auto& [registro, mensajes] : Bloques(informe))
    for (const std::string& m : mensajes)
      if (m.find(mensaje) != std::string::npos) registros.push_back(registro);
  return registros;
}

// A circle's line stands in the block of the record that closes it, right after what that record's
// lines made, whatever blocks come after it, with or without basic elements (without them the
// record has a block for the circle alone), in a budget and in a price bank.
TEST_F(ValidarFiebdcTest, ACirclesLineStandsUnderTheRecordThatClosesIt) {
  const std::string unidades =
      "~C|OBRA##||Obra|0|010116|0|\r\n~C|A|m|A|1|010116|0|\r\n~C|B|m|B|1|010116|0|\r\n"
      "~C|C|m|C|1|010116|0|\r\n~C|D|m|D|1|010116|0|\r\n~C|F|m|F|1|010116|0|\r\n";
  const std::string elemento = "~C|E|h|E|1|010116|1|\r\n";
  const std::string circular = "Descomposici\xC3\xB3n circular: la unidad ";
  const std::string creado = "Se ha creado el elemento ";
  struct Caso {
    const char* nombre;
    std::string descompuestos;
    // Each circle's line, and the first line of the record it must stand under.
    std::vector<std::pair<std::string, std::string>> circulos;
  };
  const Caso casos[] = {
      {"a faulty record after the circle",
       "~D|A|B\\1\\1\\E\\1\\1\\|\r\n~D|B|A\\1\\1\\|\r\n~D|F|NADA\\1\\1\\|\r\n",
       {{circular + "A est\xC3\xA1 en su propio descompuesto (A -> B -> A)", "~D|B|A\\1\\1\\|"}}},
      {"two circles",
       "~D|A|B\\1\\1\\|\r\n~D|C|D\\1\\1\\E\\1\\1\\|\r\n~D|B|A\\1\\1\\|\r\n~D|D|C\\1\\1\\|\r\n"
       "~D|F|NADA\\1\\1\\|\r\n",
       {{circular + "A est\xC3\xA1 en su propio descompuesto (A -> B -> A)", "~D|B|A\\1\\1\\|"},
        {circular + "C est\xC3\xA1 en su propio descompuesto (C -> D -> C)", "~D|D|C\\1\\1\\|"}}},
      {"a longer circle closed by its first unit's record",
       "~D|B|C\\1\\1\\|\r\n~D|C|D\\1\\1\\|\r\n~D|D|A\\1\\1\\|\r\n~D|A|B\\1\\1\\E\\1\\1\\|\r\n"
       "~D|F|NADA\\1\\1\\|\r\n",
       {{circular + "B est\xC3\xA1 en su propio descompuesto (B -> C -> D -> A -> B)",
         "~D|A|B\\1\\1\\E\\1\\1\\|"}}},
      {"a unit in itself",
       "~D|A|E\\1\\1\\A\\1\\1\\|\r\n~D|F|NADA\\1\\1\\|\r\n",
       {{circular + "A est\xC3\xA1 en su propio descompuesto (A -> A)", "~D|A|E\\1\\1\\A\\1\\1\\|"}}},
  };
  for (const bool elementos : {true, false})
    for (const int tipo : {0, 10001}) {
      // A price bank makes unit lines without basic elements too.
      if (!elementos && tipo != 0) continue;
      for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.nombre) + (tipo == 0 ? " (budget" : " (price bank") +
                     (elementos ? ")" : ", no basic elements)"));
        tipo_ = tipo;
        std::string descompuestos = c.descompuestos;
        if (!elementos)
          for (std::size_t k = descompuestos.find("E\\1\\1\\"); k != std::string::npos;
               k = descompuestos.find("E\\1\\1\\"))
            descompuestos.erase(k, 6);
        const std::string informe =
            Validar(std::string(kCabecera) + unidades + (elementos ? elemento : "") + descompuestos);
        for (const auto& [circulo, registro] : c.circulos) {
          std::string esperado = registro;
          if (!elementos)
            for (std::size_t k = esperado.find("E\\1\\1\\"); k != std::string::npos;
                 k = esperado.find("E\\1\\1\\"))
              esperado.erase(k, 6);
          EXPECT_EQ(RegistrosDe(informe, circulo), std::vector<std::string>{esperado}) << informe;
        }
        EXPECT_EQ(RegistrosDe(informe, circular).size(), c.circulos.size()) << informe;
        // Beside the undefined element its refused line made, where lines are made.
        if (elementos)
          for (const auto& [registro, mensajes] : Bloques(informe))
            for (std::size_t k = 0; k < mensajes.size(); ++k)
              if (mensajes[k].rfind(circular, 0) == 0) {
                ASSERT_GT(k, 0U) << informe;
                EXPECT_EQ(mensajes[k - 1].rfind(creado, 0), 0U) << informe;
              }
      }
    }
}

// The record checks with the recalculation after them, as the record-check fuzzer runs them: a
// budget whose chapter is priced through an auxiliary unit leaves the working database as the
// checks found it, so the second input meets the same one and writes the same report.
TEST_F(ValidarFiebdcTest, TheChecksWithTheRecalculationLeaveTheWorkingDatabaseAsItWas) {
  EscribirBytes("obra.bc3",
                std::string(kCabecera) + kRegistroK +
                    "~C|R##||Obra|21|010116|0|\r\n~C|C1#||Uno|21|010116|0|\r\n"
                    "~C|E1|h|Peon|10|010116|1|\r\n~C|A1|m3|Auxiliar|21|010116|0|\r\n"
                    "~C|U1|m2|Unidad|21|010116|0|\r\n~D|R##|C1#\\1\\1\\|\r\n~D|C1#|U1\\1\\1\\|\r\n"
                    "~D|U1|A1\\1\\1\\|\r\n~D|A1|E1\\1\\2\\|\r\n~M|C1#\\U1|1\\1|1||\r\n");
  ventana_->ComprobarRegistros("obra.bc3", true);
  const std::string primero = LeerBytes(kInforme);
  ventana_->ComprobarRegistros("obra.bc3", true);
  EXPECT_EQ(LeerBytes(kInforme), primero);
  auto* banco = dynamic_cast<Banco*>(ventana_->BaseLocal()->ObtenerBanco());
  ASSERT_NE(banco, nullptr);
  EXPECT_EQ(banco->BuscarUnidadDeObraPorCodigo(PtString("U1")), nullptr);
  EXPECT_EQ(Textos(), std::vector<std::wstring>{});
}

// The next run and the window's closing throw it away unwritten; while someone else (a viewer)
// holds it, it is closed as usual instead, written whole.
TEST_F(ValidarFiebdcTest, TheWorkingDatabaseIsMadeByEachRunAndRemovedWithTheWindow) {
  Validar(kCabecera);
  ASSERT_NE(ventana_->BaseLocal(), nullptr);
  EXPECT_NE(ventana_->BaseLocal()->ObtenerObra(), nullptr);
  EXPECT_TRUE(std::filesystem::is_directory("RUROROVE"));
  const int escrituras = pt::testing::ScratchWrites();
  {
    BaseGBD visor(*ventana_->BaseLocal());
    ASSERT_EQ(visor.ObtenerBase(), ventana_->BaseLocal()->ObtenerBase());
    EXPECT_EQ(Validar(kCabecera), "");
    EXPECT_GT(pt::testing::ScratchWrites(), escrituras);
  }
  EXPECT_EQ(Textos(), std::vector<std::wstring>{L"No se han encontrado errores"});
  const int sinVisor = pt::testing::ScratchWrites();
  Validar("~Z|x|\n");
  EXPECT_EQ(pt::testing::ScratchWrites(), sinVisor);
  EXPECT_TRUE(std::filesystem::is_directory("RUROROVE"));
  EXPECT_TRUE(std::filesystem::exists(kInforme));
  ventana_.reset();
  EXPECT_EQ(pt::testing::ScratchWrites(), sinVisor);
  EXPECT_FALSE(std::filesystem::exists("RUROROVE"));
  EXPECT_FALSE(std::filesystem::exists(kInforme));
  // A database left by an earlier process is removed when the window is built.
  {
    ObraGBD gestor("LOCAL");
    gestor.Crear("", "RUROROVE", "LOCAL");
    gestor.Cerrar();
  }
  ASSERT_TRUE(std::filesystem::is_directory("RUROROVE"));
  ventana_ = std::make_unique<ValidarFiebdc>();
  EXPECT_FALSE(std::filesystem::exists("RUROROVE"));
  EXPECT_EQ(LeerBytes(kInforme), "");
}

// A run killed while its working database was being made leaves the temporaries of that making
// (named as the database layer names them) and maybe no database. The next window removes all of
// it, and the folder a later run makes goes with that run; a file the databases do not own keeps
// the folder and is left as it is.
TEST_F(ValidarFiebdcTest, WhatAKilledRunLeftOfItsWorkingDatabaseGoesWithTheNextRun) {
  namespace fs = std::filesystem;
  const auto escribir = [](const std::string& ruta) { EscribirBytes(ruta, "SQLite format 3"); };
  struct Caso {
    const char* nombre;
    bool base;   // the main database was made whole before the kill
    bool ajeno;  // the folder also holds a file of the user's
    std::vector<std::string> restos;
  };
  const Caso casos[] = {
      {"killed making the main database",
       false,
       false,
       {"RUROROVE/objects.dat.copy-0a1b2c3d", "RUROROVE/objects.dat.copy-0a1b2c3d-journal"}},
      {"killed making the second base",
       true,
       false,
       {"RUROROVE/mmnts/objects.dat.copy-ffffffff", "RUROROVE/mmnts/objects.dat.copy-ffffffff-wal",
        "RUROROVE/mmnts/objects.dat.copy-ffffffff-shm"}},
      {"two killed runs",
       false,
       false,
       {"RUROROVE/objects.dat.copy-00000001", "RUROROVE/objects.dat.copy-9ABCDEF0", "RUROROVE/titulo.txt",
        "RUROROVE/mmnts/objects.dat.copy-12345678-journal"}},
      {"a file of the user's beside them", false, true, {"RUROROVE/objects.dat.copy-0a1b2c3d"}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    ventana_.reset();
    fs::remove_all("RUROROVE");
    if (caso.base) {
      ObraGBD gestor("LOCAL");
      gestor.Crear("", "RUROROVE", "LOCAL");
      gestor.Cerrar();
      fs::remove("RUROROVE/mmnts/objects.dat");
    }
    fs::create_directories("RUROROVE/mmnts");
    for (const std::string& resto : caso.restos) escribir(resto);
    // Not the layer's own names: never taken for its temporaries.
    const std::vector<std::string> ajenos = {"RUROROVE/notas.txt", "RUROROVE/objects.dat.copy-notahex0",
                                             "RUROROVE/objects.dat.copy-0a1b2c3"};
    if (caso.ajeno)
      for (const std::string& a : ajenos) escribir(a);

    ventana_ = std::make_unique<ValidarFiebdc>();
    if (caso.ajeno) {
      for (const std::string& resto : caso.restos) EXPECT_FALSE(fs::exists(resto)) << resto;
      for (const std::string& a : ajenos) EXPECT_TRUE(fs::exists(a)) << a;
      for (const std::string& a : ajenos) fs::remove(a);
    } else {
      EXPECT_FALSE(fs::exists("RUROROVE"));
      // Left again, now beside a run's own databases: the window's end takes them with it.
      Validar(kCabecera);
      ASSERT_TRUE(fs::is_directory("RUROROVE/mmnts"));
      for (const std::string& resto : caso.restos) escribir(resto);
    }
    ventana_.reset();
    EXPECT_FALSE(fs::exists("RUROROVE"));
  }
  ventana_ = std::make_unique<ValidarFiebdc>();
}

// The real budget file: confirmed as shown, every pass read; its report is checked with the records.
// A second run over the first one's working database gives the same report.
TEST_F(ValidarFiebdcTest, TheRealBudgetFileRunsToTheEnd) {
  ventana_->ValidarFichero(KALVIO_SOURCE_DIR "/tests/data/budget-2016-large.bc3");
  const std::string informe = LeerBytes(kInforme);
  ventana_->ValidarFichero(KALVIO_SOURCE_DIR "/tests/data/budget-2016-large.bc3");
  EXPECT_EQ(LeerBytes(kInforme), informe);
  ASSERT_EQ(mostradas_.size(), 2U);
  EXPECT_EQ(mostradas_[0].version, 2016);
  EXPECT_EQ(mostradas_[0].tipoInformacion, 10000);
  EXPECT_EQ(ventana_->ProgramaEmisor(), "menfis 10.1.32");
  EXPECT_EQ(ventana_->Cabecera().juegoCaracteres, "ANSI");
  EXPECT_TRUE(Textos().empty());
  EXPECT_EQ(visores_, (std::vector<std::string>{"fiebdc.err", "fiebdc.err"}));
}

TEST_F(ValidarFiebdcTest, LookupsOfTheRecordChecks) {
  ventana_->AbrirBaseLocal(true);
  EXPECT_FALSE(ventana_->EsBancoDeDatos());
  Porcentaje* gg = ventana_->BuscarPorcentaje("%GG");  // held by the caller
  ASSERT_NE(gg, nullptr);
  gg->Forget();
  EXPECT_EQ(ventana_->BuscarPorcentaje("GG"), nullptr);
  EXPECT_EQ(ventana_->BuscarPorcentaje("%NO"), nullptr);
  EXPECT_EQ(ventana_->BuscarUnidad("U1"), nullptr);
  EXPECT_EQ(ventana_->BuscarCapituloPresupuesto("C1"), nullptr);
  EXPECT_EQ(ventana_->CapituloRaiz(), nullptr);

  ListaConceptosFiebdc& conceptos = ventana_->Conceptos();
  for (const char* codigo : {"CI", "%GG", "C1", "u1"})
    conceptos.Anadir(ConceptoFiebdc(codigo, "", "", "0", 10009));
  struct Caso {
    const char* codigo;
    std::vector<std::string> errores;
  };
  const Caso casos[] = {
      {"%CI", {}},
      {"CI", {}},
      {"GG", {}},
      {"C1#", {}},
      {"C1##", {}},
      {"u1", {}},
      {"U1", {"El concepto no existe."}},
      {"", {"Codigo vacio."}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.codigo);
    ventana_->ErroresRegistro().Vaciar();
    ventana_->ComprobarConcepto(caso.codigo);
    std::vector<std::string> errores;
    for (int i = 0; i < ventana_->ErroresRegistro().Numero(); ++i)
      errores.push_back(ventana_->ErroresRegistro()[i]);
    EXPECT_EQ(errores, caso.errores);
  }
  EXPECT_EQ(ventana_->IndiceConcepto("u1"), 3);
  EXPECT_EQ(ventana_->IndiceConcepto("U1"), 2147483647);
}

// Every record form, whole and spoilt (a number made a letter, a code nobody defines, a "1" made a
// "9", its last field cut short), in the middle of the file and at its end: the passes that read a
// record again never repeat a block of it. Only a letter without a check is refused at every pass.
TEST_F(ValidarFiebdcTest, NoPassRepeatsABlockOfARecord) {
  using formas_registro::Base;
  using formas_registro::kRegistros;
  const std::pair<char, char> cambios[] = {{'1', 'x'}, {'E', 'Z'}, {'2', '9'}, {'U', 'Q'}};
  std::vector<std::string> variantes;
  for (const std::string registro : kRegistros) {
    variantes.push_back(registro);
    for (const auto& [de, a] : cambios) {
      std::string cambiado = registro;
      std::replace(cambiado.begin(), cambiado.end(), de, a);
      variantes.push_back(cambiado);
    }
    if (registro.size() > 6) variantes.push_back(registro.substr(0, registro.size() - 3) + "|");
  }
  for (const std::string& variante : variantes) {
    for (const char* despues : {"\r\n~C|Y|u|ye|1|010116|0|\r\n", "\r\n"}) {
      SCOPED_TRACE(variante + (despues[2] == 0 ? " last" : " before another record"));
      const std::string informe = Validar(Base("\r\n") + variante + despues);
      auto bloques = Bloques(informe);
      std::erase_if(
          bloques, [](const auto& b) { return b.second == std::vector<std::string>{"Registro no valido."}; });
      std::sort(bloques.begin(), bloques.end());
      EXPECT_EQ(std::adjacent_find(bloques.begin(), bloques.end()), bloques.end()) << informe;
    }
  }
}

}  // namespace
