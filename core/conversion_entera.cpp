// Checked conversion of a rounded double to a 32-bit int.
#include "core/conversion_entera.h"

#include <cmath>
#include <gsl/narrow>
#include <limits>

#include "core/redondeo.h"

int ConvertirEntero(double valor) {
  const double redondeado = RedondearDecimales(valor, 0);
  // The bounds are exact doubles: -2^31 and 2^31.
  constexpr double kMinimo = static_cast<double>(std::numeric_limits<int>::min());
  constexpr double kTope = -kMinimo;
  if (std::isnan(redondeado) || redondeado < kMinimo || redondeado >= kTope) throw gsl::narrowing_error{};
  return gsl::narrow<int>(redondeado);
}
