// PartidaBase, PartidaPresupuesto and PartidaAlzadaAJustificar: declarations, constructors and
// the referred budget's setter.
#include "works/partida_base.h"

#include <cassert>

#include "bank/registro_clases_modelos.h"

KALVIO_CLASE(PartidaBase, Partida);
KALVIO_CLASE(PartidaPresupuesto, PartidaBase);
KALVIO_CLASE(PartidaAlzadaAJustificar, PartidaBase);

PartidaBase::PartidaBase(CapituloPresupuesto* capitulo, Presupuesto* presupuesto) : Partida(capitulo) {
  PonerPresupuestoReferido(presupuesto);
}

void PartidaBase::PonerPresupuestoReferido(Presupuesto* presupuesto) {
  assert(presupuesto != nullptr);
  presupuestoReferido_.SetReference(presupuesto);
  PonerCodigo(presupuesto->ObtenerCodigo());
}

Dinero PartidaBase::ImportePropio(int /*columna*/, int /*proceso*/) { return Dinero(); }
Dinero PartidaBase::ImportePropioActual() { return Dinero(); }
Dinero PartidaBase::ImporteManoDeObra() { return Dinero(); }
Dinero PartidaBase::ImporteMaquinaria() { return Dinero(); }
Dinero PartidaBase::ImporteMateriales() { return Dinero(); }
Dinero PartidaBase::ImporteTipo4() { return Dinero(); }
Dinero PartidaBase::ImporteTipo15() { return Dinero(); }
Dinero PartidaBase::ImportePorcentajes() { return Dinero(); }
Dinero PartidaBase::ImporteAuxiliares() { return Dinero(); }

PartidaAlzadaAJustificar::PartidaAlzadaAJustificar(CapituloPresupuesto* capitulo, Presupuesto* presupuesto)
    : PartidaBase(capitulo, presupuesto) {
  presupuesto->PonerAlzadaAJustificar(1);
}
