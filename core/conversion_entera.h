// Whole numbers out of doubles: a quantity rounded to units and narrowed to a 32-bit int, checked.
#pragma once

// Rounds `valor` to 0 decimals as RedondearDecimales does and converts it to a 32-bit int through
// gsl::narrow. NaN, infinities and values outside the int range throw gsl::narrowing_error before
// any conversion (a cast of such a double to int would be undefined).
int ConvertirEntero(double valor);
