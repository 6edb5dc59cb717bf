// Exact sums of rounded amounts: whole counts of the decimal unit, the exact double sum when a
// term is not such a count, and the rounding they lead to.
#include "core/suma_exacta.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/redondeo.h"

namespace {

TEST(SumaExactaTest, WholeCountsOfTheUnitGiveTheExactDecimalSum) {
  SumaExacta suma(4);
  double ingenua = 0;
  for (int i = 0; i < 1995; ++i) {
    suma.Anadir(0.1);
    ingenua += 0.1;
  }
  suma.Anadir(0.0005);
  ingenua += 0.0005;
  EXPECT_EQ(suma.Total(), 199.5005);
  EXPECT_EQ(RedondearDecimales(suma.Total(), 3), 199.501);
  EXPECT_EQ(RedondearDecimales(ingenua, 3), 199.5);  // what adding doubles gives
}

// A term is a count of the unit only when it lies within a few ulps of one: the finer decimals of
// a large term are no rounding noise, and the total rounded afterwards keeps them.
TEST(SumaExactaTest, TheRoundedTotalKeepsTheFinerDecimalsOfLargeTerms) {
  struct Caso {
    int decimales;  // of the sum
    int veces;
    double termino;
    double adicional;  // added once after the repeated term
    int redondeo;      // decimals the total is rounded to
    double esperado;
  };
  const Caso casos[] = {
      {2, 5, 10000000.001, 0.0, 2, 50000000.01},
      {3, 13, 10000000.0004, 0.0, 3, 130000000.005},  // a measurement's DSP 4 lines, item at 3
      {4, 1995, 0.1, 0.0005, 3, 199.501},             // counts, where adding doubles gives 199.500
      {2, 3, 0.1 + 0.2, 0.0, 2, 0.9},                 // an ulp away from 0.3: still a count
      {2, 4, 123456789.12, -0.01, 2, 493827156.47},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.termino);
    SumaExacta suma(c.decimales);
    for (int i = 0; i < c.veces; ++i) suma.Anadir(c.termino);
    if (c.adicional != 0.0) suma.Anadir(c.adicional);
    EXPECT_EQ(RedondearDecimales(suma.Total(), c.redondeo), c.esperado);
  }
}

TEST(SumaExactaTest, TermsOutsideTheUnitAreSummedExactlyAsDoubles) {
  struct Caso {
    int decimales;
    std::initializer_list<double> terminos;
    double total;
  };
  const Caso casos[] = {
      {2, {}, 0.0},
      {2, {1e16, 1.0, -1e16}, 1.0},  // too large for counts: the exact double sum
      {3, {0.1, 0.2, 0.30000001}, 0.60000001},
      {2, {1.005, -1.005, 2.5}, 2.5},
      // Whole counts first, more of them than the sum holds in place, then terms that are not.
      {2, {0.25, 0.25, 0.25, 0.25, 0.25, 0.25, 0.25, 0.25, 0.25, 0.25, 0.25, 0.25, 1e16, -1e16}, 3.0},
      {2, {0.5, 0.5, 0.001}, 1.001},
  };
  for (const Caso& c : casos) {
    SumaExacta suma(c.decimales);
    for (double t : c.terminos) suma.Anadir(t);
    EXPECT_DOUBLE_EQ(suma.Total(), c.total);
  }
  SumaExacta infinita(2);
  infinita.Anadir(1.0);
  infinita.Anadir(std::numeric_limits<double>::infinity());
  EXPECT_TRUE(std::isinf(infinita.Total()));
}

// Terms of far-apart magnitudes each leave a partial of their own: more of them than the sum
// keeps in place, and the exact total survives the cancelling that a plain sum loses.
TEST(SumaExactaTest, ManyFarApartTermsCancelExactly) {
  SumaExacta suma(2);
  for (int k = -10; k <= 10; ++k) suma.Anadir(std::ldexp(1.0, 60 * k));
  EXPECT_EQ(suma.Total(), std::ldexp(1.0, 600));  // the rest is below half its last place
  for (int k = 10; k >= -10; --k)
    if (k != 0) suma.Anadir(-std::ldexp(1.0, 60 * k));
  EXPECT_EQ(suma.Total(), 1.0);
}

}  // namespace
