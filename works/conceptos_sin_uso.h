// What nothing in a works database uses, and the deletion of every object of a set.
#pragma once

class PtBase;
class PtObjectSet;

// Appends to the set every unit of work of the database that acts as no compound element and that
// no priced item uses; the units stay in the database.
void UnidadesSinUso(PtBase* base, PtObjectSet& resultado);

// Delete every object of the set from its database (depth 1; an entry whose object is gone is
// passed over) and then empty the set (an extent empties by itself): taking the last entry each
// time (the set is counted once and walked that many steps) / from the last position down. A read
// or a delete that fails raises error_poet.
void BorrarObjetosDeConjuntoPorCursor(PtObjectSet& conjunto);
void BorrarObjetosDeConjuntoInverso(PtObjectSet& conjunto);
