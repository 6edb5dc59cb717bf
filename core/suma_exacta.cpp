// Exact sums of rounded amounts: whole counts of the decimal unit, or an exact double summation.
#include "core/suma_exacta.h"

#include <cmath>
#include <utility>

namespace {

constexpr double kMaximoExacto = 9007199254740992.0;  // 2^53: every integer below it is a double

}  // namespace

SumaExacta::SumaExacta(int decimales) {
  if (decimales < 0) decimales = 0;
  if (decimales > 15) decimales = 15;
  escala_ = std::pow(10.0, decimales);
}

void SumaExacta::Anadir(double valor) {
  if (!std::isfinite(valor)) {
    finito_ = false;
    noFinito_ += valor;
    return;
  }
  if (enUnidades_) {
    const double escalado = valor * escala_;
    const double cuenta = std::nearbyint(escalado);
    // A term rounded to the decimals lies within a few ulps of a whole count of the unit.
    if (std::fabs(cuenta) < kMaximoExacto / 1024 &&
        std::fabs(escalado - cuenta) <= 1e-9 * std::fmax(1.0, std::fabs(cuenta))) {
      unidades_ += static_cast<int64_t>(cuenta);
      if (unidades_ > static_cast<int64_t>(kMaximoExacto) || unidades_ < -static_cast<int64_t>(kMaximoExacto))
        enUnidades_ = false;
    } else {
      enUnidades_ = false;
    }
  }
  // Exact partials (Shewchuk): each step keeps the rounding error of the addition as a partial.
  ingenua_ += valor;
  if (desbordada_) return;
  double x = valor;
  size_t n = 0;
  for (double y : parciales_) {
    if (std::fabs(x) < std::fabs(y)) std::swap(x, y);
    const double alto = x + y;
    if (!std::isfinite(alto)) {
      // Beyond the range of a double the exact sum cannot be held: the plain sum stands.
      desbordada_ = true;
      return;
    }
    const double bajo = y - (alto - x);
    if (bajo != 0.0) parciales_[n++] = bajo;
    x = alto;
  }
  parciales_.resize(n);
  parciales_.push_back(x);
}

double SumaExacta::Total() const {
  if (!finito_) return noFinito_;
  if (enUnidades_) return static_cast<double>(unidades_) / escala_;
  if (desbordada_) return ingenua_;
  // Adds the partials from the largest, stopping where the rest can no longer change the result;
  // a half-way case is corrected with the sign of the next partial.
  if (parciales_.empty()) return 0.0;
  size_t i = parciales_.size();
  double alto = parciales_[--i];
  double bajo = 0.0;
  while (i > 0) {
    const double x = alto;
    const double y = parciales_[--i];
    alto = x + y;
    const double yr = alto - x;
    bajo = y - yr;
    if (bajo != 0.0) break;
  }
  if (i > 0 && ((bajo < 0.0 && parciales_[i - 1] < 0.0) || (bajo > 0.0 && parciales_[i - 1] > 0.0))) {
    const double y = bajo * 2.0;
    const double x = alto + y;
    if (y == x - alto) alto = x;
  }
  return alto;
}
