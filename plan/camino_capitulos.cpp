// The paths of the walks through chapters of activities.
#include "plan/camino_capitulos.h"

#include <string>

#include "core/literales.h"
#include "persistence/conversiones_ptstring.h"
#include "persistence/excepciones_persistencia.h"

CaminoCapitulos& CaminoCapitulos::Descendente() {
  thread_local CaminoCapitulos camino;
  return camino;
}

CaminoCapitulos& CaminoCapitulos::Ascendente() {
  thread_local CaminoCapitulos camino;
  return camino;
}

CaminoCapitulos::Paso::Paso(CaminoCapitulos& camino, const Turno& capitulo)
    : camino_(camino),
      // A chapter is known by its stored identity: the one object may be loaded again at another
      // address between two steps.
      clave_(capitulo.GetBase(),
             capitulo.IsStored() ? capitulo.GetObjId().Value() : reinterpret_cast<uintptr_t>(&capitulo)) {
  if (!camino.enCamino_.insert(clave_).second) Ciclo(capitulo);
}

void CaminoCapitulos::Ciclo(const Turno& capitulo) {
  throw error_datos(BuscarLiteral("M_CAPPRE_1") + PtStringATexto(capitulo.ObtenerCodigo()),
                    kErrorEstructuraCiclica);
}
