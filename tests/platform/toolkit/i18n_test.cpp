/*
 * Tests locale selection and the formatting that depends on it. ZafI18nSetLocaleName,
 * ZafI18nInitialize and ZafI18nSet set the global zafLanguage and zafLocale. These then decide the
 * decimal separator, the date order of ZafFormatCurrentTime, and the grouping of ZafFormatNumber
 * and ZafBignumData. The wide-string helpers are also checked, and they read a null pointer as an
 * empty string. Tests that change the locale set es_ES again at the end, so later tests start from
 * it.
 */
#include "platform/toolkit/i18n.h"
#include "platform/toolkit/bignum.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cwchar>

#include "platform/toolkit/wide_text.h"

namespace {

TEST(I18nTest, LocaleNamesGiveLanguageCountryAndConventions) {
  struct Case {
    const char* name;
    const char* language;
    const char* country;
    wchar_t decimal;
    // In every case the system name carries the .1252 suffix, whatever encoding the given name
    // had.
    const char* system;
  } cases[] = {
      {"es_MX.UTF-8", "es", "MX", L'.', "es_MX.1252"}, {"es_ES.UTF-8", "es", "ES", L',', "es_ES.1252"},
      {"en_US", "en", "US", L'.', "en_US.1252"},       {"pt_BR.utf8@euro", "pt", "BR", L',', "pt_BR.1252"},
      {"pt", "pt", "PT", L',', "pt_PT.1252"},          {"C", "es", "ES", L',', "es_ES.1252"},
      {"POSIX", "es", "ES", L',', "es_ES.1252"},       {"", "es", "ES", L',', "es_ES.1252"},
      {"x1_??", "es", "ES", L',', "es_ES.1252"},
  };
  for (const auto& c : cases) {
    ZafI18nSetLocaleName(c.name);
    EXPECT_EQ(zafLanguage->Code(), c.language) << c.name;
    EXPECT_EQ(zafLocale->Country(), c.country) << c.name;
    EXPECT_EQ(zafLocale->DecimalSeparator(), c.decimal) << c.name;
    EXPECT_EQ(ZafSystemLocaleName(), c.system) << c.name;
  }
  // The last case fell back to Spain, so the country's string id is "ES".
  EXPECT_EQ(zafLocale->StringID(), L"ES");
}

TEST(I18nTest, EnvironmentChoosesTheLanguage) {
  setenv("LC_ALL", "es_MX.UTF-8", 1);
  ZafI18nInitialize();
  EXPECT_EQ(zafLanguage->StringID(), L"es");
  EXPECT_EQ(zafLocale->StringID(), L"MX");
  unsetenv("LC_ALL");
  // Restores the default locale so later tests do not run under es_MX.
  ZafI18nSet("es", "ES");
}

TEST(I18nTest, CurrentTimeFitsTheBufferGiven) {
  ZafI18nSet("es", "ES");
  ZafIChar buffer[128];
  const int n = ZafFormatCurrentTime(buffer, 128);
  // 19 is 10 date characters, a space and 8 time characters; index 2 follows the day and index 13
  // follows the hour (11 + 2).
  ASSERT_EQ(n, 19);  // dd/mm/yyyy hh:mm:ss
  EXPECT_EQ(buffer[2], L'/');
  EXPECT_EQ(buffer[13], L':');
  ZafIChar small[8];
  // 8 cells cannot hold 19 characters and the terminator, so nothing is written but an empty
  // string and 0 is returned.
  EXPECT_EQ(ZafFormatCurrentTime(small, 8), 0);
  EXPECT_EQ(small[0], L'\0');
  EXPECT_EQ(ZafFormatCurrentTime(nullptr, 8), 0);
}

TEST(I18nTest, FixedClockFormatsInTheLocalesFormat) {
  // tm_mon counts from zero, so 2 is March; en_US writes month first (03/05) and es_ES day first
  // (05/03).
  zafLocalTimeSource = [] {
    std::tm t{};
    t.tm_year = 2024 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 5;
    t.tm_hour = 7;
    t.tm_min = 8;
    t.tm_sec = 9;
    return t;
  };
  ZafIChar buffer[128];
  ZafI18nSet("en", "US");
  ZafFormatCurrentTime(buffer, 128);
  EXPECT_STREQ(buffer, L"03/05/2024 07:08:09");
  ZafI18nSet("es", "ES");
  ZafFormatCurrentTime(buffer, 128);
  EXPECT_STREQ(buffer, L"05/03/2024 07:08:09");
  // Restores the real clock for later tests.
  zafLocalTimeSource = nullptr;
}

// Numbers with grouping and exactly the decimals asked, in the running locale's separators and
// never the process locale's.
TEST(I18nTest, NumbersTakeTheRunningLocalesSeparators) {
  struct Caso {
    const char* idioma;
    const char* pais;
    double valor;
    int decimales;
    const wchar_t* texto;
  };
  // 999.999 rounds to 1000 and gains a group, and -0.001 rounds to zero with no minus sign.
  const Caso casos[] = {
      {"es", "ES", 1234.5, 2, L"1.234,50"},
      {"en", "US", 1234.5, 2, L"1,234.50"},
      {"es", "MX", 1234.5, 2, L"1,234.50"},
      {"es", "ES", -1234567.891, 0, L"-1.234.568"},
      {"es", "ES", 0.5, 3, L"0,500"},
      {"es", "ES", 999.999, 2, L"1.000,00"},
      {"es", "ES", -0.001, 2, L"0,00"},
      {"es", "ES", 12.0, 0, L"12"},
      {"es", "ES", 1e30, 2, L"1.000.000.000.000.000.01"},  // cut at 24 characters
  };
  for (const Caso& c : casos) {
    ZafI18nSet(c.idioma, c.pais);
    EXPECT_EQ(ZafFormatNumber(c.valor, c.decimales), c.texto) << c.idioma << "_" << c.pais << " " << c.valor;
  }
  ZafI18nSet("es", "ES");
}

// The big-number data writes what its format asks: grouping, exactly n decimals, at most the
// capacity; a format it cannot read groups with no decimals.
TEST(I18nTest, BigNumbersFollowTheirFormat) {
  ZafI18nSet("es", "ES");
  // The ',' asks for grouping and ".2" for two decimals.
  EXPECT_EQ(ZafBignumFormat(L'%', 2), L"%,.2B");
  struct Caso {
    double valor;
    std::wstring formato;
    int capacidad;
    const wchar_t* texto;
  };
  // "%.1B" has no ',' so it does not group, and "x" cannot be read, so it groups with no decimals.
  const Caso casos[] = {
      {1234.5, ZafBignumFormat(L'%', 2), 30, L"1.234,50"},
      {0.06, ZafBignumFormat(L'%', 3), 30, L"0,060"},
      {1234.5, L"%.1B", 30, L"1234,5"},
      {-1234.6, L"%,B", 30, L"-1.235"},
      {1e40, ZafBignumFormat(L'%', 2), 30, L"10.000.000.000.000.000.303.786"},
      {1234.6, L"x", 30, L"1.235"},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(ZafBignumData(c.valor).FormattedText(c.formato, c.capacidad), c.texto) << c.valor;
}

TEST(WideTextTest, CopyAppendCompareLengthDuplicate) {
  ZafIChar buffer[16];
  ZafStrcpy(buffer, L"ab");
  ZafStrcat(buffer, L"\u20AC");
  // Appending null leaves the buffer as it was.
  ZafStrcat(buffer, nullptr);
  EXPECT_STREQ(buffer, L"ab\u20AC");
  EXPECT_EQ(ZafStrlen(buffer), 3u);
  EXPECT_EQ(ZafStrlen(nullptr), 0u);
  EXPECT_LT(ZafStrcmp(L"a", L"b"), 0);
  // Null compares equal to the empty string.
  EXPECT_EQ(ZafStrcmp(nullptr, L""), 0);
  std::unique_ptr<ZafIChar[]> copy(ZafStrdup(buffer));
  EXPECT_STREQ(copy.get(), L"ab\u20AC");
  // Duplicating null still gives a new empty string, which is freed with delete[] like any other
  // copy.
  std::unique_ptr<ZafIChar[]> empty(ZafStrdup(nullptr));
  EXPECT_STREQ(empty.get(), L"");
}

}  // namespace
