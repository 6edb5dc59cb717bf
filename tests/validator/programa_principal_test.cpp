// The program's main routine through the toolkit's process entry, headless: without the resource
// file, a normal start and end, and an exception that a handler lets out.
#include "validator/programa_principal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/objectdb/objectdb.h"
#include "platform/toolkit/application.h"
#include "platform/toolkit/handler_failure.h"
#include "platform/toolkit/storage/zaf_path.h"
#include "tests/validator/ventana_prueba.h"

namespace {

namespace fs = std::filesystem;

int Arrancar() {
  char nombre[] = "kalvio";
  char* argv[] = {nombre, nullptr};
  return ZafProcessEntry(1, argv, ProgramaPrincipal);
}

class ProgramaPrincipalTest : public GuionPrueba {
 protected:
  static void ConRecursos() { fs::copy_file(KALVIO_BINARY_DIR "/ravuzaz.znc", "ravuzaz.znc"); }
};

TEST_F(ProgramaPrincipalTest, WithoutTheResourceFileItSaysSoAndEndsWithOneStartingNothing) {
  // Nowhere to look but the fresh working directory (not the folder the tests started in, nor the
  // test program's).
  const ZafPath busqueda = ZafPath::Defecto();
  ZafPath::Defecto() = ZafPath{};
  ZafIconKind icono = ZafIconKind::Error;
  std::wstring titulo;
  G().dialogo = [&](ZafDialogWindow& d) {
    if (auto* caja = dynamic_cast<ZafMessageWindow*>(&d)) {
      icono = caja->IconKind();
      titulo = caja->Text();
    }
    zafEventManager->Put(ZafEventStruct(ZAF_DIALOG_OK, &d), Q_BEGIN);
  };
  const int salida = Arrancar();
  ZafPath::Defecto() = busqueda;
  EXPECT_EQ(salida, 1);
  EXPECT_EQ(G().dialogos, std::vector<std::wstring>{L"No se pudo cargar el fichero de recursos ravuzaz.znc"});
  EXPECT_EQ(titulo, L"Aviso");
  EXPECT_EQ(icono, ZafIconKind::None);
  EXPECT_EQ(G().peticiones, 0);
  EXPECT_EQ(zafWindowManager->Count(), 0);
  EXPECT_FALSE(fs::exists("RUROROVE"));
  EXPECT_FALSE(fs::exists("fiebdc.err"));
}

TEST_F(ProgramaPrincipalTest, ANormalStartOpensTheSelectorAndTheEndLeavesNothingBehind) {
  ConRecursos();
  bool editarDesactivado = false;
  G().elegir = [&](const ZafFileRequest&) {
    ZafWindow* ventana = Ventana(L"VISUALIZADOR_FIEBDC");
    EXPECT_TRUE(fs::exists("fiebdc.err"));
    // The window manager knows the validator window's screen identifier.
    EXPECT_NE(zafWindowManager->ScreenID(), 0);
    EXPECT_EQ(zafWindowManager->ScreenID(), ventana ? ventana->ScreenID() : -1);
    if (ventana) zafEventManager->Put(ZafEventStruct(10004, ventana));
    return ZafFileAnswer{};
  };
  G().dialogo = [&](ZafDialogWindow& d) {
    if (ZafWindow* ventana = Ventana(L"VISUALIZADOR_FIEBDC"))
      editarDesactivado = ventana->GetObject(L"EDITAR_BASE")->Disabled();
    zafEventManager->Put(ZafEventStruct(ZAF_DIALOG_OK, &d), Q_BEGIN);
  };
  EXPECT_EQ(Arrancar(), 0);
  EXPECT_EQ(G().peticiones, 1);
  EXPECT_EQ(G().dialogos, std::vector<std::wstring>{L"DIALOGO_ACERCA_DE"});
  EXPECT_TRUE(editarDesactivado);
  EXPECT_EQ(zafWindowManager->Count(), 0);
  EXPECT_EQ(zafDefaultPersistence, nullptr);
  EXPECT_FALSE(fs::exists("fiebdc.err"));
  EXPECT_FALSE(fs::exists("RUROROVE"));
}

// Where the report cannot be written (here a folder holds its name), the program says which file,
// in which folder and why, and ends with 1 before its window is shown. (The lock file of a folder
// that cannot itself be locked is told the same way: CarpetaOcupadaTest, in a second process with
// a network file system's locks.)
TEST_F(ProgramaPrincipalTest, AFolderWhereTheReportCannotBeWrittenIsNamedWithTheCause) {
  for (const std::string fichero : {"fiebdc.err"}) {
    SCOPED_TRACE(fichero);
    const fs::path carpeta = fs::current_path() / ("sin-" + fichero);
    fs::create_directory(carpeta);
    fs::current_path(carpeta);
    ConRecursos();
    fs::create_directory(fichero);
    G().dialogo = [](ZafDialogWindow& d) {
      zafEventManager->Put(ZafEventStruct(ZAF_DIALOG_OK, &d), Q_BEGIN);
    };
    EXPECT_EQ(Arrancar(), 1);
    ASSERT_EQ(G().dialogos.size(), 1U);
    const std::wstring& texto = G().dialogos[0];
    const std::string ruta = carpeta.string();
    EXPECT_EQ(texto, L"No se puede escribir el fichero " + std::wstring(fichero.begin(), fichero.end()) +
                         L" en la carpeta " + std::wstring(ruta.begin(), ruta.end()) +
                         L": el nombre es el de algo que no es un fichero");
    EXPECT_EQ(G().peticiones, 0);
    EXPECT_EQ(zafWindowManager->Count(), 0);
    EXPECT_EQ(zafDefaultPersistence, nullptr);
    G() = Guion{};
    fs::current_path(carpeta.parent_path());
  }
}

// The loop's catch point logs what a handler let out and hands out the next event.
TEST_F(ProgramaPrincipalTest, AnExceptionFromAHandlerIsLoggedAndTheLoopGoesOn) {
  ConRecursos();
  G().elegir = [](const ZafFileRequest&) -> ZafFileAnswer {
    zafEventManager->Put(ZafEventStruct(10004, Ventana(L"VISUALIZADOR_FIEBDC")));
    throw std::runtime_error("fallo de prueba");
  };
  EXPECT_EQ(Arrancar(), 0);
  EXPECT_EQ(G().dialogos, std::vector<std::wstring>{L"DIALOGO_ACERCA_DE"});
  EXPECT_NE(LeerTexto("error.err").find("fallo de prueba"), std::string::npos);
}

// A call of the platform into the program that fails (a paint, at every repaint) while an
// operation runs with its transaction open: the failed call's own transactions are abandoned, the
// operation's stays open, and error.err holds the failure once.
TEST_F(ProgramaPrincipalTest, AFailingPlatformCallAbandonsItsOwnTransactionsAndIsLoggedOnce) {
  ConRecursos();
  G().elegir = [](const ZafFileRequest&) -> ZafFileAnswer {
    PtDictionary* diccionario = nullptr;
    PtBase* base = nullptr;
    EXPECT_EQ(PtBase::POET()->GetDictionary("LOCAL", "dict", diccionario), 0);
    EXPECT_EQ(diccionario->CreateBase("base_prueba", 1), 0);
    EXPECT_EQ(PtBase::POET()->GetBase("LOCAL", "base_prueba", base, 2), 0);
    EXPECT_EQ(base->BeginTransaction(0), 0);
    for (int vez = 0; vez < 3; ++vez)
      EXPECT_FALSE(ZafGuardedCall("paint", [base] {
        base->BeginTransaction(0);
        base->BeginTransaction(0);
        throw std::runtime_error("fallo al pintar");
      }));
    EXPECT_EQ(base->GetTransactionDepth(), 1);
    EXPECT_EQ(base->CommitTransaction(), 0);
    EXPECT_EQ(PtBase::POET()->UngetBase(base), 0);
    zafEventManager->Put(ZafEventStruct(10004, Ventana(L"VISUALIZADOR_FIEBDC")));
    return {};
  };
  EXPECT_EQ(Arrancar(), 0);
  const std::string errores = LeerTexto("error.err");
  const std::size_t primero = errores.find("fallo al pintar");
  EXPECT_NE(primero, std::string::npos);
  EXPECT_EQ(errores.find("fallo al pintar", primero + 1), std::string::npos) << errores;
}

// What a whole run leaves in the working folder once the window is closed: the configuration
// (the folder the selector remembers) always, and no lock file (the folder itself is locked); the
// report only when no viewer could show it.
TEST_F(ProgramaPrincipalTest, AfterARunTheFolderKeepsTheConfigurationAndTheReportOnlyWithoutAViewer) {
  struct Caso {
    int salidaVisor;  // xdg-open's exit code: 3, no program found for the file
    std::set<std::string> quedan;
  };
  const Caso casos[] = {{0, {"config.bkn"}}, {3, {"config.bkn", "fiebdc.err"}}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.salidaVisor);
    const fs::path carpeta = fs::current_path() / ("caso" + std::to_string(c.salidaVisor));
    fs::create_directory(carpeta);
    fs::current_path(carpeta);
    ConRecursos();
    EscribirFichero("obra.bc3", std::string(kCabecera) + kRegistroK +
                                    "~C|R##||Obra|10|010116|0|\r\n~C|C1#||Capitulo|10|010116|0|\r\n"
                                    "~C|U1|m2|Unidad|2|010116|0|\r\n~D|R##|C1#\\1\\1\\|\r\n"
                                    "~D|C1#|U1\\1\\2\\|\r\n~Z|nada|\r\n");
    const std::set<std::string> propios = {"ravuzaz.znc", "obra.bc3", "bin", "lanzamientos.txt"};
    {
      VisorFalso visor(c.salidaVisor);
      G().elegir = [](const ZafFileRequest&) { return Eleccion(L"obra.bc3"); };
      EXPECT_EQ(Arrancar(), 0);
      EXPECT_EQ(G().peticiones, 1);
      G() = Guion{};
    }
    std::set<std::string> quedan;
    for (const auto& entrada : fs::directory_iterator("."))
      if (!propios.count(entrada.path().filename().string()))
        quedan.insert(entrada.path().filename().string());
    EXPECT_EQ(quedan, c.quedan);
    fs::current_path(carpeta.parent_path());
  }
}

}  // namespace
