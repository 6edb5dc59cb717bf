#include "core/conversiones.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <string>

namespace {

TEST(ConversionesTest, EuroSignCrossesBothWays) {
  // "Año 5 €" in Windows-1252: ñ is 0xF1, € is 0x80.
  const std::string local = "A\xF1o 5 \x80";
  const std::wstring ancho = ConvertirAUnicode(local);
  EXPECT_EQ(ancho, L"A\u00F1o 5 \u20AC");
  EXPECT_EQ(ConvertirALocal(ancho.c_str()), local);
  EXPECT_EQ(ConvertirALocal(L"\u0080"), "\x80");   // the C1 form of the euro as well
  EXPECT_EQ(ConvertirALocal(L"\u2019"), "\x92");   // right single quote, through the code page
  EXPECT_EQ(ConvertirALocal(L"a\u4E2Db"), "a?b");  // a character the code page lacks
  EXPECT_EQ(ConvertirALocal(nullptr), "");
  EXPECT_EQ(std::wstring(ConvertirAUnicode("")), L"");
}

TEST(ConversionesTest, TextEndsAtItsFirstZeroByte) {
  // The euro after the zero must not be read past the converted text.
  const std::string conCero("ab\0\x80", 4);
  EXPECT_EQ(std::wstring(ConvertirAUnicode(conCero)), L"ab");
}

// The number forms, checked under the classic locale and under a locale with decimal comma and
// "." grouping.
void ComprobarNumeros() {
  EXPECT_EQ(EnteroATextoAncho(-1234567), L"-1234567");
  EXPECT_EQ(EnteroSinSignoATextoAncho(4000000000u), L"4000000000");
  EXPECT_EQ(RealATextoAncho(0.1 + 0.2, 20), L"0.30000000000000004441");
  EXPECT_EQ(RealATextoAncho(2.5, 20), L"2.5");
  EXPECT_EQ(RealATextoAncho(10.0, 20), L"10");
  EXPECT_EQ(RealATextoAncho(1e21, 20), L"1e+21");
  EXPECT_EQ(RealATextoAncho(1234.5678, 6), L"1234.57");
}

TEST(ConversionesTest, NumbersIgnoreTheProcessLocale) {
  ComprobarNumeros();
  const std::string anterior = std::setlocale(LC_ALL, nullptr);
  ASSERT_NE(std::setlocale(LC_ALL, "es_ES.UTF-8"), nullptr)
      << "the locale es_ES.UTF-8 is missing: scripts/install-deps generates it";
  const std::locale globalAnterior = std::locale::global(std::locale("es_ES.UTF-8"));
  ComprobarNumeros();
  std::locale::global(globalAnterior);
  std::setlocale(LC_ALL, anterior.c_str());
}

}  // namespace
