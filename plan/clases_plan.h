// The work plan's persistent classes, one row each: the list the plan's class sources include.
// KALVIO_CLASE does not build a class that is in no registration list; the models' registration
// (models/registro_clases_modelos.h) registers this list with the other folders'.
#pragma once

#include "persistence/tabla_clases.h"

#define KALVIO_CLASES_PLAN(X) \
  X(Intervalo)                \
  X(Plan)                     \
  X(Simbolo)                  \
  X(Calendario)               \
  X(Tarea)                    \
  X(Predecesora)              \
  X(CapituloActividades)
KALVIO_LISTA_REGISTRO(KALVIO_CLASES_PLAN);
