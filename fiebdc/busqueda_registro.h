// The search for the start of the next record in the reader's stream, by the rule of
// fiebdc/inicio_registro.h: a "~" after a "|" or at the start of a line or a file (blanks
// aside), followed by one character and a "|".
#pragma once

#include "fiebdc/lector_fiebdc.h"

// Scans from the reader's current character on (at the start of a pass, read the first character
// before the first search; after a record, the search goes on from where its reading stopped). True when a
// record starts: the reader then stands just after its "~" (the current character), so that the next
// character read is the record's letter. False at the end of the last file. Text between records that starts
// none is passed over.
bool BuscarInicioRegistro(LectorFiebdc& lector);
// The same, and `ultimo` follows the characters passed over: it ends as the last one before the
// record found (or the end) that is no blank, line end or "~" that starts no record, and keeps
// the value it came with when there is none.
bool BuscarInicioRegistro(LectorFiebdc& lector, char& ultimo);
