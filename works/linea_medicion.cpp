// LineaMedicion: declaration and the owner's setter.
#include "works/linea_medicion.h"

#include "bank/registro_clases_modelos.h"

KALVIO_CLASE(LineaMedicion, Turno);

void LineaMedicion::PonerMedicion(Medicion* medicion) { medicion_.SetReference(medicion); }
