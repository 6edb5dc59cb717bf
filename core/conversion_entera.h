// Whole-number conversions that keep the value or fail: every narrowing of a count, a day number or
// the whole part of a real into a smaller integer type goes through here, so that a value that does
// not fit raises gsl::narrowing_error instead of wrapping round or being undefined.
#pragma once

#include <cmath>
#include <concepts>
#include <limits>

#include <gsl/narrow>

// The value in the integer type `Entero`; gsl::narrowing_error when it does not convert exactly.
template <std::integral Entero, std::integral Valor>
constexpr Entero ConvertirEntero(Valor valor) {
  return gsl::narrow<Entero>(valor);
}

// The whole part of a real (toward zero) in the signed integer type `Entero`;
// gsl::narrowing_error when it lies outside the type or is not a number. The range is tested before
// any conversion: converting an out-of-range real to an integer is undefined.
template <std::signed_integral Entero>
Entero ParteEntera(double valor) {
  const double entera = std::trunc(valor);
  constexpr double kMinimo = static_cast<double>(std::numeric_limits<Entero>::min());
  // -kMinimo is 2^(bits-1), exactly representable, one above the type's largest value.
  if (!(entera >= kMinimo && entera < -kMinimo)) throw gsl::narrowing_error();
  return static_cast<Entero>(entera);
}

// `valor` rounded to units as RedondearDecimales rounds it, in an int; gsl::narrowing_error for
// NaN, infinities and values outside the int range.
int EnteroRedondeado(double valor);
