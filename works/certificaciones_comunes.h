// What the certification look-ups of chapters and items share: the work root of a database and
// the chapters of one code.
#pragma once

#include "platform/objectdb/objectdb.h"

class Obra;
class Turno;

// The first work of the database's extent, held by the caller; null for a database without one
// (or for no database).
Obra* ObraDeLaBase(PtBase* base);

// Appends to `resultado` the chapters of the owner's database whose code is exactly `codigo` (the
// query takes "*" as a pattern), in the order of the code index. Failures raise through the owner.
void CapitulosDeCodigo(Turno& duenio, const PtString& codigo, PtOnDemandSet& resultado);
