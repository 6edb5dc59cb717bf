// Conversions between the object database's strings (8-bit or 16-bit) and the program's narrow
// (Windows-1252) and wide texts.
#pragma once

#include <string>

#include "platform/objectdb/ptvalues.h"

// An 8-bit string byte for byte; in a 16-bit one each character below 256 becomes that byte and
// every other character "_".
std::string PtStringATexto(const PtString& texto);

// The string as wide text, in a process-wide buffer of its own that the next call replaces (copy
// the result before calling again): a 16-bit string character by character, an 8-bit one through
// the toolkit's code-set converter.
const wchar_t* PtStringATextoAncho(const PtString& texto);

// The wide text as a (16-bit) database string; a null pointer gives an empty string.
PtString TextoAnchoAPtString(const wchar_t* texto);
