// The budget chapters where a concept of the bank is used through the units that consume it, and
// the test that they all lie inside one chapter; shared by units of work and elements.
#pragma once

#include "persistence/turno.h"

class CapituloPresupuesto;

// For each process of `usuarios` in order, its owner unit Q: when Q is compound, the budget items
// priced by the owners of Q's users (renamed and sorted by code, as BuscarUsuariosOrdenados does),
// then Q's own items; each item's parent chapter is appended to `capitulos` unless held. Items
// hanging from a budget, and processes, units, items or chapters gone meanwhile, give nothing.
void ReunirCapitulosDeUsuarios(Turno& quien, PtObjectSet& usuarios, PtObjectSet& capitulos);

// True unless some chapter of `capitulos` is neither `capitulo` (object identity) nor one of the
// chapters below it; with no chapter given, true only when `capitulos` is empty.
bool CapitulosDentroDe(CapituloPresupuesto* capitulo, PtObjectSet& capitulos);
