// The works classes as one group: the companions' member-offset functions need every class of the
// ring complete by the end of each file that names one, so every header of the group ends by
// including this one.
#pragma once

#include "works/capitulo_presupuesto.h"    // IWYU pragma: export
#include "works/certificacion.h"           // IWYU pragma: export
#include "works/linea_formula.h"           // IWYU pragma: export
#include "works/linea_medicion.h"          // IWYU pragma: export
#include "works/medicion.h"                // IWYU pragma: export
#include "works/medicion_certificacion.h"  // IWYU pragma: export
#include "works/partida.h"                 // IWYU pragma: export
#include "works/partida_alzada.h"          // IWYU pragma: export
#include "works/partida_base.h"            // IWYU pragma: export
#include "works/partida_porcentaje.h"      // IWYU pragma: export
#include "works/partida_precio.h"          // IWYU pragma: export
#include "works/presupuesto.h"             // IWYU pragma: export
