// Rounding with a relative tolerance around the decimal half.
#include "core/redondeo.h"

#include <cmath>
#include <iterator>

namespace {

// 10 raised to a non-negative power: exact up to 10^22, the nearest double (or infinity) beyond.
double PotenciaDeDiez(int exponente) {
  static constexpr double kExactas[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  if (exponente < static_cast<int>(std::size(kExactas))) return kExactas[exponente];
  return std::pow(10.0, exponente);
}

// 10^309 is beyond every double: from there on each count rounds as this one does (the value
// comes back unchanged, or 0 for negative counts), so counts are held to -309..309 before the
// power is taken. This also keeps the negation of INT_MIN out.
constexpr int kDecimalesExtremos = 309;

double Redondear(double valor, int decimales, double tolerancia, bool fraccionAbsoluta) {
  if (decimales > kDecimalesExtremos) decimales = kDecimalesExtremos;
  if (decimales < -kDecimalesExtremos) decimales = -kDecimalesExtremos;
  double signo = 1.0;
  if (valor < 0.0) {
    valor = -valor;
    signo = -1.0;
  }
  // A negative number of decimals divides by the power of ten instead of multiplying by its
  // inexact inverse, so rounding to tens gives exact multiples of ten.
  const bool negativos = decimales < 0;
  const double potencia = PotenciaDeDiez(negativos ? -decimales : decimales);
  const double escalado = negativos ? valor / potencia : valor * potencia;
  if (!std::isfinite(escalado)) return valor * signo;

  double entero = 0.0;
  double fraccion = std::modf(escalado, &entero);
  if (fraccionAbsoluta) fraccion = std::fabs(fraccion);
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

double RedondearDecimales(double valor, int decimales) { return Redondear(valor, decimales, 1e-15, false); }

double RedondearDecimalesFino(double valor, int decimales) {
  return Redondear(valor, decimales, 1e-16, true);
}
