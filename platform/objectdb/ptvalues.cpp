// Value types of the object database.
#include "platform/objectdb/ptvalues.h"

#include <charconv>
#include <cstdlib>

#include "platform/os/codepage.h"

namespace {

// Each byte maps to exactly one UTF-16 unit through the Windows-1252 table, so the wide text has
// as many units as the narrow text has bytes.
std::u16string NarrowToWide(const std::string& text) {
  std::u16string out;
  out.reserve(text.size());
  for (char c : text) out.push_back(static_cast<char16_t>(os::Windows1252ToUnicode(c)));
  return out;
}

// Each UTF-16 unit gives exactly one byte, and any unit that UnicodeToWindows1252 rejects becomes
// '?'.
std::string WideToNarrow(const std::u16string& text) {
  std::string out;
  out.reserve(text.size());
  for (char16_t u : text) {
    char c = '?';
    if (!os::UnicodeToWindows1252(u, c)) c = '?';
    out.push_back(c);
  }
  return out;
}

// Values from 0x10000 up are split into a surrogate pair. For example, U+1F600 gives c = 0xF600, a
// high unit of 0xD800 + 0x3D = 0xD83D and a low unit of 0xDC00 + 0x200 = 0xDE00. Smaller values
// pass through unchanged.
std::u16string FromWchar(const std::wstring& text) {
  std::u16string out;
  for (wchar_t w : text) {
    char32_t c = static_cast<char32_t>(w);
    if (c >= 0x10000) {
      c -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(c));
    }
  }
  return out;
}

}  // namespace

// A null pointer gives an empty text, and that text is marked wide.
PtString::PtString(const wchar_t* text) : PtString(std::wstring(text ? text : L"")) {}
PtString::PtString(const std::wstring& text) : wide_(FromWchar(text)), is_wide_(true) {}

// If to_chars fails, the range buffer..buffer is kept, so the text is empty rather than partial.
PtString::PtString(double value) {
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  narrow_.assign(buffer, ec == std::errc() ? end : buffer);
}

PtString::PtString(int value) : narrow_(std::to_string(value)) {}

// Each call on a wide text rebuilds the mutable cache, so a pointer taken from an earlier Narrow
// or c_str call may no longer hold the old contents.
void PtString::NarrowFromWide() const { narrow_ = WideToNarrow(wide_); }

std::u16string PtString::Wide16() const { return is_wide_ ? wide_ : NarrowToWide(narrow_); }

// Surrogate pairs are joined back together: 0xD83D followed by 0xDE00 gives 0x10000 + (0x3D << 10)
// + 0x200 = 0x1F600. A lone surrogate is passed on as it stands.
std::wstring PtString::Wide() const {
  const std::u16string w = Wide16();
  std::wstring out;
  for (size_t i = 0; i < w.size(); ++i) {
    char32_t c = w[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < w.size() && w[i + 1] >= 0xDC00 && w[i + 1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (w[i + 1] - 0xDC00);
      ++i;
    }
    out.push_back(static_cast<wchar_t>(c));
  }
  return out;
}

// Leading blanks and tabs are skipped, and so is one '+', which from_chars does not accept.
// from_chars stops where the number ends, so an empty or non-numeric text fails and gives 0.
double PtString::ToDouble() const {
  const std::string& s = Narrow();
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  const char* first = s.data() + i;
  if (i < s.size() && s[i] == '+') ++first;
  double value = 0;
  auto [ptr, ec] = std::from_chars(first, s.data() + s.size(), value);
  return ec == std::errc() ? value : 0.0;
}

// min keeps the start at 0, so Right(10) of "abc" starts at 3 - 3 = 0. Wide lengths count code
// units, so a surrogate pair counts as two.
PtString PtString::Right(size_t n) const {
  if (is_wide_) return PtString(wide_.substr(wide_.size() - std::min(n, wide_.size())));
  return PtString(narrow_.substr(narrow_.size() - std::min(n, narrow_.size())));
}

PtString PtString::Left(size_t n) const {
  if (is_wide_) return PtString(wide_.substr(0, n));
  return PtString(narrow_.substr(0, n));
}

// The result stays narrow only when both sides are narrow. Otherwise both sides are widened and
// the result becomes wide, and Narrow rebuilds the stale narrow cache from it later.
PtString& PtString::operator+=(const PtString& other) {
  if (!is_wide_ && !other.is_wide_) {
    narrow_ += other.narrow_;
  } else {
    wide_ = Wide16() + other.Wide16();
    is_wide_ = true;
  }
  return *this;
}

// Two narrow texts compare by bytes. If either side is wide, both compare as UTF-16, so narrow
// "abc" equals wide u"abc".
bool operator==(const PtString& a, const PtString& b) {
  if (!a.is_wide_ && !b.is_wide_) return a.narrow_ == b.narrow_;
  return a.Wide16() == b.Wide16();
}

std::strong_ordering operator<=>(const PtString& a, const PtString& b) {
  if (!a.is_wide_ && !b.is_wide_) {
    const int c = a.narrow_.compare(b.narrow_);  // char_traits<char> compares as unsigned
    return c < 0   ? std::strong_ordering::less
           : c > 0 ? std::strong_ordering::greater
                   : std::strong_ordering::equal;
  }
  return a.Wide16() <=> b.Wide16();
}

// Packed 1020304 gives year 102, month 3 and day 4.
PtDate::PtDate(int32_t packed) {
  if (packed == 0) return;
  year_ = packed / 10000;
  month_ = (packed / 100) % 100;
  day_ = packed % 100;
}

// Counting starts in March, so the leap day falls last: months 3..12 become 0..9, and January and
// February belong to the year before. The era is floored for negative years. Trace for 1970-01-01:
// y = 1969, mp = 10, doy = 306, era = 4, yoe = 369, doe = 135080, and 584388 + 135080 - 719468 =
// 0.
int64_t PtDate::DayNumber() const {
  // Days from civil (Howard Hinnant's algorithm).
  int64_t y = year_ - (month_ <= 2 ? 1 : 0);
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t mp = (month_ + 9) % 12;
  const int64_t doy = (153 * mp + 2) / 5 + day_ - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// This reverses DayNumber, so day 0 gives day 1, month 1, year 1970.
PtDate PtDate::FromDayNumber(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int y = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
  return PtDate(d, m, y);
}

// Adding days through day numbers rolls month and year over, so this needs a valid date.
PtDate& PtDate::operator+=(int days) {
  *this = FromDayNumber(DayNumber() + days);
  return *this;
}

// Day 0 is a Thursday (4). Adding 7 before the last modulo keeps negative remainders in range: n =
// -1 gives (-1 + 7 + 4) % 7 = 3, which is Wednesday.
PtWeekDay PtDate::DayOfTheDate() const {
  const int64_t n = DayNumber();  // 1970-01-01 was a Thursday
  const int64_t w = ((n % 7) + 7 + 4) % 7;
  return static_cast<PtWeekDay>(w);
}

// 12345678 gives hour 12, minute 34, second 56 and hundredths 78, the reverse of ToInt.
PtTime PtTime::FromInt(int32_t packed) {
  return PtTime(static_cast<int8_t>(packed / 1000000), static_cast<int8_t>((packed / 10000) % 100),
                static_cast<int8_t>((packed / 100) % 100), static_cast<int16_t>(packed % 100));
}
