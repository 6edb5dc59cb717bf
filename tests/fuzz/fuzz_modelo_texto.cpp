// libFuzzer entry point for the earthworks text model file: any bytes read into a plain-record model
// (LeerModeloMT) without a fault; the model written out reads back to a model that writes the same
// bytes again.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "mdt/modelo_texto.h"

namespace {

std::string Escrito(const ModeloTextoMT& modelo) {
  std::ostringstream salida;
  EscribirModeloMT(salida, modelo);
  return salida.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
  ModeloTextoMT modelo;
  std::istringstream entrada(std::string(reinterpret_cast<const char*>(datos), tamano));
  LeerModeloMT(entrada, modelo);
  const std::string primero = Escrito(modelo);
  ModeloTextoMT releido;
  std::istringstream otra(primero);
  LeerModeloMT(otra, releido);
  if (Escrito(releido) != primero) {
    std::abort();
  }
  return 0;
}
