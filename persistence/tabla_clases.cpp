// Lookup in the class-number table.
#include "persistence/tabla_clases.h"

namespace {

// The .def rows are expanded a second time, here as copies of the clases:: constants. The array
// therefore holds every row in .def order, whatever its kind.
constexpr FilaClase kFilas[] = {
#define CLASE(n, num, ver) clases::n,
#define VALOR(n, num) clases::n,
#define CONJUNTO(n, num) clases::n,
#define COMPANERO(n, num) clases::n,
#include "persistence/tabla_clases.def"
#undef CLASE
#undef VALOR
#undef CONJUNTO
#undef COMPANERO
};

}  // namespace

std::span<const FilaClase> TablaClases() { return kFilas; }

// This is a linear scan. When two rows share a number or a name, the first row in table order is
// answered.
const FilaClase* BuscarFilaClase(int numero) {
  for (const FilaClase& f : kFilas)
    if (f.numero == numero) return &f;
  return nullptr;
}

const FilaClase* BuscarFilaClase(std::string_view nombre) {
  for (const FilaClase& f : kFilas)
    if (nombre == f.nombre) return &f;
  return nullptr;
}
