// Locale-independent text of numbers in records: the shortest decimal text of a double that reads
// back exactly, and lenient readers of the leading integer or decimal number of a text.
#pragma once

#include <string>
#include <string_view>

// Shortest plain decimal text (digits, "." as the point, no exponent) that reads back to exactly
// the same double: 13 -> "13", 10.5 -> "10.5", 0.1 -> "0.1". Infinities and NaN give "inf"/"nan".
std::string TextoDecimal(double valor);

// Decimal text of an integer.
std::string TextoEntero(long long valor);

// Leading integer of the text, as atoi reads it (blanks, then a sign and digits); 0 when the text
// starts with no number. Values beyond the range of int saturate at its limits.
int EnteroInicial(std::string_view texto);

// Leading decimal number of the text (blanks, a sign, digits with an optional "." and exponent);
// 0 when the text starts with no number, and 0 for a number beyond the range of a double. Words
// such as "inf" or "nan" and hexadecimal forms are not numbers here.
double DecimalInicial(std::string_view texto);
