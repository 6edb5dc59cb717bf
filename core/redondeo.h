// Rounding of amounts to a number of decimals: half away from zero, with a tolerance that lets a
// decimal half held a little below .5 by the double still round up.
#pragma once

#include <cstdint>

// Rounds half away from zero to `decimales` places (negative places round to tens, hundreds...).
// A fraction from .45 up to .5 rounds up when its distance to .5, relative to the integer part,
// is below 1e-15. Infinities, NaN and values too large to hold a fraction come back unchanged.
// Any int is a valid count: beyond ±309 (10^309 exceeds every double) each rounds as ±309 does.
// Inlined where called for the usual case (0 to 22 decimals, a scaled magnitude below 2^52 whose fraction
// lies outside .45 to .5), which gives what RedondearDecimalesCompleto gives; the rest is left to it.
[[gnu::always_inline]] inline double RedondearDecimales(double valor, int decimales);

// RedondearDecimales for every value and count, out of line: what the inline case falls back on.
double RedondearDecimalesCompleto(double valor, int decimales);

// The same with a ten times smaller tolerance (1e-16).
double RedondearDecimalesFino(double valor, int decimales);

namespace redondeo {

// The powers of ten a double holds exactly.
inline constexpr double kPotenciasExactas[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                               1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
inline constexpr unsigned kNumeroPotencias = sizeof kPotenciasExactas / sizeof kPotenciasExactas[0];

// 2^52: every double from here on is a whole number.
inline constexpr double kSinFraccion = 4503599627370496.0;

}  // namespace redondeo

[[gnu::always_inline]] inline double RedondearDecimales(double valor, int decimales) {
  // The steps of RedondearDecimalesCompleto for this case: the magnitude scaled by an exact power,
  // split by a 64-bit truncation (exact below 2^52), the whole part put back in the value's sign
  // (a value below 0 gives -0.0 when it rounds to nothing; -0.0 itself gives +0.0).
  if (static_cast<unsigned>(decimales) < redondeo::kNumeroPotencias) {
    const double potencia = redondeo::kPotenciasExactas[decimales];
    const bool negativo = valor < 0.0;
    const double escalado = (negativo ? -valor : valor) * potencia;
    if (escalado < redondeo::kSinFraccion) {  // false for NaN
      double entero = static_cast<double>(static_cast<int64_t>(escalado));
      const double fraccion = escalado - entero;
      if (fraccion < 0.45 || fraccion > 0.5) {
        if (fraccion > 0.5) entero += 1.0;
        if (entero == 0.0) return negativo ? -0.0 : 0.0;
        const double redondeado = entero / potencia;
        return negativo ? -redondeado : redondeado;
      }
    }
  }
  return RedondearDecimalesCompleto(valor, decimales);
}
