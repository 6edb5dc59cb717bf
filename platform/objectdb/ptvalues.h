// Value types of the object database: PtString (Windows-1252 narrow text or 16-bit wide text),
// dates and times, booleans, object identifiers and class identifiers.
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

// Text value. The narrow form holds Windows-1252 bytes; the wide form holds UTF-16 code units.
// Reading a narrow text of a wide one maps characters Windows-1252 lacks to '?'.
class PtString {
 public:
  PtString() = default;
  PtString(const char* text) : narrow_(text ? text : "") {}
  PtString(std::string text) : narrow_(std::move(text)) {}
  PtString(std::string_view text) : narrow_(text) {}
  PtString(const wchar_t* text);
  PtString(const std::wstring& text);
  PtString(std::u16string text) : wide_(std::move(text)), is_wide_(true) {}
  // The number's own text form: shortest round-trip digits, "." as decimal point.
  explicit PtString(double value);
  explicit PtString(int value);

  bool IsWide() const { return is_wide_; }
  bool IsEmpty() const { return is_wide_ ? wide_.empty() : narrow_.empty(); }
  size_t GetLen() const { return is_wide_ ? wide_.size() : narrow_.size(); }

  // Windows-1252 bytes
  const std::string& Narrow() const {
    if (is_wide_) NarrowFromWide();
    return narrow_;
  }
  std::u16string Wide16() const;  // UTF-16 code units
  std::wstring Wide() const;      // the system's wide text
  const char* c_str() const { return Narrow().c_str(); }
  operator const char*() const { return c_str(); }

  // The leading number of the text ("12.5abc" gives 12.5, no number gives 0); locale-free.
  double ToDouble() const;

  // The last n characters (all when n exceeds the length).
  PtString Right(size_t n) const;
  PtString Left(size_t n) const;

  PtString& operator+=(const PtString& other);
  friend PtString operator+(PtString a, const PtString& b) { return a += b; }
  friend bool operator==(const PtString& a, const PtString& b);
  friend bool operator==(const PtString& a, const char* b) { return a == PtString(b); }
  friend std::strong_ordering operator<=>(const PtString& a, const PtString& b);
  friend std::strong_ordering operator<=>(const PtString& a, const char* b) { return a <=> PtString(b); }

 private:
  void NarrowFromWide() const;  // fills the cache below

  mutable std::string narrow_;  // cache of the narrow form when wide
  std::u16string wide_;
  bool is_wide_ = false;
};

enum PtWeekDay { PtSunday = 0, PtMonday, PtTuesday, PtWednesday, PtThursday, PtFriday, PtSaturday };

// Calendar date. The empty date (default, or built from 0) has day, month and year 0.
class PtDate {
 public:
  PtDate() = default;
  PtDate(int day, int month, int year) : day_(day), month_(month), year_(year) {}
  // From the packed form year * 10000 + month * 100 + day; 0 gives the empty date.
  explicit PtDate(int32_t packed);

  int GetDay() const { return day_; }
  int GetMonth() const { return month_; }
  int GetYear() const { return year_; }
  void SetDay(int d) { day_ = d; }
  void SetMonth(int m) { month_ = m; }
  void SetYear(int y) { year_ = y; }
  bool IsEmpty() const { return day_ == 0 && month_ == 0 && year_ == 0; }
  int32_t ToInt() const { return year_ * 10000 + month_ * 100 + day_; }
  explicit operator int32_t() const { return ToInt(); }

  PtWeekDay DayOfTheDate() const;
  // Days since 1970-01-01 of a valid date (proleptic Gregorian calendar).
  int64_t DayNumber() const;
  static PtDate FromDayNumber(int64_t days);

  PtDate& operator+=(int days);
  PtDate& operator-=(int days) { return *this += -days; }
  PtDate& operator++() { return *this += 1; }
  friend PtDate operator+(PtDate d, int days) { return d += days; }
  friend PtDate operator-(PtDate d, int days) { return d -= days; }
  friend int64_t operator-(const PtDate& a, const PtDate& b) { return a.DayNumber() - b.DayNumber(); }
  friend bool operator==(const PtDate& a, const PtDate& b) { return a.ToInt() == b.ToInt(); }
  friend auto operator<=>(const PtDate& a, const PtDate& b) { return a.ToInt() <=> b.ToInt(); }

 private:
  int day_ = 0, month_ = 0, year_ = 0;
};

class PtTime {
 public:
  PtTime() = default;
  PtTime(int8_t hour, int8_t minute, int8_t second, int16_t hundredths = 0)
      : hour_(hour), minute_(minute), second_(second), hundredths_(hundredths) {}
  int8_t GetHour() const { return hour_; }
  int8_t GetMinute() const { return minute_; }
  int8_t GetSecond() const { return second_; }
  int16_t GetHundredths() const { return hundredths_; }
  int32_t ToInt() const { return ((hour_ * 100 + minute_) * 100 + second_) * 100 + hundredths_; }
  static PtTime FromInt(int32_t packed);
  friend bool operator==(const PtTime& a, const PtTime& b) { return a.ToInt() == b.ToInt(); }
  friend auto operator<=>(const PtTime& a, const PtTime& b) { return a.ToInt() <=> b.ToInt(); }

 private:
  int8_t hour_ = 0, minute_ = 0, second_ = 0;
  int16_t hundredths_ = 0;
};

class PtDateTime {
 public:
  PtDateTime() = default;
  PtDateTime(const PtDate& date, const PtTime& time) : date_(date), time_(time) {}
  const PtDate& GetDate() const { return date_; }
  const PtTime& GetTime() const { return time_; }
  void SetDate(const PtDate& d) { date_ = d; }
  void SetTime(const PtTime& t) { time_ = t; }
  friend bool operator==(const PtDateTime&, const PtDateTime&) = default;
  friend auto operator<=>(const PtDateTime& a, const PtDateTime& b) {
    if (auto c = a.date_ <=> b.date_; c != 0) return c;
    return a.time_ <=> b.time_;
  }

 private:
  PtDate date_;
  PtTime time_;
};

using PtBoolean = bool;

// Identity of a stored object inside its database; 0 is no object.
class PtObjId {
 public:
  // An identifier is the class number above a sequence of this many bits.
  static constexpr int kSequenceBits = 40;
  static constexpr uint64_t kMaxSequence = (uint64_t{1} << kSequenceBits) - 1;
  static constexpr uint64_t kMaxClassNumber = (uint64_t{1} << (64 - kSequenceBits)) - 1;

  PtObjId() = default;
  explicit PtObjId(uint64_t value) : value_(value) {}
  // The identifier of a class number and a sequence, each within its maximum.
  PtObjId(uint64_t class_number, uint64_t sequence) : value_(class_number << kSequenceBits | sequence) {}
  uint64_t Value() const { return value_; }
  bool IsNull() const { return value_ == 0; }
  // Class number encoded in the identifier.
  int ClassNumber() const { return static_cast<int>(value_ >> kSequenceBits); }
  friend bool operator==(const PtObjId&, const PtObjId&) = default;
  friend auto operator<=>(const PtObjId&, const PtObjId&) = default;

 private:
  uint64_t value_ = 0;
};

// Class number, schema version and dictionary name. Local class number 0 is the null class.
class PtClassIdentifier {
 public:
  PtClassIdentifier() = default;
  PtClassIdentifier(int version, int class_number, const char* dictionary = "dict")
      : version_(version), number_(class_number), dictionary_(dictionary ? dictionary : "") {}
  int GetVersion() const { return version_; }
  int GetLocalClassId() const { return number_; }
  const std::string& GetDictionary() const { return dictionary_; }
  bool IsNull() const { return number_ == 0; }
  bool EqualWithoutVersion(const PtClassIdentifier& other) const { return number_ == other.number_; }
  friend bool operator==(const PtClassIdentifier& a, const PtClassIdentifier& b) {
    return a.number_ == b.number_ && a.version_ == b.version_;
  }

 private:
  int version_ = 0;
  int number_ = 0;
  std::string dictionary_;
};
