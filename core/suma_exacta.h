// Sums of amounts that are already rounded to a number of decimals, added without the binary error
// that a running double sum collects: over thousands of terms that error can move the final
// rounding by one unit of the last decimal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class SumaExacta {
 public:
  // Terms are expected to be rounded to `decimales` places (0 to 15); any term is accepted.
  explicit SumaExacta(int decimales);

  void Anadir(double valor);

  // While every term is a whole count of the unit 10^-decimales, the sum of the counts divided by
  // the unit's inverse (the double nearest the exact decimal sum). Otherwise the exact sum of the
  // terms as doubles, rounded once to the nearest double.
  double Total() const;

 private:
  // The values held by the sum: the first few in place, all of them in `masParciales_` once there
  // are more. While every term is a whole count of the unit they are the terms themselves, kept
  // as they came (the total needs no partials then); from the first term that is not, the exact
  // partials, made by adding the kept terms in their order (a sum mostly holds one or two).
  const double* Parciales() const { return enVector_ ? masParciales_.data() : fijos_; }
  // Puts the value at position n of the values held (n at most their count) and holds n + 1.
  void Poner(std::size_t n, double valor);
  // Adds the value to the exact partials.
  void AnadirParcial(double valor);
  // Leaving the counts: the kept terms become the exact partials.
  void SumarGuardados();

  static constexpr std::size_t kParcialesFijos = 8;

  double escala_;
  int64_t unidades_ = 0;
  bool enUnidades_ = true;
  // The terms kept (see Parciales), or non-overlapping partial sums whose exact total is the
  // exact total of the terms, from the smallest in magnitude.
  double fijos_[kParcialesFijos] = {};
  std::vector<double> masParciales_;
  std::size_t numeroParciales_ = 0;
  bool enVector_ = false;
  bool desbordada_ = false;
  double ingenua_ = 0.0;  // the plain running sum, answered only past the range of a double
  bool finito_ = true;
  double noFinito_ = 0.0;
};
