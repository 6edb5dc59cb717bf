// Partida: declaration, constructors with a parent, the parents' setters and the cached
// counterpart.
#include "works/partida.h"

#include "works/clases_obras.h"

// An item's parent chapter and parent budget are two references, and each setter keeps only one of
// them, clearing the other. The transient counterpart in anterior_ is a held object, released both
// on destruction and on each activation, so a reloaded item never keeps a stale one.
KALVIO_CLASE(Partida, Turno);

Partida::Partida(CapituloPresupuesto* capitulo) { capituloPadre_.SetReference(capitulo); }

Partida::Partida(Presupuesto* presupuesto) { presupuestoPadre_.SetReference(presupuesto); }

Partida::~Partida() {
  if (anterior_ != nullptr) anterior_->Forget();
}

void Partida::Activate() {
  Turno::Activate();
  if (anterior_ != nullptr) anterior_->Forget();
  anterior_ = nullptr;
}

void Partida::PonerCapituloPadre(CapituloPresupuesto* capitulo) {
  capituloPadre_.SetReference(capitulo);
  presupuestoPadre_.Clear();
}

void Partida::PonerPresupuestoPadre(Presupuesto* presupuesto) {
  presupuestoPadre_.SetReference(presupuesto);
  capituloPadre_.Clear();
}
