// PartidaAlzada: declaration.
#include "works/partida_alzada.h"

#include "bank/registro_clases_modelos.h"

KALVIO_CLASE(PartidaAlzada, Partida);

Dinero PartidaAlzada::ImportePropio(int /*columna*/, int /*proceso*/) { return Dinero(); }
Dinero PartidaAlzada::ImportePropioActual() { return Dinero(); }
