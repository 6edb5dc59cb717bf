// What the certification look-ups of chapters and items share: the work root of a database and
// the chapters of one code.
#pragma once

#include <cstdint>

#include "platform/objectdb/objectdb.h"

class Obra;
class Turno;

// The first work of the database's extent, held by the caller; null for a database without one
// (or for no database).
Obra* ObraDeLaBase(PtBase* base);

// Appends to `resultado` the chapters of the owner's database whose code is exactly `codigo` (the
// query takes "*" as a pattern), in the order of the code index. Failures raise through the owner.
void CapitulosDeCodigo(Turno& duenio, const PtString& codigo, PtOnDemandSet& resultado);

class Certificacion;
class Presupuesto;

// The budget's current certification (the last of its list whose object loads), held by the
// caller; null when it has none. Unlike Presupuesto::CertificacionActual it creates nothing and
// leaves the list as it is.
Certificacion* CertificacionVigente(Presupuesto& presupuesto);

// The number of that certification; 0 for a null budget or a budget without one.
int32_t NumeroCertificacionVigente(Presupuesto* presupuesto);

// Includes the budget among PREEJECON's sub-budgets (stored) unless it is there; nothing without
// PREEJECON.
void IncluirEnContrata(Obra& obra, Presupuesto& presupuesto);
