// Simbolo: declaration of the interval's drawing symbol.
#include "plan/simbolo.h"

#include "bank/registro_clases_modelos.h"

KALVIO_CLASE(Simbolo, PtObject);
