// Registration of the model layer's classes (bank, works, specifications, plan) with the object
// database, and the hooks the layers below leave for the models. The program calls it once at start,
// before the first database is opened; calling it again is harmless.
#pragma once

#include "persistence/tabla_clases.h"

// The layer's persistent classes, one row each; KALVIO_CLASE does not build a class in no list.
#define KALVIO_CLASES_MODELOS(X) \
  X(Banco)                       \
  X(ConceptoParametrico)         \
  X(CapituloConceptos)           \
  X(CapituloUnidades)            \
  X(CapituloElementos)           \
  X(Elemento)                    \
  X(UnidadDeObra)                \
  X(Proceso)                     \
  X(Consumo)                     \
  X(Porcentaje)                  \
  X(ConceptoAsociado)            \
  X(Documento)                   \
  X(LineaMedicion)               \
  X(LineaFormula)                \
  X(Medicion)                    \
  X(MedicionCertificacion)       \
  X(Partida)                     \
  X(PartidaPrecio)               \
  X(PartidaBase)                 \
  X(PartidaPresupuesto)          \
  X(PartidaAlzadaAJustificar)    \
  X(PartidaAlzada)               \
  X(PartidaPorcentaje)           \
  X(CapituloPresupuesto)         \
  X(Presupuesto)                 \
  X(Certificacion)               \
  X(Obra)                        \
  X(ParametroVexo)               \
  X(FamiliaParametrosVexo)       \
  X(Pliego)                      \
  X(FacetaPliego)                \
  X(ParrafoPliego)               \
  X(ArticuloPliego)              \
  X(CapituloPliego)              \
  X(Intervalo)                   \
  X(Plan)                        \
  X(Simbolo)                     \
  X(Calendario)                  \
  X(Tarea)                       \
  X(Predecesora)                 \
  X(CapituloActividades)         \
  X(DatosListado)                \
  X(Entidad)                     \
  X(Division)                    \
  X(Residuo)                     \
  X(DetalleResiduo)              \
  X(CapituloResiduos)            \
  X(DetalleResiduoElemento)      \
  X(Transporte)
KALVIO_LISTA_REGISTRO(KALVIO_CLASES_MODELOS);

// Registers the persistence layer's classes, then this list, and installs the models' hooks:
// Turno::PonerFuenteDecimales, Turno::PonerCopiaDocumento, BaseGBD::PonerOperacionesBanco (with the reset
// of the legacy unit lists) and AmbitoGeografico::PonerQuitarDeListas (a deleted scope leaves the
// specification paragraphs). Defined at the top of the layer (models/registro_clases_modelos.cpp).
void RegistrarClasesModelos();
