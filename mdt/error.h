// The earthworks model's argument errors: std::domain_error whose text is the message, " Archivo: ",
// the base name of the source file that raises it, " Linea: " and the line.
#pragma once

#include <string>

namespace mdt {

[[noreturn]] void LanzarErrorDominio(const std::string& mensaje, const char* fichero, int linea);

}  // namespace mdt

// Raises the error at the place where it is written.
#define MDT_ERROR_DOMINIO(mensaje) ::mdt::LanzarErrorDominio((mensaje), __FILE__, __LINE__)
