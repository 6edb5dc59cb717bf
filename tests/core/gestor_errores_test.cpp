/*
 * Tests the error manager. A main manager made by CrearGestorErroresPrincipal writes dated entries
 * to error.err in the working directory, and default-built managers write to that same file. The
 * main manager installs its own ZafErrorSystem and terminate handler, and the saved ones come back
 * once it is gone. The fixture fixes the language, the literal tables and the local clock, so
 * entries can be compared byte for byte with a golden file or matched by a regex. Notices go to a
 * recorded message box and not to the log, while a missing literal or an uncaught exception ends
 * the process with code 1 after logging.
 */
#include "core/gestor_errores.h"

#include <gtest/gtest.h>

#include <exception>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/excepciones.h"
#include "core/literales.h"
#include "platform/toolkit/error_system.h"
#include "platform/toolkit/i18n.h"
#include "tests/core/avisos_prueba.h"
#include "tests/support/directorio_temporal.h"

namespace {

// Replaces the local clock so every entry carries the same stamp; as std::tm requires, tm_year
// counts from 1900 and tm_mon from zero.
std::tm RelojFijo() {
  std::tm t{};
  t.tm_year = 2024 - 1900;
  t.tm_mon = 2;
  t.tm_mday = 5;
  t.tm_hour = 7;
  t.tm_min = 8;
  t.tm_sec = 9;
  return t;
}

std::string Leer(const std::filesystem::path& ruta) {
  std::ifstream in(ruta, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class GestorErroresTest : public ::testing::Test {
 protected:
  // The language is set before the literal tables load, so entries use the Spanish texts, and the
  // clock hook is in place before any manager writes.
  void SetUp() override {
    ZafI18nSet("es", "ES");
    CargarLiterales("es", "ES");
    zafLocalTimeSource = &RelojFijo;
  }
  // Clears the clock hook so later tests see the real time again.
  void TearDown() override { zafLocalTimeSource = nullptr; }
  // Temporary directory the tests treat as the working directory; error.err is created inside it.
  DirectorioTemporal dir_;
};

TEST_F(GestorErroresTest, EntriesMatchTheGoldenLog) {
  const auto principal = CrearGestorErroresPrincipal();
  // The main log is error.err in the working directory, which here is the temporary one.
  EXPECT_EQ(principal->Ruta(), (dir_.Ruta() / "error.err").string());
  principal->EscribirExcepcion(error_fichero_apertura("a\xF1o.bc3"));  // año
  // Default-built, this manager is not the main one but writes to the main manager's file, so both
  // entries land in the same error.err.
  const GestorErrores secundario;
  secundario.Escribir("primera l\xEDnea\r\nsegunda");  // línea
  // The second text holds a CR LF, and the golden file fixes how that break and the non-ASCII
  // characters are written.
  EXPECT_EQ(Leer("error.err"), Leer(KALVIO_SOURCE_DIR "/tests/core/golden/error.err"));
}

TEST_F(GestorErroresTest, LocatedEntriesNameTheModuleAndLine) {
  const auto principal = CrearGestorErroresPrincipal();
  principal->EscribirExcepcionLocalizada(std::runtime_error("fallo"));
  principal->EscribirExcepcionNoEsperada();
  // Line numbers change with the source, so the regex accepts any digits, but the stamp, the
  // module name and the closing banner must match exactly.
  const std::regex forma(
      "######## ERROR ########\n05/03/2024 07:08:09\n\nfallo\n05/03/2024 07:08:09\nLinea: [0-9]+\nFichero: "
      "GESTERRO\n"
      "######## ###### ########\n\n\n"
      "######## ERROR ########\n05/03/2024 07:08:09\n\nExcepci\xC3\xB3n no esperada\n\n05/03/2024 07:08:09\n"
      "Linea: [0-9]+\nFichero: GESTERRO\n######## ###### ########\n\n\n");
  EXPECT_TRUE(std::regex_match(Leer("error.err"), forma)) << Leer("error.err");
}

TEST_F(GestorErroresTest, ManagersShareTheMainFileAndTheLastPutsTheHandlersBack) {
  // Saves the handlers in force before any main manager exists, to check later that they come
  // back.
  ZafErrorSystem* original = zafErrorSystem;
  const std::terminate_handler manejadorOriginal = std::get_terminate();
  EXPECT_FALSE(HayGestorErroresPrincipal());
  {
    auto primero = CrearGestorErroresPrincipal();
    ZafErrorSystem* propio = zafErrorSystem;
    EXPECT_NE(propio, original);
    EXPECT_EQ(std::get_terminate(), &ManejarExcepcionNoEsperada);
    {
      const GestorErrores segundo("otro.err");  // not the main one: the handlers stay
      // Default-built, so it must report the same path as the main manager.
      const GestorErrores secundario;
      EXPECT_EQ(secundario.Ruta(), primero->Ruta());
      EXPECT_EQ(zafErrorSystem, propio);
    }
    // Destroying the non-main managers leaves the main one and its handlers in place.
    EXPECT_TRUE(HayGestorErroresPrincipal());
    EXPECT_EQ(zafErrorSystem, propio);
    EXPECT_EQ(std::get_terminate(), &ManejarExcepcionNoEsperada);
  }
  // Once the only main manager is gone, both the error system and the terminate handler are back
  // to their saved values.
  EXPECT_FALSE(HayGestorErroresPrincipal());
  EXPECT_EQ(zafErrorSystem, original);
  EXPECT_EQ(std::get_terminate(), manejadorOriginal);
}

TEST_F(GestorErroresTest, AFileThatCannotBeOpenedTakesNothing) {
  // A directory with the log's name makes the open fail.
  std::filesystem::create_directory("error.err");
  const auto principal = CrearGestorErroresPrincipal();
  // Escribir reports the failed open by returning false and leaves the directory as it was.
  EXPECT_FALSE(principal->Escribir("nada"));
  EXPECT_TRUE(std::filesystem::is_directory("error.err"));
  // A name the system refuses (a component longer than it allows) is a failure, not a cut name.
  const GestorErrores largo(std::string(300, 'e') + ".err");
  EXPECT_FALSE(largo.Escribir("nada"));
  // Ruta still gives the full 304-character name joined to the directory, even though nothing
  // could be written there.
  EXPECT_EQ(largo.Ruta(), (dir_.Ruta() / (std::string(300, 'e') + ".err")).string());
}

// The log of a working directory longer than 260 characters is its own "error.err": the path is
// never cut (a cut one named a file of the parent directory).
TEST_F(GestorErroresTest, ALongWorkingDirectoryGetsItsOwnLog) {
  std::filesystem::path profundo = dir_.Ruta();
  while (profundo.string().size() < 300) profundo /= std::string(60, 'd');
  // Each step adds a 60-character component, so the loop stops only once the path has passed 300
  // characters.
  ASSERT_GE(profundo.string().size(), 300u);
  std::filesystem::create_directories(profundo);
  // The log path comes from the working directory, so the process moves into the deep directory
  // before the manager is made.
  std::filesystem::current_path(profundo);
  bool escrito = false;
  std::string ruta;
  {
    // Scoped so the manager is destroyed before the log is read.
    const auto principal = CrearGestorErroresPrincipal();
    ruta = principal->Ruta();
    escrito = principal->Escribir("largo");
  }
  // Returns to the temporary directory before the checks, which read the log by its absolute path.
  std::filesystem::current_path(dir_.Ruta());
  EXPECT_EQ(ruta, (profundo / "error.err").string());
  EXPECT_TRUE(escrito);
  EXPECT_NE(Leer(profundo / "error.err").find("\nlargo\n"), std::string::npos);
  std::vector<std::string> enPadre;
  // No regular file may appear in the parent directory, which is where a cut path would have
  // pointed.
  for (const auto& e : std::filesystem::directory_iterator(profundo.parent_path())) {
    if (e.is_regular_file()) enPadre.push_back(e.path().filename().string());
  }
  EXPECT_TRUE(enPadre.empty());
}

TEST_F(GestorErroresTest, NoticesGoToTheErrorBox) {
  AvisosPrueba avisos;
  const GestorErrores gestor;
  // Notificar shows a box titled Error with the text converted to wide characters, and creates no
  // log file.
  gestor.Notificar("Algo fall\xF3");  // falló
  ASSERT_EQ(AvisosPrueba::Lista().size(), 1u);
  EXPECT_EQ(AvisosPrueba::Lista()[0].titulo, L"Error");
  EXPECT_EQ(AvisosPrueba::Lista()[0].texto, L"Algo fall\u00F3");
  EXPECT_FALSE(std::filesystem::exists("error.err"));
}

// Without a main manager a missing text ends the program after logging why; with one the program
// goes on after a single notice.
TEST_F(GestorErroresTest, MissingTextEndsTheProgramOnlyWithoutAMainManager) {
  // EXPECT_EXIT runs the block in a child process; the missing key must end it with code 1 before
  // std::exit(0) is reached.
  EXPECT_EXIT(
      {
        BuscarLiteral("L_NOEXISTE_1");
        std::exit(0);
      },
      ::testing::ExitedWithCode(1), "");
  // The child wrote its log into the shared working directory, so the parent can read why it
  // ended.
  const std::string registro = Leer("error.err");
  EXPECT_NE(registro.find("\n\nFalta el gestor de errores principal\n"), std::string::npos) << registro;

  // Removed so the second run can prove it writes nothing.
  std::filesystem::remove("error.err");
  // Exit code 7 means exactly one notice was recorded and 8 any other count, so the parent can
  // tell the two apart.
  EXPECT_EXIT(
      {
        AvisosPrueba avisos;
        BuscarLiteral("L_NOEXISTE_1");
        std::exit(AvisosPrueba::Lista().size() == 1 ? 7 : 8);
      },
      ::testing::ExitedWithCode(7), "");
  EXPECT_FALSE(std::filesystem::exists("error.err"));
}

TEST_F(GestorErroresTest, UncaughtExceptionIsLoggedAndEndsWithCodeOne) {
  // The child calls std::terminate, and the test requires an unexpected-exception entry in the log
  // and exit code 1.
  EXPECT_EXIT(
      {
        AvisosPrueba avisos;
        std::terminate();
      },
      ::testing::ExitedWithCode(1), "");
  const std::string registro = Leer("error.err");
  EXPECT_NE(registro.find("Excepci\xC3\xB3n no esperada"), std::string::npos) << registro;
  // Calling the handler directly must also end the process with code 1.
  EXPECT_EXIT(ManejarExcepcionNoEsperada(), ::testing::ExitedWithCode(1), "");
}

}  // namespace
