// TramoPliego: declaration and the document it belongs to.
#include "specs/tramo_pliego.h"

#include "specs/clases_pliegos.h"
#include "specs/pliego.h"

KALVIO_CLASE(TramoPliego, Turno);

bool TramoPliego::DelPliego(const Pliego& pliego) const {
  return pliego.IsStored() && pliego_.StoredId() == pliego.GetObjId().Value();
}

void TramoPliego::AsignarPliego(Pliego* pliego) { Comprobar(pliego_.SetReference(pliego)); }
