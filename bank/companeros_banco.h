// Companions of the bank's concept classes that refer to each other (elements, units of work, their
// alternatives and lines, percentages, associated concepts): one line per class, so that every
// header of the group can name the others' lists and references.
#pragma once

#include "bank/consulta_unidad_de_obra.h"
#include "persistence/turno.h"

class Elemento;
class UnidadDeObra;
class Proceso;
class Consumo;
class Porcentaje;
class ConceptoAsociado;
class ArticuloPliego;  // specification articles; their companions come with their class
class DetalleResiduo;  // waste details; the same

KALVIO_COMPANEROS_TURNO(Elemento);
KALVIO_COMPANEROS_CON_CONSULTA(UnidadDeObra, ConsultaUnidadDeObraDe);
KALVIO_COMPANEROS_TURNO(Proceso);
KALVIO_COMPANEROS_TURNO(Consumo);
KALVIO_COMPANEROS_TURNO(Porcentaje);
KALVIO_COMPANEROS_TURNO(ConceptoAsociado);

// The companions' member-offset functions need the complete classes by the end of every file that
// names them: one header of the group brings the whole group.
#include "bank/concepto_asociado.h"  // IWYU pragma: export
#include "bank/consumo.h"            // IWYU pragma: export
#include "bank/elemento.h"           // IWYU pragma: export
#include "bank/porcentaje.h"         // IWYU pragma: export
#include "bank/proceso.h"            // IWYU pragma: export
#include "bank/unidad_de_obra.h"     // IWYU pragma: export
