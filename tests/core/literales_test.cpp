/*
 * Tests the literal tables. CargarLiterales picks a table from language and country, and
 * BuscarLiteral looks a key up there or in the Spanish table, recording one notice when neither
 * has it. Helpers translate listing names, menu entries and pairs of texts. After each test the
 * fixture empties and reloads the Spanish tables, so one test's language does not carry into the
 * next. The last test scans the program's sources for keys and checks that each of the four tables
 * has a non-empty text for every one.
 */
#include "core/literales.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/monedas.h"
#include "core/tablas_literales.h"
#include "platform/toolkit/i18n.h"
#include "tests/core/avisos_prueba.h"
#include "tests/support/directorio_temporal.h"

namespace {

class LiteralesTest : public ::testing::Test {
 protected:
  // Runs even when a test fails, restoring the Spanish tables that other tests expect.
  void TearDown() override {
    VaciarLiterales();
    ZafI18nSet("es", "ES");
    CargarLiterales("es", "ES");
  }
  static std::vector<Aviso>& Avisos() { return AvisosPrueba::Lista(); }
  DirectorioTemporal dir_;
  // Records notices for as long as the fixture lives, so tests can count them.
  AvisosPrueba avisos_;
};

TEST_F(LiteralesTest, RunningLanguageAndExplicitCodes) {
  struct Caso {
    const char* idioma;
    const char* pais;
    const char* codigo;
    const char* clave;
    const char* esperado;
  };
  // An empty code searches the loaded table, while an explicit code searches that language's table
  // whatever is loaded.
  const Caso casos[] = {
      {"en", "GB", "", "L_GENERAL_1", "Warning"},
      {"en", "GB", "es", "L_GENERAL_1", "Aviso"},
      {"es", "ES", "", "L_GENERAL_1", "Aviso"},
      {"es", "ES", "en", "L_GENERAL_1", "Warning"},
      {"pt", "BR", "", "L_GENERAL_1", "Aviso"},
      {"pt", "BR", "en", "L_GENERAL_1", "Warning"},
      {"fr", "ES", "", "L_GENERAL_1", "Aviso"},
      // Mexican Spanish for Mexico unless the language is English or Portuguese.
      {"fr", "MX", "", "CENTIMO", "centavo"},
      {"es", "MX", "", "CENTIMO", "centavo"},
      {"es", "ES", "", "CENTIMO", "c\xE9ntimo"},  // céntimo
      {"en", "MX", "", "CENTIMO", "cent"},
      // A key only in the Spanish table is found in every language.
      {"en", "GB", "", "L_PRUEBA_1", "S\xF3lo en espa\xF1ol"},  // Sólo en español
      {"pt", "PT", "", "L_PRUEBA_1", "S\xF3lo en espa\xF1ol"},
      {"fr", "MX", "", "L_PRUEBA_1", "S\xF3lo en espa\xF1ol"},
      {"en", "GB", "pt", "L_PRUEBA_1", "S\xF3lo en espa\xF1ol"},
  };
  for (const auto& c : casos) {
    // Each case reloads its own table, so the cases do not depend on their order.
    CargarLiterales(c.idioma, c.pais);
    EXPECT_EQ(BuscarLiteral(c.clave, c.codigo), c.esperado) << c.idioma << " " << c.pais << " " << c.clave;
  }
  CargarLiterales("en", "GB");
  EXPECT_EQ(BuscarLiteralAncho("L_DIAESTIN_1", "es"), L"Interrupci\u00F3n del proceso.");
  EXPECT_TRUE(Avisos().empty());
}

TEST_F(LiteralesTest, LoadsTheToolkitsLanguageAndCountry) {
  ZafI18nSet("en", "US");
  EXPECT_EQ(IdiomaInterfaz(), "en");
  EXPECT_EQ(PaisInterfaz(), "US");
  // With no arguments, CargarLiterales takes the language and country set in the toolkit.
  CargarLiterales();
  EXPECT_EQ(BuscarLiteral("L_GENERAL_1"), "Warning");
  EXPECT_EQ(IdiomaLiterales(), "en");
  ZafI18nSet("es", "MX");
  CargarLiterales();
  EXPECT_EQ(BuscarLiteral("CENTIMO"), "centavo");
  EXPECT_EQ(BuscarLiteral("L_GENERAL_1"), "Aviso");
}

TEST_F(LiteralesTest, MissingKeysYieldEmptyTextAndOneNoticeEach) {
  CargarLiterales("en", "GB");
  // An empty key gives empty text without a notice.
  EXPECT_EQ(BuscarLiteral(""), "");
  EXPECT_TRUE(Avisos().empty());
  EXPECT_EQ(BuscarLiteral("INICIO_LECTORES"), "");
  EXPECT_EQ(BuscarLiteral("L_NOEXISTE_1"), "");
  // Each missing key gives exactly one notice, titled Error and naming the key.
  ASSERT_EQ(Avisos().size(), 2u);
  EXPECT_EQ(Avisos()[0].texto, L"Error buscando literal INICIO_LECTORES");
  EXPECT_EQ(Avisos()[0].titulo, L"Error");
  EXPECT_EQ(Avisos()[1].texto, L"Error buscando literal L_NOEXISTE_1");
  // A notice is shown, never written to the error log.
  EXPECT_FALSE(std::filesystem::exists("error.err"));
}

TEST_F(LiteralesTest, ListingNamesTranslateBothWays) {
  CargarLiterales("en", "GB");
  // Maps an English listing name back to its key, and returns unknown or empty names unchanged.
  EXPECT_EQ(BuscarClaveLector("CODE"), "CODIGO");
  EXPECT_EQ(BuscarClaveLector("UNKNOWN NAME"), "UNKNOWN NAME");
  EXPECT_EQ(BuscarClaveLector(""), "");
  EXPECT_EQ(BuscarLiteral("CODIGO"), "CODE");
  // The parts joined by underscores are translated and the text from the space on is kept, so
  // "TITULO_ 12" becomes "TITLE_ 12".
  EXPECT_EQ(TraducirNombreCompuesto("CODIGO_DESCRIPCION 2"), "CODE_DESCRIPTION 2");
  EXPECT_EQ(TraducirNombreCompuesto("TITULO_ 12"), "TITLE_ 12");
  CargarLiterales("es", "ES");
  // In Spanish, and in a language without a table of its own, names come back unchanged.
  EXPECT_EQ(TraducirNombreCompuesto("CODIGO_DESCRIPCION 2"), "CODIGO_DESCRIPCION 2");
  EXPECT_EQ(BuscarClaveLector("CODIGO"), "CODIGO");
  CargarLiterales("fr", "MX");
  EXPECT_EQ(TraducirNombreCompuesto("CODIGO_DESCRIPCION 2"), "CODIGO_DESCRIPCION 2");
  EXPECT_TRUE(Avisos().empty());
}

TEST_F(LiteralesTest, WholeNamesAreLookedUpWithoutCuttingTheirDigits) {
  CargarLiterales("en", "GB");
  // The name is looked up whole, without splitting its digits off as a counter, so the notice
  // names EXPLANADA1.
  TraducirNombreCompuesto("EXPLANADA1");
  ASSERT_EQ(Avisos().size(), 1u);
  EXPECT_EQ(Avisos()[0].texto, L"Error buscando literal EXPLANADA1");
}

TEST_F(LiteralesTest, MenuEntriesAndTextRecords) {
  CargarLiterales("en", "GB");
  // A menu entry gives its label with the shortcut after a tab, its key, its position and its help
  // text.
  ObjetoInterfaz cerrar = BuscarObjetoInterfaz("M_GENERAL_1");
  EXPECT_STREQ(cerrar.texto, L"Close\tAlt-C");
  EXPECT_EQ(cerrar.tecla, L'C');
  EXPECT_EQ(cerrar.posicion, 0);
  EXPECT_STREQ(cerrar.ayuda, L"Closes the window");
  EXPECT_EQ(MapaObjetosInterfaz().count("M_GENERAL_2"), 1u);
  CargarLiterales("es", "ES");
  EXPECT_STREQ(BuscarObjetoInterfaz("M_GENERAL_1").texto, L"Cerrar\tAlt-C");
  EXPECT_TRUE(Avisos().empty());

  // A missing entry comes back with null text and a zero key, and records one notice.
  const ObjetoInterfaz nada = BuscarObjetoInterfaz("M_NADA_1");
  EXPECT_EQ(nada.texto, nullptr);
  EXPECT_EQ(nada.tecla, 0);
  ASSERT_EQ(Avisos().size(), 1u);
  EXPECT_EQ(Avisos()[0].texto, L"Error buscando ObjetoInterfaz M_NADA_1");

  VaciarLiterales();
  EXPECT_TRUE(MapaObjetosInterfaz().empty());
  EXPECT_TRUE(MapaLiterales().empty());

  CargarLiterales("en", "GB");
  // A key that is found becomes its text, and a missing one is kept as the key itself.
  const TextosRegistro traducido = TraducirTextos({"L_GENERAL_1", "L_NADA_9"});
  EXPECT_EQ(traducido.primero, "Warning");
  EXPECT_EQ(traducido.segundo, "L_NADA_9");
}

// Every key that the program's code names has its text in each of the four tables.
TEST_F(LiteralesTest, EveryKeyTheCodeUsesHasItsTextInEveryLanguage) {
  std::set<std::string> claves;
  // Matches quoted keys made of L_ or M_, one to eight capitals or digits, an underscore and a
  // number.
  const std::regex clave("\"([LM]_[A-Z0-9]{1,8}_[0-9]+)\"");
  for (const char* carpeta : {"core", "calculator", "persistence", "bank", "works", "specs", "plan", "fiebdc",
                              "validator", "mdt"}) {
    const std::filesystem::path raiz = std::filesystem::path(KALVIO_SOURCE_DIR) / carpeta;
    // Folders absent from this source tree are skipped.
    if (!std::filesystem::exists(raiz)) continue;
    for (const auto& e : std::filesystem::recursive_directory_iterator(raiz)) {
      const auto ext = e.path().extension();
      if (ext != ".cpp" && ext != ".h") continue;
      std::ifstream in(e.path());
      std::stringstream texto;
      texto << in.rdbuf();
      const std::string s = texto.str();
      for (std::sregex_iterator it(s.begin(), s.end(), clave), fin; it != fin; ++it) claves.insert((*it)[1]);
    }
  }
  // Currency keys come from the table's columns and not from quoted code, so they are added by
  // hand.
  for (const FilaMoneda& fila : TablaMonedas)
    for (const char* k : {fila.codigo, fila.centesima, fila.milesima, fila.millonesima}) claves.insert(k);
  claves.erase("M_GENERAL_1");  // menu entries live in the interface tables
  claves.erase("M_GENERAL_2");
  // Requires the scan to find a real set of keys, so the check below cannot pass on an almost
  // empty set.
  ASSERT_GT(claves.size(), 40u);
  const struct {
    const char* nombre;
    const FilaLiteral* tabla;
  } tablas[] = {{"es", LiteralesEspanol},
                {"en", LiteralesIngles},
                {"pt", LiteralesPortugues},
                {"mx", LiteralesMexicano}};
  for (const auto& t : tablas) {
    for (const std::string& k : claves) {
      bool hallada = false;
      // Each table ends at a row with a null key, and a key counts as found only when its text is
      // non-empty.
      for (const FilaLiteral* f = t.tabla; f->clave && !hallada; ++f) hallada = k == f->clave && *f->texto;
      EXPECT_TRUE(hallada) << k << " has no text in " << t.nombre;
    }
  }
}

}  // namespace
