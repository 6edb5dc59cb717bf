// Helpers on database strings, string lists and object sets shared by the domain classes.
#pragma once

#include "platform/objectdb/objectdb.h"

// When the text begins with `desde`, its whole leading run of `desde` becomes `hasta`; answers 0.
// Concept classes store a code's leading "_" run as "!" this way, and searches by code do the same.
int ReemplazarCaracteresIniciales(char desde, char hasta, PtString& texto);

// Appends to `destino` the pieces of every entry of `origen` (split at byte 0xFF) that it does not
// hold yet; an empty piece ends its entry.
void FusionarListaCadenas(const PtStringLSet& origen, PtStringLSet& destino);

// The first object of the set whose information text (GetInfo) is `informacion`, held by the
// caller; null when none matches.
PtObject* BuscarObjetoPorInformacion(const PtString& informacion, PtObjectSet& conjunto);

// The object of `base` whose information text is `informacion`, loaded directly through the class
// number and sequence the text holds (no walk over the database), held by the caller; null when the
// text is malformed, belongs to another database, or no such object is stored there.
PtObject* CargarObjetoPorInformacion(const PtString& informacion, PtBase* base);
