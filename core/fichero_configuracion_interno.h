// What the configuration's source files share: the process-wide object and the conversions.
#pragma once

#include <string>

#include "platform/toolkit/codeset.h"

class FicheroConfiguracion;

namespace configuracion {

FicheroConfiguracion*& Instancia();
// Narrow text to wide and back through the toolkit's code-set converter.
std::wstring Ancho(const std::string& texto);
std::string Estrecho(const std::wstring& texto);
// A file name for the storage classes that always names the working directory's file ("./"
// before a name without a folder), so the search path for resource files is never used.
std::wstring EnDirectorioDeTrabajo(const std::string& nombre);

}  // namespace configuracion
