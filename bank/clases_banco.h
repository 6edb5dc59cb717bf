// The bank's persistent classes (its root, concepts, chapters, waste and entities), one row each:
// the list the bank's class sources include.
// KALVIO_CLASE does not build a class that is in no registration list; the models' registration
// (models/registro_clases_modelos.h) registers this list with the other folders'.
#pragma once

#include "persistence/tabla_clases.h"

#define KALVIO_CLASES_BANCO(X) \
  X(Banco)                     \
  X(CapituloUnidades)          \
  X(CapituloElementos)         \
  X(Elemento)                  \
  X(UnidadDeObra)              \
  X(Proceso)                   \
  X(Consumo)                   \
  X(Porcentaje)                \
  X(ConceptoAsociado)          \
  X(Documento)                 \
  X(Entidad)                   \
  X(Division)                  \
  X(Residuo)                   \
  X(DetalleResiduo)            \
  X(CapituloResiduos)          \
  X(DetalleResiduoElemento)    \
  X(Transporte)
KALVIO_LISTA_REGISTRO(KALVIO_CLASES_BANCO);
