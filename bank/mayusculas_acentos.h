// Upper case for the bank's bulk text passes: ASCII letters and the seven Spanish small letters
// á é í ó ú ü ñ become capitals; every other character, accented or not, stays as it is.
#pragma once

#include <string>

#include "platform/objectdb/objectdb.h"

// On Windows-1252 bytes.
std::string MayusculasConAcentos(std::string texto);
// A narrow text as above; a wide one keeps its width (the seven letters have the same numbers in
// Unicode as in Windows-1252).
PtString MayusculasConAcentos(const PtString& texto);
