// Language and locale from the environment, and time formatting.
#include "platform/toolkit/i18n.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <ctime>
#include <cwchar>
#include <system_error>

#include "platform/os/locale_name.h"

namespace {

// ZafI18nSet looks the upper-cased country up here. A country not listed gets day/month/year, a
// decimal comma and a dot for thousands.
struct CountryConventions {
  const char* country;
  const wchar_t* dateTime;
  wchar_t decimal;
  wchar_t thousands;
};
// Countries whose conventions differ from day/month/year with a decimal comma.
constexpr CountryConventions kConventions[] = {
    {"MX", L"%d/%m/%Y %H:%M:%S", L'.', L','},
    {"US", L"%m/%d/%Y %H:%M:%S", L'.', L','},
    {"GB", L"%d/%m/%Y %H:%M:%S", L'.', L','},
    {"CH", L"%d.%m.%Y %H:%M:%S", L'.', L'\''},
};

// zafLanguage and zafLocale point at these two objects, and ZafI18nSet assigns into them rather
// than moving the pointers, so the pointers stay valid and never null.
ZafLanguage theLanguage("es");                                // NOLINT(cert-err58-cpp): start-up allocation
ZafLocale theLocale("ES", L"%d/%m/%Y %H:%M:%S", L',', L'.');  // NOLINT(cert-err58-cpp): start-up allocation

// Each byte goes through unsigned char, because std::tolower and std::toupper are undefined for
// negative char values other than EOF.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}
std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}
// True only for exactly two alphabetic bytes: "C", "POSIX", an empty name and "eng" all fail.
bool Letters(const std::string& s) {
  return s.size() == 2 &&
         std::all_of(s.begin(), s.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
}

}  // namespace

ZafLanguage* zafLanguage = &theLanguage;
ZafLocalTimeSource zafLocalTimeSource = nullptr;
ZafLocale* zafLocale = &theLocale;

ZafLocale::ZafLocale(std::string country, std::wstring dateTimeFormat, ZafIChar decimalSeparator,
                     ZafIChar thousandsSeparator)
    : country_(std::move(country)),
      dateTimeFormat_(std::move(dateTimeFormat)),
      decimalSeparator_(decimalSeparator),
      thousandsSeparator_(thousandsSeparator) {}

// The language is only lower-cased, not checked. For example ("EN", "us") stores "en" and takes
// the "US" row: %m/%d/%Y with a decimal point and a comma for thousands.
void ZafI18nSet(const std::string& language, const std::string& country) {
  theLanguage.SetCode(Lower(language));
  const std::string c = Upper(country);
  for (const auto& k : kConventions)
    if (c == k.country) {
      theLocale = ZafLocale(c, k.dateTime, k.decimal, k.thousands);
      return;
    }
  theLocale = ZafLocale(c, L"%d/%m/%Y %H:%M:%S", L',', L'.');
}

// For "es_MX.UTF-8", base is "es_MX", language "es" and country "MX". For "C", the language fails
// Letters and Spanish of Spain is set. For "pt", the empty country fails and kDefaults gives "PT".
void ZafI18nSetLocaleName(const std::string& name) {
  // language[_COUNTRY][.codeset][@modifier]
  std::string base = name.substr(0, name.find_first_of(".@"));
  std::string language = base.substr(0, base.find('_'));
  std::string country = base.find('_') == std::string::npos ? "" : base.substr(base.find('_') + 1);
  if (!Letters(language)) {
    ZafI18nSet("es", "ES");
    return;
  }
  language = Lower(language);
  if (!Letters(country)) {
    static const struct {
      const char* language;
      const char* country;
    } kDefaults[] = {{"es", "ES"}, {"en", "GB"}, {"pt", "PT"}, {"fr", "FR"}, {"de", "DE"}, {"it", "IT"}};
    country = "";
    // The languages in kDefaults are distinct, so at most one entry matches even though the loop
    // does not stop.
    for (const auto& d : kDefaults)
      if (language == d.language) country = d.country;
    // For example "nl" gives "NL", which is not in kConventions and so gets the default
    // conventions.
    if (country.empty()) country = Upper(language);
  }
  ZafI18nSet(language, country);
}

void ZafI18nInitialize() { ZafI18nSetLocaleName(os::SystemLocaleName()); }

// The code page is always ".1252", whatever codeset the locale name carried.
std::string ZafSystemLocaleName() { return zafLanguage->Code() + "_" + zafLocale->Country() + ".1252"; }

std::tm ZafCurrentLocalTime() {
  // The source is read on every call, so a test may set or clear it at any time.
  if (zafLocalTimeSource) return zafLocalTimeSource();
  std::tm local{};
  const std::time_t now = std::time(nullptr);
  localtime_r(&now, &local);
  return local;
}

int ZafFormatCurrentTime(ZafIChar* buffer, int capacity) {
  if (!buffer || capacity <= 0) return 0;
  // If the text and its terminator do not fit, wcsftime answers 0. For example, the default format
  // is 19 characters, so a capacity of 19 gives 0 and an empty buffer.
  capacity = std::min(capacity, 128);
  const std::tm local = ZafCurrentLocalTime();
  const std::size_t n =
      std::wcsftime(buffer, static_cast<std::size_t>(capacity), zafLocale->DateTimeFormat().c_str(), &local);
  if (n == 0) buffer[0] = L'\0';
  return static_cast<int>(n);
}

std::wstring ZafFormatNumber(double value, int decimals) {
  return ZafFormatNumberAs(value, decimals, true, 24);
}

std::wstring ZafFormatNumberAs(double value, int decimals, bool grouped, std::size_t maximum) {
  // Decimals outside 0..15 are clamped, and NaN or an infinity is formatted as 0.
  decimals = std::clamp(decimals, 0, 15);
  if (!std::isfinite(value)) value = 0.0;
  // The longest fixed form of a double fits here: 309 integer digits plus a sign, a point and 15
  // decimals.
  std::array<char, 400> cifras{};
  const auto [fin, error] =
      std::to_chars(cifras.data(), cifras.data() + cifras.size(), value, std::chars_format::fixed, decimals);
  if (error != std::errc()) return L"";
  std::string texto(cifras.data(), fin);
  bool negativo = !texto.empty() && texto.front() == '-';
  if (negativo) texto.erase(0, 1);
  // A negative value that rounds to all zeros loses its sign. For example, -0.001 with 2 decimals
  // gives "0,00".
  if (texto.find_first_not_of("0.") == std::string::npos) negativo = false;  // no "-0,00"
  const std::size_t punto = texto.find('.');
  const std::string entera = texto.substr(0, punto);
  std::wstring salida = negativo ? L"-" : L"";
  for (std::size_t i = 0; i < entera.size(); ++i) {
    // A separator goes before each digit that has a multiple of three digits after it. For
    // example, "1234567" gets one before index 1 and one before index 4, giving "1.234.567" in the
    // default locale.
    if (grouped && i > 0 && (entera.size() - i) % 3 == 0) salida += zafLocale->ThousandsSeparator();
    salida += static_cast<wchar_t>(entera[i]);
  }
  if (punto != std::string::npos) {
    salida += zafLocale->DecimalSeparator();
    for (std::size_t i = punto + 1; i < texto.size(); ++i) salida += static_cast<wchar_t>(texto[i]);
  }
  // The cut is from the end, so decimals are lost before integer digits.
  if (salida.size() > maximum) salida.resize(maximum);
  return salida;
}
