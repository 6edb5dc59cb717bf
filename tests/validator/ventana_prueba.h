// The validator window on the headless toolkit: the built resource file as the default
// persistence, the program's classes and the models registered, the object database started, a
// fresh working directory, and the file chooser and the modal dialogs answered by the test.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/gestor_errores.h"
#include "core/literales.h"
#include "models/registro_clases_modelos.h"
#include "platform/objectdb/objectdb.h"
#include "platform/toolkit/dialog.h"
#include "platform/toolkit/event.h"
#include "platform/toolkit/file_chooser.h"
#include "platform/toolkit/message_window.h"
#include "platform/toolkit/persistence.h"
#include "platform/toolkit/resource_storage.h"
#include "platform/toolkit/storage/zaf_storage.h"
#include "platform/toolkit/window_manager.h"
#include "tests/support/directorio_temporal.h"
#include "tests/validator/cabeceras_prueba.h"
#include "validator/controls/encabezado_fiebdc.h"
#include "validator/controls/tabla_fiebdc.h"
#include "validator/validar_fiebdc.h"

inline constexpr const wchar_t* kRecursos = L"" KALVIO_BINARY_DIR "/ravuzaz.znc";

// What a test does with each file request and each modal dialog; by default the chooser is
// cancelled and every dialog answered OK.
struct Guion {
  std::function<ZafFileAnswer(const ZafFileRequest&)> elegir;
  std::function<void(ZafDialogWindow&)> dialogo;
  std::vector<std::wstring> dialogos;  // string identifiers (message boxes: their text)
  int peticiones = 0;

  static Guion& Actual() {
    static Guion guion;
    return guion;
  }
  static ZafFileAnswer Elegir(const ZafFileRequest& peticion) {
    Guion& g = Actual();
    ++g.peticiones;
    return g.elegir ? g.elegir(peticion) : ZafFileAnswer{};
  }
  static void Dialogo(ZafDialogWindow& dialogo) {
    Guion& g = Actual();
    auto* caja = dynamic_cast<ZafMessageWindow*>(&dialogo);
    g.dialogos.emplace_back(caja ? caja->Message() : dialogo.StringID());
    if (g.dialogo)
      g.dialogo(dialogo);
    else
      zafEventManager->Put(ZafEventStruct(ZAF_DIALOG_OK, &dialogo), Q_BEGIN);
  }
};

inline std::string LeerTexto(const std::string& ruta) {
  std::ifstream in(ruta, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void EscribirFichero(const std::string& ruta, const std::string& bytes) {
  std::ofstream(ruta, std::ios::binary | std::ios::trunc) << bytes;
}

// The answer of a chooser that accepts one path.
inline ZafFileAnswer Eleccion(const std::wstring& ruta) {
  ZafFileAnswer r;
  r.answer = ZAF_DIALOG_OK;
  r.paths = {ruta};
  return r;
}

// Every window the window manager shows whose string identifier is that one, front first.
inline ZafWindow* Ventana(const wchar_t* nombre) {
  for (int i = 0; i < zafWindowManager->Count(); ++i)
    if (std::wstring(zafWindowManager->Get(i)->StringID()) == nombre) return zafWindowManager->Get(i);
  return nullptr;
}

// A stand-in for the desktop's viewer, first on the program path: it writes its arguments, one a
// line, to "lanzamientos.txt" in the working directory and ends with `salida` (xdg-open's 3: no
// program found for the file). With `presente` false the program path holds no viewer at all.
// With `habla`, it first writes lines to its output and its error output, as xdg-open does when
// it finds no program ("... not found").
class VisorFalso {
 public:
  static constexpr const char* kHabla =
      "echo 'El visor dice algo'; echo '/usr/bin/xdg-open: 882: www-browser: not found' >&2; "
      "echo \"xdg-open: no method available for opening '$1'\" >&2\n";
  explicit VisorFalso(int salida = 0, bool presente = true, bool habla = false)
      : anterior_(std::getenv("PATH") ? std::getenv("PATH") : "") {
    std::filesystem::create_directories("bin");
    if (presente) {
      EscribirFichero("bin/xdg-open", std::string("#!/bin/sh\n") + (habla ? kHabla : "") +
                                          "printf '%s\\n' \"${0##*/}\" \"$@\" >> \"" +
                                          std::filesystem::current_path().string() +
                                          "/lanzamientos.txt\"\nexit " + std::to_string(salida) + "\n");
      std::filesystem::permissions("bin/xdg-open", std::filesystem::perms::owner_all);
    }
    setenv("PATH", (std::filesystem::current_path() / "bin").string().c_str(), 1);
  }
  ~VisorFalso() { setenv("PATH", anterior_.c_str(), 1); }
  VisorFalso(const VisorFalso&) = delete;
  VisorFalso& operator=(const VisorFalso&) = delete;
  static std::string Lanzamientos() { return LeerTexto("lanzamientos.txt"); }
  // The window goes on while a viewer it started runs: hands out the queued events, as the
  // program's loop does, until every viewer started so far has ended and its word has been heard
  // (the notice shown where none could show the report); false when one still runs after 30 s.
  static bool EsperarFin() {
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (zafEventManager->Repeating()) {
      if (std::chrono::steady_clock::now() > limite) return false;
      ZafEventStruct evento;
      if (zafEventManager->Get(evento, Q_NO_BLOCK) == 0)
        zafWindowManager->Event(evento);
      else
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

 private:
  std::string anterior_;
};

// The process's output and error output (descriptors 1 and 2) go to a file while it lives, as a
// terminal would show them; `Leer` answers what reached them so far.
class SalidasCapturadas {
 public:
  SalidasCapturadas() {
    std::fflush(stdout);
    std::fflush(stderr);
    fichero_ = std::fopen("terminal.txt", "w+");
    for (int fd : {1, 2}) {
      anteriores_[fd - 1] = ::dup(fd);
      ::dup2(::fileno(fichero_), fd);
    }
  }
  ~SalidasCapturadas() {
    std::fflush(stdout);
    std::fflush(stderr);
    for (int fd : {1, 2}) {
      ::dup2(anteriores_[fd - 1], fd);
      ::close(anteriores_[fd - 1]);
    }
    std::fclose(fichero_);
  }
  SalidasCapturadas(const SalidasCapturadas&) = delete;
  SalidasCapturadas& operator=(const SalidasCapturadas&) = delete;
  std::string Leer() {
    std::fflush(stdout);
    std::fflush(stderr);
    return LeerTexto("terminal.txt");
  }

 private:
  std::FILE* fichero_ = nullptr;
  int anteriores_[2] = {-1, -1};
};

// Hooks and a clean queue for tests that run the whole program or the window.
class GuionPrueba : public ::testing::Test {
 protected:
  void SetUp() override {
    Guion::Actual() = Guion{};
    zafEventManager->Clear();
    zafFileChooserHook = &Guion::Elegir;
    zafModalHook = &Guion::Dialogo;
  }
  void TearDown() override {
    while (ZafWindow* w = zafWindowManager->First()) {
      zafWindowManager->Subtract(w);
      delete w;
    }
    zafEventManager->Clear();
    zafFileChooserHook = nullptr;
    zafModalHook = nullptr;
    Guion::Actual() = Guion{};
  }
  static Guion& G() { return Guion::Actual(); }

  DirectorioTemporal directorio_;
};

class VentanaPrueba : public GuionPrueba {
 protected:
  void SetUp() override {
    GuionPrueba::SetUp();
    ASSERT_EQ(almacen_.Estado(), 0);
    zafDefaultPersistence = &persistencia_;
    RegistrarTablaFiebdc();
    RegistrarEncabezadoFiebdc();
    CargarLiterales("es", "ES");
    RegistrarClasesModelos();
    ASSERT_EQ(InitPOET(), 0);
  }
  void TearDown() override {
    GuionPrueba::TearDown();  // the windows, and with them every database manager, go first
    DeinitPOET();
    zafDefaultPersistence = nullptr;
  }

  // A new validator window shown by the window manager (its selection event is queued).
  static ValidarFiebdc* Abrir() {
    auto* ventana = new ValidarFiebdc;
    zafWindowManager->Add(ventana);
    return ventana;
  }
  // Hands out the queued events until none is left.
  static void Bucle() { zafWindowManager->Control(); }
  static ValidarFiebdc* Validador() { return dynamic_cast<ValidarFiebdc*>(Ventana(L"VISUALIZADOR_FIEBDC")); }

  std::unique_ptr<GestorErrores> gestor_ = CrearGestorErroresPrincipal();
  ZafStorage almacen_{kRecursos, ZAF_FILE_READ};
  ZafStorageResourceFile fichero_{almacen_};
  ZafObjectPersistence persistencia_{fichero_};
};
