// A new persistent object assigned to a database in one step: the object that cannot be assigned
// is given up before the failure raises, so no caller hand-writes the release.
#pragma once

#include "persistence/retenido.h"

class PtBase;

// A new object of class T assigned to `base`, held by the caller (who gives it up with Forget).
// Raises what T::Comprobar raises for the status of Assign, the new object already given up.
template <class T>
T* NuevoEnBase(PtBase* base) {
  Retenido<T> nuevo(new T());
  nuevo->Comprobar(nuevo->Assign(base));
  return nuevo.Liberar();
}
