// The texts of the parametric library's messages, composed from the language tables.
#pragma once

#include <initializer_list>
#include <string>

// The text of `clave` with each "%s" or "%d", in order, replaced by the next argument as it is
// (an argument is never read as a format); cut to `maximo` characters when that is not 0.
std::string ComponerLiteral(const char* clave, std::initializer_list<std::string> argumentos,
                            std::size_t maximo = 0);

// A modal message box in the running language: title and text are Windows-1252. Answers the
// button pressed.
int MostrarMensajeDll(const std::string& titulo, const std::string& texto, int iconoPregunta, int botones,
                      int defecto);
