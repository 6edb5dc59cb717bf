// The category lists of a price breakdown: positions read and fed, and the working lists a unit
// makes for one breakdown.
#pragma once

#include "bank/companeros_banco.h"
#include "core/dinero.h"

// The category at the position, held by the caller; null outside the list.
ConceptoAsociado* CategoriaEn(ConceptoAsociadoIndirectLSet& categorias, int posicion);
// The amount of the category at the position; 0 with 2 decimals outside the list.
Dinero ImporteCategoria(ConceptoAsociadoIndirectLSet& categorias, int posicion);
// Adds the amount to the category at the position (nothing outside the list) and, with a process,
// points the category at it.
void SumarACategoria(ConceptoAsociadoIndirectLSet& categorias, int posicion, const Dinero& importe,
                     Proceso* proceso);
// Empties the list; its concepts, made for one breakdown, leave the database when stored there.
// Raises nothing (it runs on an error's way out too).
void DestruirCategorias(ConceptoAsociadoIndirectLSet& categorias);
