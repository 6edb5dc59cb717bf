// Registration of the persistence layer's classes with the object database. Call it before the
// first database is opened; it does not depend on the order in which files start up and may be
// called more than once. Layers above register their own classes the same way.
#pragma once

#include "persistence/tabla_clases.h"

// The layer's persistent classes, one row each. KALVIO_CLASE does not build a class that is in no
// registration list, so no declared class is missing from the registration.
#define KALVIO_CLASES_PERSISTENCIA(X) \
  X(Turno)                            \
  X(AmbitoGeografico)                 \
  X(Operacion)                        \
  X(OperacionBase)                    \
  X(OperacionUsuario)
KALVIO_LISTA_REGISTRO(KALVIO_CLASES_PERSISTENCIA);

void RegistrarClasesPersistencia();
