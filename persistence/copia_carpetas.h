// Folder copies and the protection of a database's files.
#pragma once

#include <string>

// Copies the folder a + b into c + d (each pair joined as given, no separator added); the result
// is not answered.
void CopiarCarpeta(const std::string& a, const std::string& b, const std::string& c, const std::string& d);

// Copies a folder tree into a destination that must not exist yet, reporting problems on the
// standard error stream. False when the source is no folder, the destination exists, lies inside
// the source (nothing is made then) or cannot be made, a sub-folder's copy fails, or the source
// cannot be listed; an error on one file is reported and the copy goes on. Never raises.
bool CopiarDirectorio(const std::string& origen, const std::string& destino);

// Makes "objects.dat", "objects.idx" and "titulo.txt" of carpeta/nombre read-only (normal);
// failures are ignored. A protected database is refused by the folder opening.
void ProtegerBaseDatos(const std::string& carpeta, const std::string& nombre);
void DesprotegerBaseDatos(const std::string& carpeta, const std::string& nombre);
