// Plan: declaration, default construction and activation of the work plan.
#include "plan/plan.h"

#include "bank/registro_clases_modelos.h"

KALVIO_CLASE(Plan, Intervalo);

Plan::Plan() { Intervalo::AsignarFecha(fecha_); }

void Plan::Activate() {
  Intervalo::Activate();
  recalcular_ = 1;
  pasadaTardia_ = 0;
}
