// The persistent classes of the specifications and parametric concepts, one row each: the list
// their class sources include.
// KALVIO_CLASE does not build a class that is in no registration list; the models' registration
// (models/registro_clases_modelos.h) registers this list with the other folders'.
#pragma once

#include "persistence/tabla_clases.h"

#define KALVIO_CLASES_PLIEGOS(X) \
  X(ConceptoParametrico)         \
  X(CapituloConceptos)           \
  X(Pliego)                      \
  X(FacetaPliego)                \
  X(ParrafoPliego)               \
  X(ArticuloPliego)              \
  X(CapituloPliego)              \
  X(TramoPliego)
KALVIO_LISTA_REGISTRO(KALVIO_CLASES_PLIEGOS);
