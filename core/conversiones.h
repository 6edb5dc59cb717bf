// Conversions between the program's narrow text (Windows-1252) and wide text, and numbers written
// as wide text. Numbers never follow the process locale. The conversions of the object database's
// strings live beside that layer, with a result buffer of their own.
#pragma once

#include <string>

// The text as wide text, held in one process-wide buffer that the next call replaces: copy the
// result before calling again. Byte 0x80 always becomes the euro sign U+20AC. The text ends at its
// first zero byte.
const wchar_t* ConvertirAUnicode(const std::string& texto);

// Wide text in the program's code page; the euro sign becomes byte 0x80 and a character the code
// page cannot hold becomes '?'. A null pointer gives an empty text.
std::string ConvertirALocal(const wchar_t* texto);

// Decimal digits, with a leading '-' for negatives; no grouping.
std::wstring EnteroATextoAncho(int valor);
std::wstring EnteroSinSignoATextoAncho(unsigned int valor);
// The shortest form of a standard stream in its default floating format with `precision`
// significant digits: 0.1 + 0.2 with 20 gives 0.30000000000000004441, 1e21 gives 1e+21.
std::wstring RealATextoAncho(double valor, int precision);
