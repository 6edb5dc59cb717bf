// The parametric-library tests' fixture.
#include "tests/specs/dll_prueba.h"

#include <filesystem>

#include "bank/banco.h"
#include "core/conversiones.h"
#include "core/fichero_configuracion.h"
#include "platform/toolkit/event.h"
#include "platform/toolkit/message_window.h"
#include "specs/sesion_parametrica.h"

namespace {

// Counts every call in VecesSelector, then hands out the queued choices oldest first; with
// {"a","b"} queued, calls yield "a", then "b", then false with elegida left unchanged.
bool Seleccionar(const std::string& /*inicial*/, std::string& elegida) {
  ++DllPruebaTest::VecesSelector();
  std::vector<std::string>& elecciones = DllPruebaTest::Elecciones();
  if (elecciones.empty()) return false;
  elegida = elecciones.front();
  elecciones.erase(elecciones.begin());
  return true;
}

// Looks up an exported symbol of the loaded module by name and casts it to F; callers treat a null
// result as the export being absent.
template <class F>
F Funcion(const InterfazDllParametrica& interfaz, const char* nombre) {
  return reinterpret_cast<F>(os::FindSymbol(interfaz.Modulo(), nombre));
}

}  // namespace

// The shared statics outlive each test, so they are reset here; the configuration is released
// before its folder is set so this test's directory is used.
void DllPruebaTest::SetUp() {
  ParametricoTest::SetUp();
  gestor_ = CrearGestorErroresPrincipal();
  Mensajes().clear();
  Respuesta() = ZAF_DIALOG_OK;
  Elecciones().clear();
  VecesSelector() = 0;
  // A configuration of this test's working directory.
  LiberarConfiguracion();
  std::filesystem::create_directories(Carpeta());
  ObtenerConfiguracion()->PonerDirectorioDllParametricas(Carpeta());
  // Records each message box's title and text, then answers every modal dialog with Respuesta by
  // posting the event at the front of the queue.
  zafModalHook = [](ZafDialogWindow& dialogo) {
    if (auto* caja = dynamic_cast<ZafMessageWindow*>(&dialogo))
      Mensajes().push_back({ConvertirALocal(caja->Text()), ConvertirALocal(caja->Message())});
    zafEventManager->Put(ZafEventStruct(Respuesta(), &dialogo), Q_BEGIN);
  };
  PonerSelectorDllParametrica(Seleccionar);
}

// Selector and hook are cleared before the error manager and configuration go, so no later dialog
// reaches this test's handlers.
void DllPruebaTest::TearDown() {
  PonerSelectorDllParametrica(nullptr);
  zafModalHook = nullptr;
  gestor_.reset();
  LiberarConfiguracion();
  ParametricoTest::TearDown();
}

std::string DllPruebaTest::Carpeta() const { return (directorio_.Ruta() / "PARAMETRICAS").string(); }

void DllPruebaTest::Copiar(const std::string& fichero, const std::string& destino) {
  std::filesystem::create_directories(std::filesystem::path(destino).parent_path());
  // Overwriting lets a test install the same name twice, replacing the earlier file.
  std::filesystem::copy_file(std::string(KALVIO_DLL_PRUEBA_DIR) + "/" + fichero, destino,
                             std::filesystem::copy_options::overwrite_existing);
}

std::string DllPruebaTest::Instalar(const std::string& fichero, const std::string& nombre) {
  // An empty nombre keeps the library file's own name.
  const std::string destino = Carpeta() + "/" + (nombre.empty() ? fichero : nombre);
  Copiar(fichero, destino);
  return destino;
}

Banco* DllPruebaTest::BancoConDll(const std::string& nombreBase, const std::string& comentario,
                                  const std::string& texto) {
  PtBase* base = CrearBase(nombreBase);
  Banco* banco = CrearBanco(base);
  ConceptoParametrico* dll = NuevoConcepto(base, "DLLDLL$", [&](ConceptoParametrico& c) {
    c.AsignarComentario(comentario);
    c.AsignarTextoParametrico(texto);
  });
  // The stored concept is released here; only the bank is returned.
  EXPECT_EQ(dll->Store(0), 0);
  dll->Forget();
  return banco;
}

// Function-local statics let the capture-free hook and Seleccionar reach this state; SetUp clears
// them per test.
std::vector<MensajeDll>& DllPruebaTest::Mensajes() {
  static std::vector<MensajeDll> mensajes;
  return mensajes;
}

int& DllPruebaTest::Respuesta() {
  static int respuesta = ZAF_DIALOG_OK;
  return respuesta;
}

std::vector<std::string>& DllPruebaTest::Elecciones() {
  static std::vector<std::string> elecciones;
  return elecciones;
}

int& DllPruebaTest::VecesSelector() {
  static int veces = 0;
  return veces;
}

std::string DllPruebaTest::Registro(const InterfazDllParametrica& interfaz) {
  auto fn = Funcion<const char* (*)()>(interfaz, "PruebaRegistro");
  return fn ? fn() : "";
}

void DllPruebaTest::VaciarRegistro(const InterfazDllParametrica& interfaz) {
  if (auto fn = Funcion<void (*)()>(interfaz, "PruebaVaciarRegistro")) fn();
}

int DllPruebaTest::Llamadas(const InterfazDllParametrica& interfaz, const char* nombre) {
  auto fn = Funcion<int (*)(const char*)>(interfaz, "PruebaLlamadas");
  // -1 tells a library without this export apart from a count of zero.
  return fn ? fn(nombre) : -1;
}

int DllPruebaTest::Abiertos(const InterfazDllParametrica& interfaz) {
  auto fn = Funcion<int (*)()>(interfaz, "PruebaAbiertos");
  return fn ? fn() : -1;
}
