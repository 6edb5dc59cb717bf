// Intervalo: declaration of the schedule's abstract base.
#include "plan/intervalo.h"

#include "bank/registro_clases_modelos.h"

KALVIO_CLASE(Intervalo, Turno);
