// A key that tells persistent objects apart during a walk: the stored identifier, or the object's
// address while it has none.
#pragma once

#include <cstdint>

#include "platform/objectdb/objectdb.h"

inline uint64_t IdentidadObjeto(const PtObject* objeto) {
  if (!objeto) return 0;
  const uint64_t id = objeto->GetObjId().Value();
  return id != 0 ? id : reinterpret_cast<uintptr_t>(objeto);
}
