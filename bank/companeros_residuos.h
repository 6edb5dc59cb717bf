// Companions of the waste classes, which refer to each other (waste chapters list waste concepts,
// a concept points at its chapter, a detail at its concept): one line per class, so that every
// header of the group can name the others' lists and references.
#pragma once

#include "persistence/turno.h"

class Residuo;
class CapituloResiduos;
class DetalleResiduo;
class DetalleResiduoElemento;

KALVIO_COMPANEROS_TURNO(Residuo);
KALVIO_COMPANEROS_TURNO(CapituloResiduos);
KALVIO_COMPANEROS_TURNO(DetalleResiduo);
KALVIO_COMPANEROS_TURNO(DetalleResiduoElemento);

// The companions' member-offset functions need the complete classes by the end of every file that
// names them: one header of the group brings the whole group.
#include "bank/capitulo_residuos.h"  // IWYU pragma: export
#include "bank/detalle_residuo.h"    // IWYU pragma: export
#include "bank/residuo.h"            // IWYU pragma: export
