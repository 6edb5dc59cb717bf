// Certificacion: declaration.
#include "works/certificacion.h"

#include "works/clases_obras.h"

// Certificacion's class declaration, with Turno as its base.
KALVIO_CLASE(Certificacion, Turno);
