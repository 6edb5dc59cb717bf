// Simbolo: declaration of the interval's drawing symbol.
#include "plan/simbolo.h"

#include "plan/clases_plan.h"

KALVIO_CLASE(Simbolo, PtObject);
