// The toolkit's date data: a calendar date (year, month, day) that can be copied and compared.
// A default date is today's local date (zafLocalTimeSource when a test has fixed it).
#pragma once

#include <compare>

class ZafDateData {
 public:
  ZafDateData();
  ZafDateData(int year, int month, int day) : year_(year), month_(month), day_(day) {}

  int Year() const { return year_; }
  int Month() const { return month_; }
  int Day() const { return day_; }

  // Dates order by year, then month, then day.
  friend auto operator<=>(const ZafDateData&, const ZafDateData&) = default;

 private:
  int year_ = 0;
  int month_ = 0;
  int day_ = 0;
};
