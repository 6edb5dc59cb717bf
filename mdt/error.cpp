// Argument errors of the earthworks model.
#include "mdt/error.h"

#include <stdexcept>
#include <string_view>

namespace mdt {

void LanzarErrorDominio(const std::string& mensaje, const char* nombre, int linea) {
  std::string_view fichero = nombre ? nombre : "";
  if (const auto barra = fichero.find_last_of('/'); barra != std::string_view::npos)
    fichero.remove_prefix(barra + 1);
  throw std::domain_error(mensaje + " Archivo: " + std::string(fichero) + " Linea: " + std::to_string(linea));
}

}  // namespace mdt
