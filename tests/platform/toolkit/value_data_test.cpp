// The toolkit's date and big-number data as the earthworks model uses them.
#include <gtest/gtest.h>

#include <ctime>

#include "platform/toolkit/bignum.h"
#include "platform/toolkit/date_data.h"
#include "platform/toolkit/i18n.h"

namespace {

std::tm DiaFijo() {
  std::tm t{};
  t.tm_year = 2026 - 1900;
  // tm_mon counts from 0, so 2 is March; tm_year counts from 1900.
  t.tm_mon = 2;
  t.tm_mday = 14;
  return t;
}

TEST(ZafDateData, DefaultIsTodayAndDatesCompare) {
  // Default construction takes its day from this hook. It is set back to null right away so no
  // other code sees the fixed day.
  zafLocalTimeSource = &DiaFijo;
  const ZafDateData hoy;
  zafLocalTimeSource = nullptr;
  EXPECT_EQ(hoy, ZafDateData(2026, 3, 14));
  EXPECT_LT(ZafDateData(2026, 3, 14), ZafDateData(2026, 3, 15));
  EXPECT_LT(ZafDateData(2025, 12, 31), ZafDateData(2026, 1, 1));
  EXPECT_GT(ZafDateData(2026, 2, 1), ZafDateData(2026, 1, 31));
  ZafDateData copia = hoy;
  EXPECT_EQ(copia, hoy);
}

TEST(ZafBignumData, CarriesToTwelveDecimalsNegatesAndReadsBack) {
  // Rounding is to twelve decimals with ties away from zero. 2.0000000000005 becomes
  // 2.000000000001 and its negative is symmetric, 999.9999999999996 carries to 1000, and 1e-13
  // vanishes to 0.
  const std::pair<double, double> casos[] = {{0.1 + 0.2, 0.3},
                                             {100.0000000000001, 100.0},
                                             {2.0000000000005, 2.000000000001},
                                             {-2.0000000000005, -2.000000000001},
                                             {1e-13, 0.0},
                                             {123456.789, 123456.789},
                                             {999.9999999999996, 1000.0},
                                             {1e300, 1e300}};
  for (const auto& [valor, esperado] : casos)
    EXPECT_EQ(static_cast<double>(ZafBignumData(valor).Rounded(12)), esperado) << valor;
  EXPECT_EQ(static_cast<double>(-ZafBignumData(4.25)), -4.25);
  // A tie at zero decimals also rounds up: 7.5 becomes 8.
  EXPECT_EQ(ZafBignumData(7.5).Rounded(0).Value(), 8.0);
  // What it already had stays as it was.
  EXPECT_EQ(ZafBignumData(1234.5).FormattedText(L"%,.2B", 20), L"1.234,50");
}

}  // namespace
