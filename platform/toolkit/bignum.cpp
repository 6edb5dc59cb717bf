// The big-number data: reading its number format and writing the number with it.
#include "platform/toolkit/bignum.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <string>
#include <system_error>

#include "platform/toolkit/i18n.h"

std::wstring ZafBignumData::FormattedText(const std::wstring& format, int capacity) const {
  bool grouped = true;
  int decimals = 0;
  // Only a format ending in "B" is read. Index 0 is the mark and is skipped, and the final "B" is
  // never read as a digit.
  const bool readable = format.size() >= 2 && format.back() == L'B';
  if (readable) {
    std::size_t i = 1;
    // "%,.2B" gives grouped with 2 decimals, "%.3B" ungrouped with 3. "%B" reads as ungrouped,
    // while a format without "B" keeps grouped with 0 decimals.
    grouped = i < format.size() - 1 && format[i] == L',';
    if (grouped) ++i;
    if (i < format.size() - 1 && format[i] == L'.') {
      ++i;
      while (i < format.size() - 1 && format[i] >= L'0' && format[i] <= L'9')
        decimals = std::min(15, decimals * 10 + (format[i++] - L'0'));
    }
  }
  // A negative capacity is taken as 0.
  return ZafFormatNumberAs(value_, decimals, grouped, static_cast<std::size_t>(std::max(0, capacity)));
}

std::wstring ZafBignumFormat(ZafIChar mark, int decimals) {
  return std::wstring(1, mark) + L",." + std::to_wstring(decimals) + L"B";
}

ZafBignumData ZafBignumData::Rounded(int decimals) const {
  decimals = std::clamp(decimals, 0, 15);
  if (!std::isfinite(value_)) return *this;
  // The shortest decimal text of the double decides: 0.1 + 0.2 carried to 12 places is 0.3.
  std::array<char, 64> digits{};
  // Scientific form gives one digit before the point: 123.45 gives "1.2345e+02", so the mantissa
  // is "12345" and the exponent 2.
  const auto [end, error] =
      std::to_chars(digits.data(), digits.data() + digits.size(), value_, std::chars_format::scientific);
  if (error != std::errc()) return *this;
  const std::string text(digits.data(), end);
  const std::size_t e = text.find('e');
  const bool negative = text[0] == '-';
  std::string mantissa;
  for (std::size_t i = negative ? 1 : 0; i < e; ++i)
    if (text[i] != '.') mantissa += text[i];
  int exponent = 0;
  std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);
  // The value is 0.mantissa × 10^(exponent + 1); keep the digits up to `decimals` places.
  const int kept = exponent + 1 + decimals;
  // The text already has no more digits than asked for, so the value is unchanged.
  if (kept >= static_cast<int>(mantissa.size())) return *this;
  // The first digit lies beyond the place after the last one kept, so the number rounds to zero.
  // For example 0.0004 at 2 decimals: -4 + 1 + 2 = -1. The sign of zero is kept.
  if (kept < 0) return ZafBignumData(negative ? -0.0 : 0.0);
  // The leading "0" takes a carry out of a run of nines: 9.96 at 1 decimal gives "099", which
  // becomes "100", so the result is 10.
  std::string whole = "0" + mantissa.substr(0, static_cast<std::size_t>(kept));
  if (mantissa[static_cast<std::size_t>(kept)] >= '5') {
    std::size_t i = whole.size();
    while (i-- > 0) {
      if (whole[i] == '9') {
        whole[i] = '0';
      } else {
        ++whole[i];
        break;
      }
    }
  }
  const std::string result = std::string(negative ? "-" : "") + whole + "e" + std::to_string(-decimals);
  double value = 0.0;
  // from_chars reads with "." whatever the process locale.
  std::from_chars(result.data(), result.data() + result.size(), value);
  return ZafBignumData(value);
}
