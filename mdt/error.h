// The earthworks model's argument errors: std::domain_error whose text is the message, " Archivo: ",
// the base name of the source file that raises it, " Linea: " and the line.
#pragma once

#include <source_location>
#include <string>

namespace mdt {

[[noreturn]] void LanzarErrorDominio(const std::string& mensaje,
                                     std::source_location lugar = std::source_location::current());

}  // namespace mdt
