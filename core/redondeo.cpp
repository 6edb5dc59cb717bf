// Rounding with a relative tolerance around the decimal half.
#include "core/redondeo.h"

#include <cmath>
#include <cstdint>
#include <iterator>

namespace {

// The powers of ten a double holds exactly.
constexpr double kPotenciasExactas[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// 10 raised to a non-negative power: exact up to 10^22, the nearest double (or infinity) beyond.
double PotenciaDeDiez(int exponente) {
  if (exponente < static_cast<int>(std::size(kPotenciasExactas))) return kPotenciasExactas[exponente];
  return std::pow(10.0, exponente);
}

// 10^309 is beyond every double: from there on each count rounds as this one does (the value
// comes back unchanged, or 0 for negative counts), so counts are held to -309..309 before the
// power is taken. This also keeps the negation of INT_MIN out.
constexpr int kDecimalesExtremos = 309;

// 2^52: every double from here on is a whole number.
constexpr double kSinFraccion = 4503599627370496.0;

// The value made non-negative is scaled by the power of ten and split into its whole part and its
// fraction: below 2^52 by truncating to a 64-bit integer (the difference is exact, as modf's
// fraction is), from there on the scaled value is whole. The fraction is never negative.
inline double Redondear(double valor, int decimales, double tolerancia) {
  double signo = 1.0;
  if (valor < 0.0) {
    valor = -valor;
    signo = -1.0;
  }
  // A negative number of decimals divides by the power of ten instead of multiplying by its
  // inexact inverse, so rounding to tens gives exact multiples of ten.
  const bool negativos = decimales < 0;
  double potencia = 0.0;
  double escalado = 0.0;
  if (static_cast<unsigned>(decimales) < std::size(kPotenciasExactas)) {
    potencia = kPotenciasExactas[decimales];
    escalado = valor * potencia;
  } else {
    if (decimales > kDecimalesExtremos) decimales = kDecimalesExtremos;
    if (decimales < -kDecimalesExtremos) decimales = -kDecimalesExtremos;
    potencia = PotenciaDeDiez(negativos ? -decimales : decimales);
    escalado = negativos ? valor / potencia : valor * potencia;
  }

  double entero = 0.0;
  double fraccion = 0.0;
  if (escalado < kSinFraccion) {
    entero = static_cast<double>(static_cast<int64_t>(escalado));
    fraccion = escalado - entero;
  } else {
    if (!std::isfinite(escalado)) return valor * signo;  // NaN too
    entero = escalado;
  }
  if (fraccion > 0.5) {
    entero += 1.0;
  } else if (fraccion >= 0.45) {
    double hueco = 0.5 - fraccion;
    if (entero != 0.0) hueco /= entero;
    if (hueco < tolerancia) entero += 1.0;
  }
  if (entero == 0.0) return 0.0 * signo;
  return (negativos ? entero * potencia : entero / potencia) * signo;
}

}  // namespace

double RedondearDecimales(double valor, int decimales) { return Redondear(valor, decimales, 1e-15); }

double RedondearDecimalesFino(double valor, int decimales) { return Redondear(valor, decimales, 1e-16); }
