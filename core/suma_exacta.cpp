// Exact sums of rounded amounts: whole counts of the decimal unit, or an exact double summation.
#include "core/suma_exacta.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr double kMaximoExacto = 9007199254740992.0;  // 2^53: every integer below it is a double
// The largest count a term may stand for (2^43), far below 2^53 so that many terms add up safely.
constexpr double kMaximoCuenta = kMaximoExacto / 1024;
constexpr double kDosA52 = 4503599627370496.0;
// How far a scaled term may lie from its count: four ulps of the scaled value (an ulp of x is at
// most 2^-52 |x|).
constexpr double kUlpsDeCuenta = 4.0 / kDosA52;

}  // namespace

SumaExacta::SumaExacta(int decimales) {
  // The powers of ten an exact double holds, as std::pow gives them.
  static constexpr double kEscalas[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  if (decimales < 0) decimales = 0;
  if (decimales > 15) decimales = 15;
  escala_ = kEscalas[decimales];
}

void SumaExacta::Anadir(double valor) {
  if (!std::isfinite(valor)) {
    finito_ = false;
    noFinito_ += valor;
    return;
  }
  ingenua_ += valor;
  if (enUnidades_) {
    const double escalado = valor * escala_;
    // The nearest whole count (an exact half to the even one, as std::nearbyint gives it): below
    // 2^52 the sum with 2^52 is rounded to a whole number and taking 2^52 away again is exact.
    // A term rounded to the decimals is the double nearest a count of the unit, and scaling it
    // adds one rounding more: it lies within two ulps of the count. Any wider margin would take
    // finer decimals of a large term for a count (10000000.001 at 2 decimals is no count).
    const double magnitudEscalada = std::fabs(escalado);
    if (magnitudEscalada < kMaximoCuenta) {
      const double cuenta = escalado >= 0.0 ? (escalado + kDosA52) - kDosA52 : (escalado - kDosA52) + kDosA52;
      if (std::fabs(escalado - cuenta) <= kUlpsDeCuenta * magnitudEscalada) {
        unidades_ += static_cast<int64_t>(cuenta);
        if (unidades_ <= static_cast<int64_t>(kMaximoExacto) &&
            unidades_ >= -static_cast<int64_t>(kMaximoExacto)) {
          if (!enVector_ && numeroParciales_ < kParcialesFijos)
            fijos_[numeroParciales_++] = valor;
          else
            Poner(numeroParciales_, valor);
          return;
        }
      }
    }
    enUnidades_ = false;
    SumarGuardados();
  }
  AnadirParcial(valor);
}

void SumaExacta::Poner(std::size_t n, double valor) {
  if (enVector_) {
    masParciales_.resize(n);
    masParciales_.push_back(valor);
  } else if (n < kParcialesFijos) {
    fijos_[n] = valor;
  } else {
    masParciales_.assign(fijos_, fijos_ + n);
    masParciales_.push_back(valor);
    enVector_ = true;
  }
  numeroParciales_ = n + 1;
}

void SumaExacta::SumarGuardados() {
  double enSitio[kParcialesFijos];
  std::vector<double> enVector;
  const double* terminos = enSitio;
  const std::size_t numero = numeroParciales_;
  if (enVector_) {
    enVector.swap(masParciales_);
    terminos = enVector.data();
    enVector_ = false;
  } else {
    std::copy(fijos_, fijos_ + numero, enSitio);
  }
  numeroParciales_ = 0;
  for (std::size_t i = 0; i < numero && !desbordada_; ++i) AnadirParcial(terminos[i]);
}

void SumaExacta::AnadirParcial(double valor) {
  if (desbordada_) return;
  // Exact partials (Shewchuk): each step keeps the rounding error of the addition as a partial.
  double x = valor;
  double* const parciales = enVector_ ? masParciales_.data() : fijos_;
  size_t n = 0;
  for (size_t k = 0; k < numeroParciales_; ++k) {
    double y = parciales[k];
    if (std::fabs(x) < std::fabs(y)) std::swap(x, y);
    const double alto = x + y;
    if (!std::isfinite(alto)) {
      // Beyond the range of a double the exact sum cannot be held: the plain sum stands.
      desbordada_ = true;
      return;
    }
    const double bajo = y - (alto - x);
    if (bajo != 0.0) parciales[n++] = bajo;
    x = alto;
  }
  Poner(n, x);
}

double SumaExacta::Total() const {
  if (!finito_) return noFinito_;
  if (enUnidades_) return static_cast<double>(unidades_) / escala_;
  if (desbordada_) return ingenua_;
  // Adds the partials from the largest, stopping where the rest can no longer change the result;
  // a half-way case is corrected with the sign of the next partial.
  if (numeroParciales_ == 0) return 0.0;
  const double* const parciales = Parciales();
  size_t i = numeroParciales_;
  double alto = parciales[--i];
  double bajo = 0.0;
  while (i > 0) {
    const double x = alto;
    const double y = parciales[--i];
    alto = x + y;
    const double yr = alto - x;
    bajo = y - yr;
    if (bajo != 0.0) break;
  }
  if (i > 0 && ((bajo < 0.0 && parciales[i - 1] < 0.0) || (bajo > 0.0 && parciales[i - 1] > 0.0))) {
    const double y = bajo * 2.0;
    const double x = alto + y;
    if (y == x - alto) alto = x;
  }
  return alto;
}
