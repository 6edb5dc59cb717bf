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
Banco* BancoEnCache(PtBase* base);

// Drops the base's entry and gives up the cache's hold on its root.
void OlvidarBancoEnCache(PtBase* base);
