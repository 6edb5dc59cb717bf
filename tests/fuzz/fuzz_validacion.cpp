// libFuzzer entry point for the whole validation run: any bytes, written as one .bc3 file, are
// validated as the program validates a file - every pass, the working database, the report - by
// the run alone, without the window, with every notice accepted and the file's data confirmed as read. The
// run works in a scratch folder of its own (the working directory is switched to it for the run and back,
// since libFuzzer names its corpus and artifacts relative to it). Anything but the run's end (a crash, a
// sanitizer report, an exception leaving the run) is a fault. Built by the preset fuzz (docs/fuzzing.md); its
// seeds are in tests/fuzz/fuzz_validacion/.
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/carpeta_temporal_fuzz.h"
#include "tests/fuzz/validacion_fuzz_comun.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
  EjecucionValidacion& ejecucion = EjecucionValidacionFuzz();
  const EnCarpeta carpeta;
  EscribirEntradaFuzz("obra.bc3", datos, tamano);
  ejecucion.ValidarFichero("obra.bc3");
  return 0;
}
