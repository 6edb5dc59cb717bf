// libFuzzer entry point for the earthworks text model file: any bytes read into a plain-record model
// (LeerModeloMT) without a fault, or refused as an incomplete file or for a value it does not take;
// the model written out reads back to a model with as many records in every list, which writes the
// same bytes.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "mdt/modelo_texto.h"
#include "mdt/modelo_texto_campos.h"

namespace {

std::string Escrito(const ModeloTextoMT& modelo) {
  std::ostringstream salida;
  EscribirModeloMT(salida, modelo);
  return salida.str();
}

bool MismasCuentas(const ModeloTextoMT& a, const ModeloTextoMT& b) {
  if (a.NumeroMateriales() != b.NumeroMateriales() || a.NumeroEjes() != b.NumeroEjes() ||
      a.NumeroConexiones() != b.NumeroConexiones() || a.NumeroCortes() != b.NumeroCortes() ||
      a.NumeroMovimientos() != b.NumeroMovimientos() ||
      a.NumeroAcarreosDistancia() != b.NumeroAcarreosDistancia()) {
    return false;
  }
  for (std::size_t i = 0; i < a.NumeroEjes(); ++i) {
    const EjeMT& x = a.GetEjes()[i];
    const EjeMT& y = b.GetEjes()[i];
    if (x.GetTramos().size() != y.GetTramos().size() ||
        x.GetTerraplenes().size() != y.GetTerraplenes().size() ||
        x.GetDesmontes().size() != y.GetDesmontes().size()) {
      return false;
    }
  }
  for (std::size_t i = 0; i < a.NumeroMovimientos(); ++i) {
    if (a.GetMovimientos()[i].GetCamino().nodos.size() != b.GetMovimientos()[i].GetCamino().nodos.size()) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
  ModeloTextoMT modelo;
  std::istringstream entrada(std::string(reinterpret_cast<const char*>(datos), tamano));
  try {
    LeerModeloMT(entrada, modelo);
  } catch (const mdt::ErrorModeloIncompletoMT&) {
    return 0;
  } catch (const mdt::ErrorValorModeloMT&) {
    return 0;
  }
  modelo.OrdenarMovimientos();
  ModeloTextoMT releido;
  const std::string escrito = Escrito(modelo);
  std::istringstream otra(escrito);
  LeerModeloMT(otra, releido);
  if (!MismasCuentas(modelo, releido) || Escrito(releido) != escrito) {
    std::abort();
  }
  return 0;
}
