// The works' persistent classes (works, budgets, items, measurements, certifications), one row
// each: the list the works' class sources include.
// KALVIO_CLASE does not build a class that is in no registration list; the models' registration
// (models/registro_clases_modelos.h) registers this list with the other folders'.
#pragma once

#include "persistence/tabla_clases.h"

#define KALVIO_CLASES_OBRAS(X) \
  X(LineaMedicion)             \
  X(LineaFormula)              \
  X(Medicion)                  \
  X(MedicionCertificacion)     \
  X(Partida)                   \
  X(PartidaPrecio)             \
  X(PartidaBase)               \
  X(PartidaPresupuesto)        \
  X(PartidaAlzadaAJustificar)  \
  X(PartidaAlzada)             \
  X(PartidaPorcentaje)         \
  X(CapituloPresupuesto)       \
  X(Presupuesto)               \
  X(Certificacion)             \
  X(Obra)                      \
  X(ParametroVexo)             \
  X(FamiliaParametrosVexo)     \
  X(DatosListado)
KALVIO_LISTA_REGISTRO(KALVIO_CLASES_OBRAS);
