// The bank root of each open database, found once and kept: the by-database accessors run several
// times per decomposition line, and the root is the same object for as long as its base is open.
#pragma once

#include "platform/objectdb/objectdb.h"

class Banco;

// The activated bank root of the base, held by the cache (the caller takes no hold); null for a
// null or closed base and for a base without bank. The first call for a base loads the first
// object of its bank extent; later calls answer it while it is stored in that base. A root that
// was deleted, or made new again by an abort, is dropped and looked up again. The entry of a base
// goes (and with it the cache's hold) just before the object database frees the base.
inline Banco* BancoEnCache(PtBase* base);

namespace cache_banco {
// The entry answered last (the cache holds its root), looked at first: nearly every call asks for
// the same base. Empty once that entry goes.
struct UltimaEntrada {
  PtBase* base = nullptr;
  const PtObject* objeto = nullptr;  // the root as an object, to check it without its class
  Banco* banco = nullptr;
};
inline UltimaEntrada ultima;
// The look-up along the entries, loading the root on a base's first call.
Banco* Buscar(PtBase* base);
}  // namespace cache_banco

inline Banco* BancoEnCache(PtBase* base) {
  const cache_banco::UltimaEntrada& u = cache_banco::ultima;
  if (base && base == u.base && u.objeto->GetBase() == base && u.objeto->IsStored()) return u.banco;
  return cache_banco::Buscar(base);
}

// Drops the base's entry and gives up the cache's hold on its root.
void OlvidarBancoEnCache(PtBase* base);
