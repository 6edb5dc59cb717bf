// libFuzzer entry point for the record checks of the validation run and the recalculation after
// them: any bytes, written as one .bc3 file, have every record handed to the checks of its letter
// in each pass, as the run hands them, then the recalculation after the last pass
// (`EjecucionValidacion::ComprobarRegistros` with `recalcular`), on one working database made at the
// first input and kept open: each input's work goes inside one transaction that is given up at its
// end, so every input meets the same empty database and none pays for making one. No notice at the
// end. Anything but the end of the run (a crash, a sanitizer report, an exception leaving it) is a
// fault.
// Built by the preset fuzz (docs/fuzzing.md); its seeds are in tests/fuzz/fuzz_registros_validacion/.
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/carpeta_temporal_fuzz.h"
#include "tests/fuzz/validacion_fuzz_comun.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
  EjecucionValidacion& ejecucion = EjecucionValidacionFuzz();
  const EnCarpeta carpeta;
  EscribirEntradaFuzz("registros.bc3", datos, tamano);
  ejecucion.ComprobarRegistros("registros.bc3", true);
  return 0;
}
