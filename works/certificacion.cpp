// Certificacion: declaration.
#include "works/certificacion.h"

#include "bank/registro_clases_modelos.h"

KALVIO_CLASE(Certificacion, Turno);
