// libFuzzer entry point for the record checks of the validation run and the recalculation after
// them: any bytes, written as one .bc3 file, have every record handed to the checks of its letter
// in each pass, as the run hands them, then the recalculation after the last pass
// (`ValidarFiebdc::ComprobarRegistros` with `recalcular`), on one working database made at the
// first input and kept open: each input's work goes inside one transaction that is given up at its
// end, so every input meets the same empty database and none pays for making one. No notice at the
// end. Anything but the end of the run (a crash, a sanitizer report, an exception leaving it) is a
// fault.
// Built by the preset fuzz (docs/fuzzing.md); its seeds are in tests/fuzz/fuzz_registros_validacion/.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>

#include "bank/registro_clases_modelos.h"
#include "core/gestor_errores.h"
#include "core/literales.h"
#include "platform/objectdb/objectdb.h"
#include "platform/toolkit/dialog.h"
#include "platform/toolkit/event.h"
#include "tests/fuzz/carpeta_temporal_fuzz.h"
#include "validator/validar_fiebdc.h"

namespace {

// What every input shares: the texts, the classes, the object database, the error manager that
// shows notices, and the validator window with its working database. Kept to the process's end.
struct Programa {
  Programa() {
    const EnCarpeta carpeta;
    CargarLiterales("es", "ES");
    RegistrarClasesModelos();
    InitPOET();
    gestor = CrearGestorErroresPrincipal();
    zafModalHook = [](ZafDialogWindow& dialogo) {
      zafEventManager->Put(ZafEventStruct(ZAF_DIALOG_OK, &dialogo), Q_BEGIN);
    };
    ventana = std::make_unique<ValidarFiebdc>();
    ventana->PonerAbrirVisor([](const std::string&) { return true; });
    ventana->PonerConfirmarOpciones([](const ValidarFiebdc&, OpcionesValidacion&) { return true; });
  }
  std::unique_ptr<GestorErrores> gestor;
  std::unique_ptr<ValidarFiebdc> ventana;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
  static Programa* const programa = new Programa;
  const EnCarpeta carpeta;
  {
    std::ofstream salida("registros.bc3", std::ios::binary | std::ios::trunc);
    salida.write(reinterpret_cast<const char*>(datos), static_cast<std::streamsize>(tamano));
  }
  programa->ventana->ComprobarRegistros("registros.bc3", true);
  return 0;
}
