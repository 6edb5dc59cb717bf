// What the configuration's source files share: the process-wide object and the conversions.
#pragma once

#include <string>
#include <string_view>

#include "platform/toolkit/codeset.h"

class FicheroConfiguracion;
class ZafFile;

namespace configuracion {

FicheroConfiguracion*& Instancia();
// Narrow text to wide and back through the toolkit's code-set converter.
std::wstring Ancho(const std::string& texto);
std::string Estrecho(const std::wstring& texto);
// A file name for the storage classes that always names the working directory's file ("./"
// before a name without a folder), so the search path for resource files is never used.
std::wstring EnDirectorioDeTrabajo(const std::string& nombre);
// The working directory, or "." when it cannot be named.
std::string DirectorioDeTrabajo();
// Reads a stored text in either of the storage's forms (one byte or 16 bits per character); false
// when it is empty or not complete.
bool LeerTextoGuardado(ZafFile& objeto, std::string& texto);
// A section nested in another: a + "~" + b.
std::wstring Subseccion(std::wstring_view a, std::wstring_view b);

}  // namespace configuracion
