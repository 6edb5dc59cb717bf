// Finding or loading a bank's parametric library: only from the folder of parametric libraries,
// the messages of a failed load, the file selector, the registry and the recorded path.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "bank/acceso_banco.h"
#include "bank/banco.h"
#include "core/fichero_configuracion.h"
#include "platform/os/files.h"
#include "platform/os/process.h"
#include "platform/os/shared_library.h"
#include "specs/sesion_parametrica.h"
#include "tests/specs/dll_prueba.h"

namespace {

// Looks up the bank's "DLLDLL$" concept and returns its parametric text when nombre is true,
// otherwise its comment; the tests store the library's file name in the first and its full path in
// the second. "(none)" is returned when no such concept exists, so the comparison fails readably
// instead of dereferencing null.
PtString RegistroDll(Banco* banco, bool nombre) {
  IteradorConceptoParametrico iterador(banco->ConceptosParametricosPorCodigo());
  // The dynamic_cast yields null for a found concept that is not parametric, which also leads to
  // "(none)".
  auto* dll = dynamic_cast<ConceptoParametrico*>(iterador.BuscarCodigo("DLLDLL$"));
  if (!dll) return "(none)";
  return nombre ? dll->TextoParametrico() : dll->Comentario();
}

}  // namespace

TEST_F(DllPruebaTest, TheLibraryLoadsFromTheFolderWhateverFolderTheRecordNames) {
  const std::string ruta = Instalar("completa.dll");
  // The recorded folder differs from the folder the library was installed in, so a load can only
  // succeed if the session goes by the file name and looks in the parametric folder.
  Banco* banco = BancoConDll("banco", "C:\\BANCOS\\2002\\completa.dll", "completa.dll");
  {
    SesionParametrica sesion(banco);
    ASSERT_NE(sesion.Interfaz(), nullptr);
    EXPECT_TRUE(sesion.Interfaz()->Cargada());
    // Instalar returns the installed path, so this equality shows the recorded folder was not
    // used.
    EXPECT_EQ(sesion.Interfaz()->Ruta().Narrow(), ruta);
    EXPECT_TRUE(Mensajes().empty());
    EXPECT_EQ(VecesSelector(), 0);
  }
  // The record now holds the path that loaded.
  EXPECT_EQ(RegistroDll(banco, false).Narrow(), ruta);
  // The name half of the record stays as it was, while the comment half now holds the loaded path.
  EXPECT_EQ(RegistroDll(banco, true).Narrow(), "completa.dll");
  banco->Forget();
}

TEST_F(DllPruebaTest, RecordsWithEitherSeparatorShareOneLoad) {
  Instalar("completa.dll");
  // One record uses backslashes and the other slashes, yet both end in the same file name.
  Banco* uno = BancoConDll("uno", "C:\\X\\completa.dll", "completa.dll");
  Banco* dos = BancoConDll("dos", "/y/z/completa.dll", "completa.dll");
  // Both counters are read before either session exists, so each delta must be exactly one: one
  // registry entry and one system loader call serve both sessions.
  const int antes = RegistroDllParametricas().Numero();
  const int cargas = os::SystemLoaderCalls();
  SesionParametrica a(uno);
  SesionParametrica b(dos);
  // Equal pointers mean the second session reused the interface the first one loaded.
  EXPECT_EQ(a.Interfaz(), b.Interfaz());
  EXPECT_EQ(RegistroDllParametricas().Numero(), antes + 1);
  EXPECT_EQ(os::SystemLoaderCalls(), cargas + 1);
  uno->Forget();
  dos->Forget();
}

TEST_F(DllPruebaTest, FailedLoadsShowTheirMessageAndRefusedNamesNeverReachTheLoader) {
  {
    // A 64-byte file padded with zeros, placed in the folder under an acceptable name; its case
    // expects the loader to run and the 32 Bit message to follow.
    std::ofstream elf(Carpeta() + "/elf32.dll", std::ios::binary);
    std::string cabecera = std::string("\x7F") + "ELF" + '\x01' + "\x01\x01";
    cabecera.resize(64, '\0');
    elf << cabecera;
  }
  // comentario and texto fill the two halves of the record; llamaCargador says whether the system
  // loader must be reached; mensaje is the expected start of the error text.
  struct Caso {
    const char* comentario;
    const char* texto;
    bool llamaCargador;
    std::string mensaje;
  };
  // The first two cases have acceptable names and fail inside the loader. The other six are
  // refused before loading: an empty name, a blank one, "..", a path ending in a separator, a name
  // of "..", and a name containing a tab. The refused text is echoed between blank lines, so
  // "C:/BANCOS/" shows an empty name.
  const Caso casos[] = {
      {"D:\\DLL\\falta.dll", "falta.dll", true,
       "La DLL asociada al banco:\n\n" + Carpeta() + "/falta.dll\n\nNo ha podido cargarse."},
      {"/x/elf32.dll", "elf32.dll", true, "La DLL " + Carpeta() + "/elf32.dll es una version de 32 Bit."},
      {"", "", false, "La DLL:\n\n\n\nNo se ha cargado"},
      {"  ", "", false, "La DLL:\n\n  \n\nNo se ha cargado"},
      {"..", "", false, "La DLL:\n\n..\n\nNo se ha cargado"},
      {"C:/BANCOS/", "", false, "La DLL:\n\n\n\nNo se ha cargado"},
      {"C:/BANCOS/x", "..", false, "La DLL:\n\n..\n\nNo se ha cargado"},
      {"C:/BANCOS/x", "a\tb.dll", false, "La DLL:\n\na\tb.dll\n\nNo se ha cargado"},
  };
  // n gives each case's bank a distinct name: "banco0", "banco1" and so on.
  int n = 0;
  for (const Caso& caso : casos) {
    // The message log and the selector counter are shared fixture state, so they are reset before
    // every case.
    Mensajes().clear();
    VecesSelector() = 0;
    Banco* banco = BancoConDll("banco" + std::to_string(n++), caso.comentario, caso.texto);
    const int cargas = os::SystemLoaderCalls();
    {
      SesionParametrica sesion(banco);
      // The loader count grows by 1 for acceptable names and by 0 for refused ones.
      EXPECT_EQ(os::SystemLoaderCalls(), cargas + (caso.llamaCargador ? 1 : 0)) << caso.comentario;
      ASSERT_EQ(Mensajes().size(), 1U) << caso.comentario;
      EXPECT_EQ(Mensajes()[0].titulo, "Error al cargar DLL");
      // rfind(prefix, 0) == 0 checks that the text starts with the expected message and lets it
      // continue beyond it.
      EXPECT_EQ(Mensajes()[0].texto.rfind(caso.mensaje, 0), 0U) << Mensajes()[0].texto;
      // The user cancelled the selector: a session that answers every default and raises nothing.
      EXPECT_EQ(VecesSelector(), 1);
      // With no library, every later call on the session answers false, 0 or an empty text.
      EXPECT_FALSE(sesion.Abrir("ABCDEF$"));
      EXPECT_FALSE(sesion.AbrirConcepto("ABCDEFab"));
      EXPECT_EQ(sesion.TotalCombinaciones(), 0);
      EXPECT_EQ(sesion.CombinacionesValidas(false), 0);
      EXPECT_EQ(sesion.NumeroDocumentos(), 0);
      EXPECT_EQ(sesion.Resumen().Narrow(), "");
    }
    banco->Forget();
  }
}

TEST_F(DllPruebaTest, ALibraryOutsideTheFolderNeverRunsAndTheSameNameLoadsFromTheFolder) {
  // The copy goes in a sibling "otra" folder, outside the parametric folder.
  const std::string fuera = (directorio_.Ruta() / "otra" / "marca.dll").string();
  Copiar("marca.dll", fuera);
  Banco* banco = BancoConDll("banco", fuera, "marca.dll");
  { SesionParametrica sesion(banco); }
  EXPECT_FALSE(std::filesystem::exists("marca_biblioteca"));
  // Once the same name exists inside the folder, the unchanged record loads it.
  Instalar("marca.dll");
  {
    SesionParametrica sesion(banco);
    EXPECT_TRUE(sesion.Interfaz()->Cargada());
  }
  EXPECT_TRUE(std::filesystem::exists("marca_biblioteca"));
  banco->Forget();
}

TEST_F(DllPruebaTest, TheSelectorAnswerMustLieInTheFolderAndIsRecordedForLaterSessions) {
  const std::string fuera = (directorio_.Ruta() / "otra" / "completa.dll").string();
  Copiar("completa.dll", fuera);
  // The library is installed inside the folder under the name elegida.dll; dentro is its path.
  const std::string dentro = Instalar("completa.dll", "elegida.dll");
  PtBase* base = CrearBase("banco");
  Banco* banco = CrearBanco(base);
  // No "DLLDLL$" record at all: nothing to load, then the user picks a file.
  Elecciones() = {fuera, Carpeta() + "/../PARAMETRICAS/../otra/completa.dll", Carpeta() + "/./elegida.dll"};
  {
    SesionParametrica sesion(banco);
    // The queued answers are used in order. The first names the outside copy. The second climbs
    // back out of the folder through ".." to that same copy. Both are refused, so only the third,
    // which resolves to elegida.dll, loads, and the selector runs three times.
    EXPECT_EQ(VecesSelector(), 3);
    ASSERT_TRUE(sesion.Interfaz()->Cargada());
    // The stored path is dentro, without the "./" segment of the answer.
    EXPECT_EQ(sesion.Interfaz()->Ruta().Narrow(), dentro);
    ASSERT_EQ(Mensajes().size(), 3U);
    EXPECT_NE(Mensajes()[1].texto.find("completa.dll"), std::string::npos);
    EXPECT_NE(Mensajes()[1].texto.find(Carpeta()), std::string::npos);
    EXPECT_TRUE(sesion.AbrirConcepto("ABCDEFab"));
  }
  banco->Forget();
  // Reopening the base and fetching the bank again reads the record from storage, so this check
  // shows the chosen path was stored, not only held in memory.
  Reabrir(base);
  Banco* otra = ObtenerBanco(base);
  ASSERT_NE(otra, nullptr);
  EXPECT_EQ(RegistroDll(otra, false).Narrow(), dentro);
  Mensajes().clear();
  VecesSelector() = 0;
  {
    // With the path recorded, this session loads with no selector and no message.
    SesionParametrica sesion(otra);
    EXPECT_TRUE(sesion.Interfaz()->Cargada());
    EXPECT_EQ(VecesSelector(), 0);
    EXPECT_TRUE(Mensajes().empty());
  }
  otra->Forget();
  CerrarBase(base);
}

TEST_F(DllPruebaTest, TheFolderDefaultsBesideTheProgramAndARelativeOneLoadsNothing) {
  // The loaded configuration is dropped and the user's configuration file removed, so the folder
  // comes from the default rather than a stored value.
  LiberarConfiguracion();
  std::filesystem::remove_all("config." + FicheroConfiguracion::SiglasUsuario());
  const std::string programa = os::ProgramPath().value();
  // The default is the program's directory plus "/PARAMETRICAS": for a program at "/opt/app/prog"
  // it is "/opt/app/PARAMETRICAS".
  EXPECT_EQ(ObtenerConfiguracion()->DirectorioDllParametricas(),
            programa.substr(0, programa.rfind('/')) + "/PARAMETRICAS");

  Instalar("completa.dll");
  // A second copy sits in the working directory, so the file exists under either reading of the
  // relative folder; the failure below can then only come from the folder being relative.
  std::filesystem::copy_file(Carpeta() + "/completa.dll", "completa.dll");
  // A relative folder is refused before the loader is called, as the unchanged loader count shows.
  ObtenerConfiguracion()->PonerDirectorioDllParametricas("PARAMETRICAS");
  Banco* banco = BancoConDll("banco", "completa.dll", "completa.dll");
  const int cargas = os::SystemLoaderCalls();
  {
    SesionParametrica sesion(banco);
    EXPECT_FALSE(sesion.Interfaz()->Cargada());
    EXPECT_EQ(os::SystemLoaderCalls(), cargas);
    ASSERT_EQ(Mensajes().size(), 1U);
    EXPECT_NE(Mensajes()[0].texto.find("No se ha cargado"), std::string::npos);
  }
  banco->Forget();
}

TEST_F(DllPruebaTest, ASecondProcessLoadsTheChosenLibraryWithItsGlobalChoicesWithoutAsking) {
  const std::string elegida = Instalar("completa.dll", "elegida.dll");
  PtBase* base = CrearBase("banco");
  Banco* banco = CrearBanco(base);
  // The bank has no library record, so the one queued answer is what the selector returns.
  Elecciones() = {elegida};
  {
    SesionParametrica sesion(banco);
    ASSERT_TRUE(sesion.AbrirConcepto("ABCDEFab"));
    // Option 2 of global parameter 0 is chosen; GuardarGlobales writes it to the configuration for
    // the second process to read.
    ASSERT_TRUE(sesion.ElegirOpcionGlobal(0, 2));
    sesion.GuardarGlobales();
  }
  banco->Forget();
  CerrarBase(base);
  const std::string carpeta = directorio_.Ruta().string();
  // The helper program runs in the base's folder with the bank's name and must exit with 0.
  ASSERT_EQ(os::RunProgram(KALVIO_SEGUNDO_PROCESO, {"segundo_proceso", "banco"}, carpeta),
            std::optional<int>(0));
  std::ifstream resultado(carpeta + "/resultado.txt");
  const std::string leido((std::istreambuf_iterator<char>(resultado)), std::istreambuf_iterator<char>());
  // The helper writes its findings to resultado.txt; besides loaded and opened, they include the
  // chosen path and the stored global choice 2.
  EXPECT_EQ(leido, "cargada\nabierta\n" + elegida + "\n2\n0\n");
}
