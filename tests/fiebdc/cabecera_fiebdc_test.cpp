/*
 * These tests check how the FIEBDC "~V" header record is checked. The fixture writes text to a
 * file in a temporary directory and opens it with LectorFiebdc. It walks the records as pass 0
 * does, hands each "~V" to CabeceraFiebdc::ComprobarRegistroV, and gathers the errors reported,
 * the reader's ANSI flag and the field the check left unread. The cases cover how the version text
 * gives a year, how that year sets how many fields are read, the character-set switch, the
 * information type, a repeated header, resetting the header, and a real budget file.
 */
#include "fiebdc/cabecera_fiebdc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/toolkit/event.h"
#include "tests/fiebdc/lector_prueba.h"
#include "tests/support/directorio_temporal.h"

namespace {

const char* const kSinVersion = "No se especifica la versi\xF3n del formato.";  // versión
const char* const kVersionIncorrecta = "Versi\xF3n del formato incorrecta.";    // Versión
// The literal is split after "\xE1" because the next letter, "c", is a hex digit and would
// otherwise be read as part of the escape.
const char* const kJuegoIncorrecto =
    "Juego de Car\xE1"
    "cteres incorrecto.";  // Carácteres

// Holds what one run over a file leaves behind; every field is rewritten at each "~V", so with
// several headers the last one wins.
struct Comprobado {
  CabeceraFiebdc cabecera;
  std::vector<std::string> errores;
  bool ansi = false;
  std::string siguiente;  // the field the check left unread
};

class CabeceraFiebdcTest : public ::testing::Test {
 protected:
  // Drops queued events so none left over from another test reaches the reader.
  void SetUp() override { zafEventManager->Clear(); }

  // Checks every ~V record of the text, in order, as the run's pass 0 does, on one header.
  Comprobado Comprobar(const std::string& texto, bool ansi = true) {
    EscribirTexto("f.bc3", texto);
    return ComprobarFichero("f.bc3", ansi);
  }
  // Rebobinar followed by one LeerCaracter loads the first character, so BuscarInicioRegistro
  // starts its search from it.
  Comprobado ComprobarFichero(const std::string& nombre, bool ansi) {
    Comprobado resultado;
    ListaAcotada<std::string> errores;
    LectorFiebdc lector(ansi);
    lector.PonerListaErrores(&errores);
    lector.Abrir(nombre, 4);
    lector.Rebobinar();
    lector.LeerCaracter();
    while (BuscarInicioRegistro(lector)) {
      const char letra = lector.LeerCaracter();
      // Reads the rest of the code field, so the header check starts at its first data field.
      lector.LeerCampo("|", RecorteAmbos);
      if (letra != 'V') continue;
      // The reader's list is emptied for each header, but its entries are appended to
      // resultado.errores, so errors from every header accumulate.
      errores.Vaciar();
      resultado.cabecera.ComprobarRegistroV(lector, errores);
      for (int i = 0; i < errores.Numero(); ++i) resultado.errores.push_back(errores[i]);
      resultado.ansi = lector.EsAnsi();
      // Reads the next field under whatever ANSI flag the header just set.
      resultado.siguiente = lector.LeerCampo("|", RecorteAmbos);
    }
    return resultado;
  }

  DirectorioTemporal directorio_;
};

TEST_F(CabeceraFiebdcTest, TheVersionTextGivesTheYear) {
  struct Caso {
    std::string version;
    int ano;
    std::vector<std::string> errores;
  } casos[] = {
      {"FIEBDC-3/2016", 2016, {}},
      {"FIEBDC-3/98", 1998, {}},
      {"FIEBDC-3/95", 1995, {}},
      {"FIEBDC-3/1995", 1995, {}},
      {"FIEBDC-3/2002", 2002, {}},
      {"FIEBDC-3/2004", 2004, {}},
      {"FIEBDC-3/2007", 2007, {}},
      {"FIEBDC-3/2012", 2012, {}},
      {"FIEBDC-3/2020", 2020, {}},
      {"FIEBDC-3/2020 v2", 2021, {}},
      {"FIEBDC-3/2016 98", 1998, {}},  // the first of the list found anywhere
      {"FIEBDC-3/2020 V2", 2020, {}},  // case counts
      {"FIEBDC-3/2021", 0, {kVersionIncorrecta}},
      {"  FIEBDC-3/2016  ", 2016, {}},
      {"", 0, {kSinVersion}},
      {"FIEBDC-3/2016\\16012016", 2016, {}},  // the date is a sub-field of its own
      {"FIEBDC-3\\2016", 0, {kVersionIncorrecta}},
  };
  for (const Caso& caso : casos) {
    const Comprobado r = Comprobar("~V|Propietario|" + caso.version + "|Programa|Cabecera|ANSI|\r\n~C|A|");
    EXPECT_EQ(r.cabecera.version, caso.ano) << caso.version;
    EXPECT_EQ(r.errores, caso.errores) << caso.version;
    EXPECT_EQ(r.cabecera.propietario, "Propietario") << caso.version;
    EXPECT_EQ(r.cabecera.programaEmisor, "Programa") << caso.version;
    EXPECT_EQ(r.cabecera.juegoCaracteres, "ANSI") << caso.version;
    // The version is cut at the first backslash, the sub-field separator, so the function alone
    // agrees with the record check; for example, "FIEBDC-3/2016\\16012016" is cut to
    // "FIEBDC-3/2016", giving 2016.
    EXPECT_EQ(AnoVersionFormato(caso.version.substr(0, caso.version.find('\\'))), caso.ano) << caso.version;
  }
}

TEST_F(CabeceraFiebdcTest, TheYearDecidesHowManyFieldsTheHeaderHas) {
  struct Caso {
    const char* texto;
    const char* siguiente;
    int tipo;
  } casos[] = {
      {"~V|P|FIEBDC-3/98|E|C|ANSI|comentario|", "comentario", 0},
      {"~V|P|FIEBDC-3/2002|E|C|ANSI|comentario|", "comentario", 0},
      {"~V|P|FIEBDC-3/2004|E|C|ANSI|comentario|2|", "2", 0},
      {"~V|P|FIEBDC-3/2007|E|C|ANSI|comentario|2|1|010116|base|", "base", 10000},
      {"~V|P|FIEBDC-3/2012|E|C|ANSI|comentario|2|1|010116|base|resto|", "resto", 10000},
      {"~V|P|FIEBDC-3/2016|E|C|ANSI|comentario|2|1|010116|base|resto|", "resto", 10000},
      {"~V|P|FIEBDC-3/2021|E|C|ANSI|comentario|2|", "comentario", 0},  // no year: nothing after the set
      {"~V|P|FIEBDC-3/2016|E|Cabecera\\R1\\R2\\|ANSI|c|2||||resto|", "resto", 10000},
      {"~V|P|FIEBDC-3/2016|E|\\\\\\\\|ANSI|c|2||||resto|", "resto", 10000},
  };
  for (const Caso& caso : casos) {
    const Comprobado r = Comprobar(caso.texto);
    EXPECT_EQ(r.siguiente, caso.siguiente) << caso.texto;
    EXPECT_EQ(r.cabecera.tipoInformacion, caso.tipo) << caso.texto;
    EXPECT_EQ(r.cabecera.juegoCaracteres, "ANSI") << caso.texto;
  }
}

TEST_F(CabeceraFiebdcTest, AShortHeaderReadsItsMissingFieldsEmptyAndLeavesTheNextRecord) {
  const Comprobado r = Comprobar("~V|P|FIEBDC-3/2016|\r\n~C|A|");
  EXPECT_EQ(r.cabecera.version, 2016);
  EXPECT_EQ(r.cabecera.programaEmisor, "");
  EXPECT_EQ(r.cabecera.juegoCaracteres, "");
  // The check gets no set field here and reads it as empty, which turns ANSI off.
  EXPECT_FALSE(r.ansi);  // an empty set is a DOS one
  EXPECT_TRUE(r.errores.empty());
  EXPECT_EQ(r.siguiente, "");

  // A header with no fields reports a missing version and leaves the year at 0.
  const Comprobado vacia = Comprobar("~V|");
  EXPECT_EQ(vacia.errores, std::vector<std::string>{kSinVersion});
  EXPECT_EQ(vacia.cabecera.version, 0);
}

TEST_F(CabeceraFiebdcTest, TheCharacterSetSwitchesTheConversionOfWhatIsReadAfterIt) {
  struct Caso {
    std::string juego;
    bool ansiAntes;
    bool ansiDespues;
    std::vector<std::string> errores;
  } casos[] = {
      {"ANSI", false, true, {}},
      {"850", true, false, {}},
      {"437", true, false, {}},
      {"", true, false, {}},
      {"ansi", true, true, {kJuegoIncorrecto}},
      {"ansi", false, false, {kJuegoIncorrecto}},
      {"1252", true, true, {kJuegoIncorrecto}},
  };
  for (const Caso& caso : casos) {
    // "\xA4" is split from "a", which is also a hex digit. Under DOS 850 this byte reads as
    // "\xF1", and under ANSI it is kept as it is.
    const Comprobado r = Comprobar(
        "~V|Espa\xA4"
        "a|FIEBDC-3/2002|E|C|" +
            caso.juego +
            "|Espa\xA4"
            "a|",
        caso.ansiAntes);
    EXPECT_EQ(r.ansi, caso.ansiDespues) << caso.juego;
    EXPECT_EQ(r.errores, caso.errores) << caso.juego;
    EXPECT_EQ(r.cabecera.juegoCaracteres, caso.juego) << caso.juego;
    // The owner is read under the flag in force before the header, the rest under the new one.
    EXPECT_EQ(r.cabecera.propietario, caso.ansiAntes ? "Espa\xA4"
                                                       "a"
                                                     : "Espa\xF1"
                                                       "a")
        << caso.juego;
    EXPECT_EQ(r.siguiente, caso.ansiDespues ? "Espa\xA4"
                                              "a"
                                            : "Espa\xF1"
                                              "a")
        << caso.juego;
  }
}

TEST_F(CabeceraFiebdcTest, TheInformationTypeGivesTypeAndSubtype) {
  struct Caso {
    std::string tipo;
    int tipoInformacion;
    int subtipo;
    std::vector<std::string> errores;
  } casos[] = {
      {"1", 10001, 10001, {}},
      {"2", 10000, 10000, {}},
      {"3", 10000, 10010, {}},
      {"4", 10001, 10001, {}},
      {" 3 ", 10000, 10010, {}},
      {"", 0, 0, {}},
      {"5", 0, 0, {"Tipo de Informacion incorrecto 5"}},
      {"PRESUPUESTO", 0, 0, {"Tipo de Informacion incorrecto PRESUPUESTO"}},
  };
  for (const Caso& caso : casos) {
    // The empty field before the type is the comment.
    const Comprobado r = Comprobar("~V|P|FIEBDC-3/2016|E|C|ANSI||" + caso.tipo + "||||");
    EXPECT_EQ(r.cabecera.tipoInformacion, caso.tipoInformacion) << caso.tipo;
    EXPECT_EQ(r.cabecera.subtipoInformacion, caso.subtipo) << caso.tipo;
    EXPECT_EQ(r.errores, caso.errores) << caso.tipo;
  }
}

TEST_F(CabeceraFiebdcTest, ASecondHeaderIsCheckedLikeTheFirstAndOverwritesIt) {
  const Comprobado r = Comprobar(
      "~V|Uno|FIEBDC-3/2016|E1|C|ANSI||3||||\r\n"
      "~V|Dos|FIEBDC-3/2020|E2|C|ANSI||7||||\r\n");
  EXPECT_EQ(r.cabecera.propietario, "Dos");
  EXPECT_EQ(r.cabecera.programaEmisor, "E2");
  EXPECT_EQ(r.cabecera.version, 2020);
  EXPECT_EQ(r.cabecera.tipoInformacion, 10000);  // kept from the first
  EXPECT_EQ(r.cabecera.subtipoInformacion, 10000);
  // The first header's type "3" is valid, so the only error comes from the "7" of the second.
  EXPECT_EQ(r.errores, std::vector<std::string>{"Tipo de Informacion incorrecto 7"});

  CabeceraFiebdc cabecera = r.cabecera;
  // Reiniciar returns every field to 0 or to empty.
  cabecera.Reiniciar();
  EXPECT_EQ(cabecera.version, 0);
  EXPECT_EQ(cabecera.tipoInformacion, 0);
  EXPECT_EQ(cabecera.subtipoInformacion, 0);
  EXPECT_EQ(cabecera.propietario, "");
  EXPECT_EQ(cabecera.programaEmisor, "");
  EXPECT_EQ(cabecera.juegoCaracteres, "");
}

TEST_F(CabeceraFiebdcTest, TheRealBudgetFilesHeader) {
  // A reader built as the validator window builds it, with the ANSI flag set.
  const Comprobado r = ComprobarFichero(KALVIO_SOURCE_DIR "/tests/data/budget-2016-large.bc3", true);
  EXPECT_TRUE(r.errores.empty());
  EXPECT_EQ(r.cabecera.version, 2016);
  EXPECT_EQ(r.cabecera.propietario, "");
  EXPECT_EQ(r.cabecera.programaEmisor, "menfis 10.1.32");
  EXPECT_EQ(r.cabecera.juegoCaracteres, "ANSI");
  EXPECT_TRUE(r.ansi);
  EXPECT_EQ(r.cabecera.tipoInformacion, 10000);
  EXPECT_EQ(r.cabecera.subtipoInformacion, 10000);
}

}  // namespace
