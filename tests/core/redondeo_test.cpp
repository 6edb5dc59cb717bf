#include "core/redondeo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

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

}  // namespace
