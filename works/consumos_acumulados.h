// The running totals of a list of decomposition lines that a budget or chapter consumption walk
// fills: the list is sorted by each line's computed amount, largest first, and each line keeps the
// total of the amounts up to itself.
#pragma once

#include "core/dinero.h"
#include "works/obras.h"

// Sorts the lines in place by computed amount, descending (equal amounts keep their order; entries
// whose line is gone are dropped), resets the shared amount (Consumo::ImporteConsumoVacio) to 0 with
// 2 decimals, then gives each line in turn the shared amount plus its own amount, as its amount and
// as the shared amount. Statuses are checked on `turno`.
void AcumularImportesConsumos(Turno& turno, PtObjectSet& consumos);
