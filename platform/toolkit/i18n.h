// Language and locale of the running program: the language code ("es"), the locale whose string
// identifier is the country ("MX"), its date-and-time format and decimal separator, the system
// locale name ("es_ES.1252"), and the current time formatted by the locale.
#pragma once

#include <cstddef>
#include <ctime>
#include <string>

#include "platform/toolkit/types.h"

class ZafLanguage {
 public:
  explicit ZafLanguage(std::string code) : code_(std::move(code)) {}
  // Two lower-case letters, as "es", "en", "pt".
  const std::string& Code() const { return code_; }
  std::wstring StringID() const { return std::wstring(code_.begin(), code_.end()); }
  void SetCode(std::string code) { code_ = std::move(code); }

 private:
  std::string code_;
};

class ZafLocale {
 public:
  ZafLocale(std::string country, std::wstring dateTimeFormat, ZafIChar decimalSeparator,
            ZafIChar thousandsSeparator);
  // The country code as the locale's string identifier, as "MX".
  const std::string& Country() const { return country_; }
  std::wstring StringID() const { return std::wstring(country_.begin(), country_.end()); }
  // strftime conversions: %d %m %Y %H %M %S and the like.
  const std::wstring& DateTimeFormat() const { return dateTimeFormat_; }
  ZafIChar DecimalSeparator() const { return decimalSeparator_; }
  ZafIChar ThousandsSeparator() const { return thousandsSeparator_; }

 private:
  std::string country_;
  std::wstring dateTimeFormat_;
  ZafIChar decimalSeparator_;
  ZafIChar thousandsSeparator_;
};

// The running language and locale; set from the environment at start-up (ZafI18nInitialize),
// Spanish of Spain until then. Never null.
extern ZafLanguage* zafLanguage;
extern ZafLocale* zafLocale;

// Sets language and locale from a locale name as the environment gives it ("es_MX.UTF-8",
// "en_US", "C"). A name without language (C, POSIX, empty) gives Spanish of Spain.
void ZafI18nSetLocaleName(const std::string& name);
// Sets them from LC_ALL, LC_MESSAGES or LANG, the first that is set and not empty.
void ZafI18nInitialize();
// Sets language and country directly; the locale takes the country's conventions.
void ZafI18nSet(const std::string& language, const std::string& country);

// Language, "_", country, ".", code page: "es_ES.1252".
std::string ZafSystemLocaleName();

// Where the current local time comes from; null (the default) is the system clock. Tests set a
// fixed clock to compare dated output byte for byte.
using ZafLocalTimeSource = std::tm (*)();
extern ZafLocalTimeSource zafLocalTimeSource;

// The current local time: the fixed clock when one is set, else the system clock.
std::tm ZafCurrentLocalTime();

// The current local time in the locale's date-and-time format into buffer (at most capacity wide
// characters with the terminator, capacity at most 128); answers the characters written.
int ZafFormatCurrentTime(ZafIChar* buffer, int capacity);

// A number with exactly `decimals` decimals (0 to 15) and its thousands grouped, in the separators
// of the running locale (never those of the process locale); at most 24 characters, the rest cut.
std::wstring ZafFormatNumber(double value, int decimals);
// The same with or without the thousands grouped, cut to at most `maximum` characters.
std::wstring ZafFormatNumberAs(double value, int decimals, bool grouped, std::size_t maximum);
