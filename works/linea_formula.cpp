// LineaFormula: declaration.
#include "works/linea_formula.h"

#include "bank/registro_clases_modelos.h"

KALVIO_CLASE(LineaFormula, LineaMedicion);
