// libFuzzer entry point for text project files: as fuzz_proyecto_binario, read as text.
#include "tests/fuzz/fuzz_proyecto_comun.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
  ProbarProyecto(datos, tamano, false);
  return 0;
}
