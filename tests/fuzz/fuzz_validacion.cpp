// libFuzzer entry point for the whole validation run: any bytes, written as one .bc3 file, are
// validated as the program validates a file - every pass, the working database, the report - on
// the headless toolkit, with every notice accepted and the file's data confirmed as read. The run
// works in a scratch folder of its own (the working directory is switched to it for the run and
// back, since libFuzzer names its corpus and artifacts relative to it). Anything but the run's end
// (a crash, a sanitizer report, an exception leaving the run) is a fault.
// Built by the preset fuzz (docs/fuzzing.md); its seeds are in tests/fuzz/fuzz_validacion/.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string_view>

#include "bank/registro_clases_modelos.h"
#include "core/gestor_errores.h"
#include "core/literales.h"
#include "platform/objectdb/objectdb.h"
#include "platform/toolkit/dialog.h"
#include "platform/toolkit/event.h"
#include "tests/fuzz/carpeta_temporal_fuzz.h"
#include "validator/validar_fiebdc.h"

namespace {

// What every run shares: the texts, the classes, the object database, the error manager that shows
// notices, and the validator window. Made at the first input and kept to the process's end without
// being destroyed: the statics the runs made after it (the bank cache) would be gone before it.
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
    std::ofstream salida("obra.bc3", std::ios::binary | std::ios::trunc);
    salida.write(reinterpret_cast<const char*>(datos), static_cast<std::streamsize>(tamano));
  }
  programa->ventana->ValidarFichero("obra.bc3");
  return 0;
}
