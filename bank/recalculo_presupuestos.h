// The recomputation of a budget's amount that the price column and process changes run on every
// budget of the work's two lists. The budget amounts are installed here by the models'
// registration; until one is installed the budgets are fetched and stored unchanged.
#pragma once

class Presupuesto;

using RecalculoPresupuesto = void (*)(Presupuesto& presupuesto);

// Installs the recomputation (null: none); answers the one installed before.
RecalculoPresupuesto PonerRecalculoPresupuesto(RecalculoPresupuesto recalculo);
RecalculoPresupuesto ObtenerRecalculoPresupuesto();
