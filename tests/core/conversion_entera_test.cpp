// Checked whole-number conversion: rounding first, then refusal of what no int holds.
#include "core/conversion_entera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <gsl/narrow>
#include <limits>

namespace {

// Halves go away from zero, and rounding comes before the range check, so 2147483646.6 becomes
// INT_MAX.
TEST(EnteroRedondeado, RoundsHalvesAwayFromZero) {
  const std::pair<double, int> casos[] = {{2.5, 3},
                                          {-2.5, -3},
                                          {2.4999, 2},
                                          {0.45, 0},
                                          {-0.4, 0},
                                          {2147483647.0, 2147483647},
                                          {-2147483648.0, -2147483647 - 1},
                                          {2147483646.6, 2147483647}};
  for (const auto& [valor, entero] : casos) EXPECT_EQ(EnteroRedondeado(valor), entero) << valor;
}

// NaN, the infinities and ±1e12 are refused, along with 2147483647.5 and -2147483648.5, which
// round just outside int. Each throws gsl::narrowing_error.
TEST(EnteroRedondeado, RefusesWhatNoIntHolds) {
  for (double malo : {std::nan(""), std::numeric_limits<double>::infinity(),
                      -std::numeric_limits<double>::infinity(), 1e12, -1e12, 2147483647.5, -2147483648.5})
    EXPECT_THROW(EnteroRedondeado(malo), gsl::narrowing_error) << malo;
}

}  // namespace
