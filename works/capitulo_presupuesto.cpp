// CapituloPresupuesto: declaration, the cached chapter of the previous certification and the list
// appends.
#include "works/capitulo_presupuesto.h"

#include "works/clases_obras.h"

KALVIO_CLASE(CapituloPresupuesto, Turno);

CapituloPresupuesto::~CapituloPresupuesto() {
  if (anterior_ != nullptr) anterior_->Forget();
}

void CapituloPresupuesto::Activate() {
  Turno::Activate();
  if (anterior_ != nullptr) anterior_->Forget();
  anterior_ = nullptr;
}

void CapituloPresupuesto::AnadirSubcapitulo(CapituloPresupuesto* capitulo) {
  Comprobar(subcapitulos_.Append(capitulo));
  capitulo->PonerCapituloPadre(this);
}

void CapituloPresupuesto::AnadirPartida(Partida* partida) { Comprobar(partidas_.Append(partida)); }
