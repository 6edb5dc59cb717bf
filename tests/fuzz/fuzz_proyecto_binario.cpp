// libFuzzer entry point for binary project files: any bytes loaded into a new project raise an
// archive or model error or load; a loaded project saved, loaded again and saved gives the same
// bytes twice.
#include "tests/fuzz/fuzz_proyecto_comun.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
  ProbarProyecto(datos, tamano, true);
  return 0;
}
