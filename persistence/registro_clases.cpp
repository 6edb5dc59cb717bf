// Registration of the persistence layer's classes.
#include "persistence/registro_clases.h"

#include "persistence/ambito_geografico.h"
#include "persistence/operacion.h"

void RegistrarClasesPersistencia() { KALVIO_CLASES_PERSISTENCIA(KALVIO_REGISTRAR_CLASE) }
