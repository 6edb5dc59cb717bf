// The title file of a database: "titulo.txt" in the database's own folder, the title in UTF-8
// followed by one LF; BaseGBD::LeerTitulo reads it back.
#pragma once

#include "platform/objectdb/objectdb.h"

// Writes the title file of the open base. A base that is not open, or a file that cannot be
// written, writes nothing and reports nothing (the title member is set by the caller anyway).
void EscribirFicheroTitulo(PtBase* base, const PtString& titulo);
