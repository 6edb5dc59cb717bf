// The toolkit's big-number data: a number and the number format that writes it for a field.
// A format reads "%[,][.n]B" (the mark character first, "B" last): "," groups the thousands and
// ".n" gives exactly n decimals (0 without it); the separators are the running locale's.
#pragma once

#include <string>

#include "platform/toolkit/types.h"

class ZafBignumData {
 public:
  explicit ZafBignumData(double value = 0.0) : value_(value) {}
  double Value() const { return value_; }
  void SetValue(double value) { value_ = value; }
  // The number in the format, cut to at most `capacity` characters; a format that does not read
  // as above writes the number grouped with no decimals.
  std::wstring FormattedText(const std::wstring& format, int capacity) const;

  // The number carried to `decimals` places (0 to 15; 12 is the toolkit's own precision), halves
  // away from zero through its decimal text, never through the process locale.
  ZafBignumData Rounded(int decimals = 12) const;
  // The number with its sign changed.
  ZafBignumData operator-() const { return ZafBignumData(-value_); }
  // The number read back as a double.
  explicit operator double() const { return value_; }

 private:
  double value_ = 0.0;
};

// The number format made from the pattern "%c,.%dB" with the mark and the decimals: ('%', 2) gives
// "%,.2B".
std::wstring ZafBignumFormat(ZafIChar mark, int decimals);
