// MedicionCertificacion: declaration and the measurement append.
#include "works/medicion_certificacion.h"

#include "bank/registro_clases_modelos.h"

KALVIO_CLASE(MedicionCertificacion, Turno);

void MedicionCertificacion::AnadirMedicion(Medicion* medicion) { Comprobar(mediciones_.Append(medicion)); }
