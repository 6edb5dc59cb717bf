// The walks of a budget that the specification article collectors need, over the budget's own lists
// (first-level chapters and their sub-chapters, own items, included budgets, budgets referred to
// by items). Each budget and each chapter is visited once, so budgets or chapters that reach each
// other still end. Each function adds to the set it is given, each object once.
#pragma once

#include "platform/objectdb/objectdb.h"

class Partida;
class Presupuesto;

namespace recorrido_presupuesto {

// The units the budget's priced items are priced by (items standing for another budget go on
// into that budget).
void ReunirDePartidas(Presupuesto& presupuesto, PtObjectSet& unidades);
// The auxiliary units of those units' current processes.
void ReunirUnidades(Presupuesto& presupuesto, PtObjectSet& unidades);
// The elements of those units' current processes.
void ReunirElementos(Presupuesto& presupuesto, PtObjectSet& elementos);
// The budgets referred to by the budget-reference items, and those they refer to in turn.
void ReunirPresupuestos(Presupuesto& presupuesto, PtObjectSet& presupuestos);
// The chapter of each element (longest code prefix) and its ancestors; a chapter met again ends a
// climb.
void ReunirCapitulosElementos(Presupuesto& presupuesto, PtObjectSet& capitulos);
// The same for the units of ReunirUnidades and ReunirDePartidas.
void ReunirCapitulosUnidades(Presupuesto& presupuesto, PtObjectSet& capitulos);
// Appends the item to the budget's own items, makes the budget its parent and stores the item.
void AnadirPartida(Presupuesto& presupuesto, Partida* partida);

}  // namespace recorrido_presupuesto
