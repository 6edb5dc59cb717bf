// The units a recursive walk over decompositions is inside of, outermost first. Entering a unit
// already on the path is a cycle: error_datos with "M_PROCESO_1" and the unit's code
// (kErrorDescomposicionCiclica). Each kind of walk keeps its own path.
#pragma once

#include <algorithm>
#include <vector>

#include "bank/unidad_de_obra.h"
#include "core/literales.h"
#include "persistence/conversiones_ptstring.h"
#include "persistence/excepciones_persistencia.h"

// The error of a unit met again on a walk's own path: "M_PROCESO_1" and the unit's code.
inline error_datos ErrorCicloUnidad(const UnidadDeObra& unidad) {
  return error_datos(BuscarLiteral("M_PROCESO_1") + PtStringATexto(unidad.ObtenerCodigo()),
                     kErrorDescomposicionCiclica);
}

// Raises that error for a unit the walk holds, released first.
[[noreturn]] inline void LanzarCicloUnidad(UnidadDeObra* unidad) {
  error_datos error = ErrorCicloUnidad(*unidad);
  unidad->Forget();
  throw error;
}

class CaminoUnidades {
 public:
  // The unit on the path while the step lives (also when the walk raises).
  class Paso {
   public:
    Paso(CaminoUnidades& camino, const UnidadDeObra& unidad) : camino_(camino) {
      std::vector<const UnidadDeObra*>& v = camino.unidades_;
      if (std::find(v.begin(), v.end(), &unidad) != v.end()) throw ErrorCicloUnidad(unidad);
      v.push_back(&unidad);
    }
    Paso(const Paso&) = delete;
    Paso& operator=(const Paso&) = delete;
    ~Paso() { camino_.unidades_.pop_back(); }

   private:
    CaminoUnidades& camino_;
  };

 private:
  std::vector<const UnidadDeObra*> unidades_;
};
