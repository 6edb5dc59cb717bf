// The main routine: resource file, classes, object database, the validator window and the loop.
#include "validator/programa_principal.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/conversiones.h"
#include "core/gestor_errores.h"
#include "core/literales.h"
#include "models/registro_clases_modelos.h"
#include "platform/objectdb/objectdb.h"
#include "platform/os/codepage.h"
#include "platform/os/files.h"
#include "platform/toolkit/display_failure.h"
#include "platform/toolkit/handler_failure.h"
#include "platform/toolkit/message_window.h"
#include "platform/toolkit/persistence.h"
#include "platform/toolkit/resource_storage.h"
#include "platform/toolkit/storage/zaf_storage.h"
#include "platform/toolkit/window_manager.h"
#include "specs/sesion_parametrica.h"
#include "validator/carpeta_trabajo.h"
#include "validator/controls/combo_color.h"
#include "validator/controls/encabezado_fiebdc.h"
#include "validator/controls/filtrar_paleta.h"
#include "validator/controls/mensaje_derivado.h"
#include "validator/controls/tabla_fiebdc.h"
#include "validator/dialogs/selector_archivos.h"
#include "validator/validar_fiebdc.h"

namespace {

// Runs the event loop until it ends. An exception that a handler let out is logged and every
// transaction it left open is abandoned; the loop then goes on.
void Bucle(const GestorErrores& gestor) {
  for (;;) {
    try {
      zafWindowManager->Control();
      return;
    } catch (const std::exception& e) {
      if (PtRoot* raiz = PtBase::POET()) raiz->AbortOpenTransactions();
      gestor.EscribirExcepcion(e);
    } catch (...) {
      if (PtRoot* raiz = PtBase::POET()) raiz->AbortOpenTransactions();
      gestor.EscribirExcepcionNoEsperada();
    }
  }
}

// A call of the platform into the program that fails (a paint, a click, a row to fill) is handled
// as the loop's exceptions are, where it happened: the transactions it opened are abandoned (those
// of an operation it ran inside stay) and the failure is logged, once. Installed while it lives.
class GuardaManejadores : public ZafHandlerGuard {
 public:
  explicit GuardaManejadores(const GestorErrores& gestor)
      : gestor_(gestor), anterior_(ZafSetHandlerGuard(this)) {}
  ~GuardaManejadores() override { ZafSetHandlerGuard(anterior_); }
  GuardaManejadores(const GuardaManejadores&) = delete;
  GuardaManejadores& operator=(const GuardaManejadores&) = delete;
  void Begin() override { marcas_.push_back(PtBase::POET() ? PtBase::POET()->TransactionMark() : Marca{}); }
  void End() override {
    if (!marcas_.empty()) marcas_.pop_back();
  }
  void Failed(const ZafHandlerFailure& fallo) override {
    const Marca marca = marcas_.empty() ? Marca{} : std::move(marcas_.back());
    if (!marcas_.empty()) marcas_.pop_back();
    if (PtRoot* raiz = PtBase::POET()) raiz->AbortTransactionsSince(marca);
    if (fallo.repeated) return;
    try {
      std::rethrow_exception(fallo.error);
    } catch (const std::exception& e) {
      gestor_.EscribirExcepcion(e);
    } catch (...) {
      gestor_.EscribirExcepcionNoEsperada();
    }
  }

 private:
  using Marca = std::vector<std::pair<const PtBase*, int>>;
  const GestorErrores& gestor_;
  ZafHandlerGuard* anterior_;
  std::vector<Marca> marcas_;  // one for each call under way, the innermost last
};

// The file selector asked for a parametric library that did not load: it opens at the path the
// data named, and only an accepted choice counts.
bool ElegirDllParametrica(const std::string& inicial, std::string& elegida) {
  SelectorArchivos selector(16, 1, inicial);
  if (selector.Ejecutar() != ZAF_DIALOG_OK) return false;
  elegida = selector.Ruta();
  return !elegida.empty();
}

// A notice of the start, shown before the window works: a message box over what is shown.
void AvisarInicio(ZafIconKind icono, const wchar_t* texto) {
  ZafMessageWindow aviso(BuscarLiteralAncho("L_GENERAL_1").c_str(), icono, ZAF_MSG_OK, ZAF_MSG_OK, texto,
                         zafWindowManager->First());
  aviso.Control();
}

// A notice (Windows-1252) also on the error output, for whoever started the program from a
// terminal.
void EscribirEnError(const std::string& aviso) {
  std::fputs((os::Windows1252ToUtf8(aviso) + "\n").c_str(), stderr);
}

}  // namespace

int ProgramaPrincipal(ZafApplication& /*aplicacion*/) {
  // First of all: without it the first missing text would end the program.
  const std::unique_ptr<GestorErrores> gestor = CrearGestorErroresPrincipal();
  const GuardaManejadores guarda(*gestor);
  // The notices before the window speak the user's language too.
  CargarLiterales();
  ZafStorage almacen(L"ravuzaz.znc", ZAF_FILE_READ);
  if (almacen.Estado() != 0) {
    AvisarInicio(ZafIconKind::None, BuscarLiteralAncho("L_AVISOVAL_5").c_str());
    return 1;
  }
  ZafStorageResourceFile fichero(almacen);
  auto persistencia = std::make_unique<ZafObjectPersistence>(fichero);
  zafDefaultPersistence = persistencia.get();
  RegistrarTablaFiebdc();
  RegistrarEncabezadoFiebdc();
  RegistrarClasesModelos();
  PonerSelectorDllParametrica(ElegirDllParametrica);
  InstalarVentanaErrorExpresion();
  InstalarFiltroPaleta();
  InstalarMuestrasColor();
  InitPOET();
  ValidarFiebdc* ventana = nullptr;
  std::string fallo;  // why the window cannot work where it was started (Windows-1252)
  try {
    // The folder's hold, which the window's run then shares. Where the folder's file system offers
    // no lock, the window works as it always did, and the user is told once, before it, that a
    // second window there cannot be kept out (on the error output too).
    const std::shared_ptr<os::FolderLock> hold = RetenerCarpetaTrabajo();
    if (RetieneSinCerrojo(hold)) {
      const std::string aviso = MensajeConNombre("L_VALIDADOR_35", os::CurrentDirectory().value_or(""));
      EscribirEnError(aviso);
      AvisarInicio(ZafIconKind::Warning, ConvertirAUnicode(aviso));
    }
    ventana = new ValidarFiebdc;
  } catch (const carpeta_ocupada& e) {
    // Another window of the program works in this folder: said in the user's language, on the
    // error output too for whoever started it from a terminal.
    fallo = MensajeConNombre("L_VALIDADOR_34", e.Carpeta());
    EscribirEnError(fallo);
  } catch (const std::exception& e) {
    fallo = e.what();
  }
  if (!ventana) {
    // The window cannot work where it was started (it writes its report and its working database
    // in the current folder): the cause is shown and the program ends.
    AvisarInicio(ZafIconKind::Error, ConvertirAUnicode(fallo));
    persistencia.reset();
    zafDefaultPersistence = nullptr;
    DeinitPOET();
    return 1;
  }
  zafWindowManager->Add(ventana);
  zafWindowManager->SetScreenID(ventana->ScreenID());
  Bucle(*gestor);
  // The loop also ends on the exit event with windows still shown: each goes now, and with the
  // validator window every database manager, before the object database stops.
  while (ZafWindow* abierta = zafWindowManager->First()) {
    zafWindowManager->Subtract(abierta);
    delete abierta;
  }
  persistencia.reset();
  zafDefaultPersistence = nullptr;
  DeinitPOET();
  return 0;
}

int ProgramaSinPantalla(ZafApplication& /*aplicacion*/) {
  CargarLiterales();
  // Nothing named a display, or the one named could not be reached: what named it, as it stands.
  // An option whose number cannot be used is named after the setting that holds it.
  const std::string& nombrada = ZafDisplayFailure();
  const std::string& opcion = ZafDisplayFailureOption();
  const char* clave = nombrada.empty() ? "L_VALIDADOR_28"
                      : opcion.empty() ? "L_VALIDADOR_29"
                                       : "L_VALIDADOR_33";
  std::string aviso = os::Windows1252ToUtf8(BuscarLiteral(clave));
  std::size_t desde = 0;
  for (const std::string* parte : {&nombrada, &opcion}) {
    const std::size_t marca = aviso.find("%s", desde);
    if (marca == std::string::npos) break;
    aviso.replace(marca, 2, *parte);
    desde = marca + parte->size();
  }
  aviso += "\n";
  std::fputs(aviso.c_str(), stderr);
  VaciarLiterales();
  return 1;
}
