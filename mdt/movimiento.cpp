// Earth movements: construction and the path.
#include "mdt/movimiento.h"

#include "mdt/conexion.h"
#include "mdt/error.h"

namespace mdt {

Movimiento::Movimiento(const std::string& origen, const std::string& destino, Proyecto* proyecto)
    : origen_(origen), destino_(destino), proyecto_(proyecto) {
  if (cantidad_ < 1.0 || distancia_ < 1)
    MDT_ERROR_DOMINIO("Distancia o cantidad del movimiento no v\xE1lidos.");
}

Movimiento::~Movimiento() {
  while (!camino_.empty()) camino_.pop_front();
}

void Movimiento::AgregarNodo(const Nodo& nodo) { camino_.push_back(std::make_shared<Nodo>(nodo)); }

}  // namespace mdt
