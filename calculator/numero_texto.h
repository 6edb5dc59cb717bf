// Numbers of the calculator as wide texts, independent of the process locale: reading a value as
// the C library's text-to-double conversion does under the "C" locale, and writing results.
#pragma once

#include <string>

// The number at the start of the text: leading white space, sign, digits with "." as the point,
// exponent, hexadecimal, "inf" and "nan" forms; reading stops at the first character it cannot
// use (so "12,50" reads 12). A text with no number reads 0; out of range gives +-HUGE_VAL or 0.
double LeerNumero(const std::wstring& texto);

// The value in the standard stream's default format with the given significant digits (as
// "%.<precision>g"): 0.1 + 0.2 with 20 digits is 0.30000000000000004441, 1e21 is 1e+21.
std::wstring TextoGeneral(double valor, int precision);

// A numeric result of the evaluator: TextoGeneral with 20 significant digits.
std::wstring TextoDeReal(double valor);

// An integer in decimal.
std::wstring TextoDeEntero(long long valor);
