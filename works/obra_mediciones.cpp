// Obra: the measurement passes of the PREEJEMAT budget - the measurements of every item deleted,
// the first certified measurements deleted, the measurements copied into the first certified
// ones - through the budget's own passes (their progress windows and amounts).
#include "persistence/retenido.h"
#include "works/obra.h"
#include "works/obras.h"

void Obra::BorrarMediciones(int conservar) {
  if (Retenido<Presupuesto> presupuesto(PresupuestoEjecucionMaterial()); presupuesto)
    presupuesto->BorrarMediciones1(conservar != 0);
}

void Obra::BorrarMedicionesCertificacion(int conservar) {
  if (Retenido<Presupuesto> presupuesto(PresupuestoEjecucionMaterial()); presupuesto)
    presupuesto->BorrarMediciones2(conservar != 0);
}

void Obra::CopiarMedicionesACertificacion() {
  if (Retenido<Presupuesto> presupuesto(PresupuestoEjecucionMaterial()); presupuesto)
    presupuesto->CopiarMediciones1a2();
}
