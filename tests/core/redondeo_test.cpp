#include "core/redondeo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

struct Caso {
  double valor;
  int decimales;
  double normal;
  double fino;
};

TEST(RedondeoTest, HalvesHeldBelowByTheDoubleRoundUpWithinTheTolerance) {
  const Caso casos[] = {
      {2.675, 2, 2.68, 2.68},  // 267.49999999999997: gap relative to 267 below both tolerances
      {1.005, 2, 1.01, 1.00},  // gap 1.4e-16 relative: only the normal tolerance takes it
      {0.285, 2, 0.29, 0.28},
      {-2.5, 0, -3.0, -3.0},  // an exact half goes away from zero
      {0.125, 2, 0.13, 0.13},
      {0.46, 0, 0.0, 0.0},  // inside the band, but the whole part is 0 and the gap 0.04
      {2.4449999, 2, 2.44, 2.44},
      {-1.005, 2, -1.01, -1.00},
      {1234.5678, -2, 1200.0, 1200.0},  // negative decimals round to hundreds
      {1250.0, -2, 1300.0, 1300.0},
      {0.0, 2, 0.0, 0.0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << c.valor << " to " << c.decimales);
    EXPECT_EQ(RedondearDecimales(c.valor, c.decimales), c.normal);
    EXPECT_EQ(RedondearDecimalesFino(c.valor, c.decimales), c.fino);
  }
}

// Halves and whole values at the edge of the doubles that hold a fraction (2^52), negatives, and
// counts of decimals up to the last exact power of ten.
TEST(RedondeoTest, LargeValuesNegativesAndManyDecimals) {
  const Caso casos[] = {
      {4503599627370495.5, 0, 4503599627370496.0, 4503599627370496.0},  // the last half below 2^52
      {-4503599627370495.5, 0, -4503599627370496.0, -4503599627370496.0},
      {4503599627370497.0, 0, 4503599627370497.0, 4503599627370497.0},  // whole from 2^52 on
      {9007199254740992.0, -1, 9007199254740990.0, 9007199254740990.0},
      {123456789.125, 2, 123456789.13, 123456789.13},
      {-123456789.125, 2, -123456789.13, -123456789.13},
      {-0.0005, 3, -0.001, -0.001},
      {999999.9995, 3, 1000000.0, 1000000.0},
      {12345678.9012345, 5, 12345678.90123, 12345678.90123},  // in the band, but far from .5 for its size
      {0.1234567890123456, 15, 0.123456789012346, 0.123456789012346},
      {1.5e-20, 20, 2e-20, 2e-20},
      {-1.5e-20, 20, -2e-20, -2e-20},
      {2.5, 22, 2.5, 2.5},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << c.valor << " to " << c.decimales);
    EXPECT_EQ(RedondearDecimales(c.valor, c.decimales), c.normal);
    EXPECT_EQ(RedondearDecimalesFino(c.valor, c.decimales), c.fino);
  }
  // A negative value that rounds to nothing keeps its sign.
  EXPECT_TRUE(std::signbit(RedondearDecimales(-0.0001, 2)));
  EXPECT_FALSE(std::signbit(RedondearDecimales(-0.0, 2)));
}

TEST(RedondeoTest, NonFiniteAndHugeValuesComeBackUnchanged) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(RedondearDecimales(inf, 2), inf);
  EXPECT_EQ(RedondearDecimales(-inf, 2), -inf);
  EXPECT_TRUE(std::isnan(RedondearDecimales(std::nan(""), 2)));
  // value × 10^2 overflows: the value itself is the answer, not infinity.
  EXPECT_EQ(RedondearDecimales(1e307, 2), 1e307);
  EXPECT_EQ(RedondearDecimalesFino(-1e307, 400), -1e307);
  EXPECT_EQ(RedondearDecimales(5.0, -400), 0.0);
}

// Every int is a count: beyond ±309 each rounds as ±309 does (the power of ten is beyond any
// double), and the extremes (INT_MIN used to be negated) answer without failing.
TEST(RedondeoTest, EveryIntCountAnswers) {
  const double inf = std::numeric_limits<double>::infinity();
  const double valores[] = {0.0, 5.0, -5.0, 1.5, 2.675, 1e-310, 1e300, -1e300, inf};
  const int extremos[] = {
      std::numeric_limits<int>::min(), std::numeric_limits<int>::min() + 1, -1000000, -310, 310, 1000000,
      std::numeric_limits<int>::max()};
  for (double v : valores) {
    for (int d : extremos) {
      SCOPED_TRACE(testing::Message() << v << " to " << d);
      const int sostenido = d < 0 ? -309 : 309;
      EXPECT_EQ(RedondearDecimales(v, d), RedondearDecimales(v, sostenido));
      EXPECT_EQ(RedondearDecimalesFino(v, d), RedondearDecimalesFino(v, sostenido));
    }
    EXPECT_EQ(RedondearDecimales(v, std::numeric_limits<int>::max()), v);
    EXPECT_EQ(RedondearDecimales(v, std::numeric_limits<int>::min()), std::isinf(v) ? v : 0.0);
  }
  // A sweep over the whole range (with the counts near zero): -7.25 to d places.
  auto esperado = [](long long d) {
    if (d >= 2) return -7.25;
    if (d == 1) return -7.3;  // an exact half goes away from zero
    if (d == 0) return -7.0;
    return d == -1 ? -10.0 : 0.0;
  };
  std::vector<long long> cuentas;
  for (long long d = std::numeric_limits<int>::min(); d <= std::numeric_limits<int>::max(); d += 65521) {
    cuentas.push_back(d);
  }
  for (long long d = -400; d <= 400; ++d) cuentas.push_back(d);
  cuentas.push_back(std::numeric_limits<int>::max());
  for (long long d : cuentas)
    EXPECT_DOUBLE_EQ(RedondearDecimales(-7.25, static_cast<int>(d)), esperado(d)) << d;
}

}  // namespace
