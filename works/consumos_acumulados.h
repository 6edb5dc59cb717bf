// The running totals of a list of decomposition lines that a budget or chapter consumption walk
// fills, and the amount the walks share: the list is sorted by each line's computed amount, largest
// first, and each line keeps the total of the amounts up to itself.
#pragma once

#include "core/dinero.h"
#include "works/obras.h"

class AcumulacionPartidas;

// The shared amount of the consumption walks; the grand total of the last walk.
Dinero ImporteConsumoVacio();
void AsignarImporteConsumoVacio(const Dinero& importe);

// Sorts the lines in place by computed amount, descending (equal amounts keep their order), resets
// the shared amount to 0 with 2 decimals, then gives each line in turn the shared amount plus its
// own amount, as its amount and as the shared amount. Statuses are checked on `turno`.
void AcumularImportesConsumos(Turno& turno, PtObjectSet& consumos);

// The chapter's items and sub-chapters accumulated into the set with the weights (see
// Presupuesto::AcumularConsumos): the chapter's own accumulation, called here by the budget.
void AcumularPartidasDeCapitulo(CapituloPresupuesto& capitulo, AcumulacionPartidas& acumulacion, double k1,
                                double k2, double k3);
