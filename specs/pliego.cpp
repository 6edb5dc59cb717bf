// Pliego: declaration of the specification document.
#include "specs/pliego.h"

#include "bank/registro_clases_modelos.h"

KALVIO_CLASE(Pliego, Turno);
