/*
 * Checks that TextoDecimal writes a double as its shortest text with a point, and that
 * DecimalInicial and EnteroInicial read the number at the start of a text leniently and with
 * correct rounding. ComprobarTextos holds the cases that must convert both ways. It runs once
 * under the default locale and once under a locale with a decimal comma, which LocaleConComa sets
 * and later restores, so neither writing nor reading may depend on the C locale. For plain
 * decimals, std::from_chars is taken as the reference value.
 */
#include "core/texto_numerico.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <climits>
#include <clocale>
#include <cmath>
#include <string>
#include <string_view>

namespace {

// Sets a locale whose decimal point is "," for the life of the object, when the machine has one.
class LocaleConComa {
 public:
  // The current locale's name is copied into a std::string before any change, because the pointer
  // setlocale returns may be overwritten by the next call.
  LocaleConComa() : anterior_(std::setlocale(LC_ALL, nullptr)) {
    for (const char* nombre : {"es_ES.UTF-8", "es_ES.utf8", "de_DE.UTF-8", "pt_BR.UTF-8", "pt_BR.utf8"}) {
      // A locale can exist and still use a point, so the loop goes on to the next name until one
      // reports ','; if none does, activo_ stays false and the last locale set stays in force
      // until the destructor.
      if (std::setlocale(LC_ALL, nombre) != nullptr) {
        activo_ = std::localeconv()->decimal_point[0] == ',';
        if (activo_) return;
      }
    }
  }
  // Restores the saved locale whether or not a comma locale was found.
  ~LocaleConComa() { std::setlocale(LC_ALL, anterior_.c_str()); }
  bool activo() const { return activo_; }

 private:
  std::string anterior_;
  bool activo_ = false;
};

struct CasoTexto {
  double valor;
  const char* texto;
};

// Each value must write as exactly this text and the text must read back as exactly this value;
// 1e20 and 1e-7 show that no exponent form is written.
const CasoTexto kTextos[] = {
    {13.0, "13"},        {6.0, "6"},          {1.0, "1"}, {16.0, "16"},
    {10.5, "10.5"},      {0.1, "0.1"},        {0.0, "0"}, {1e20, "100000000000000000000"},
    {1e-7, "0.0000001"}, {166.386, "166.386"}};

void ComprobarTextos() {
  for (const CasoTexto& caso : kTextos) {
    EXPECT_EQ(TextoDecimal(caso.valor), caso.texto);
    EXPECT_EQ(DecimalInicial(caso.texto), caso.valor) << caso.texto;
  }
  // Reading stops at the comma, so only the leading 12 counts, also under a comma locale.
  EXPECT_EQ(DecimalInicial("12,50"), 12.0);
}

TEST(TextoNumericoTest, DoublesAreWrittenShortestWithAPoint) { ComprobarTextos(); }

TEST(TextoNumericoTest, TheLocaleDoesNotChangeTheText) {
  LocaleConComa locale;
  // A machine without such a locale fails this test rather than skipping it.
  ASSERT_TRUE(locale.activo())
      << "no locale with a decimal comma (es_ES.UTF-8, pt_BR.UTF-8): scripts/install-deps generates them";
  ComprobarTextos();
}

TEST(TextoNumericoTest, EveryDoubleReadsBackExactly) {
  for (double valor :
       {0.1 + 0.2, 1.0 / 3.0, 123456.789, 0.006010121043837823, DBL_MAX, DBL_MIN, DBL_TRUE_MIN, -2.5, 21.0}) {
    // The round trip must hold at the extremes too, DBL_MAX, DBL_MIN and the smallest subnormal
    // DBL_TRUE_MIN, and for values whose shortest text needs many digits.
    EXPECT_EQ(DecimalInicial(TextoDecimal(valor)), valor) << TextoDecimal(valor);
  }
}

TEST(TextoNumericoTest, LeadingNumbersAreReadLeniently) {
  struct Caso {
    const char* texto;
    double decimal;
    int entero;
  };
  // The integer read stops at the first non-digit ("1e2" gives 1, ".5" gives 0) and clamps to
  // INT_MAX or INT_MIN. The decimal read takes only decimal figures, so "inf", "nan" and "0x10"
  // give 0, and the out-of-range "1e999" gives 0 too.
  const Caso casos[] = {
      {"12,50", 12.0, 12},
      {" 7.5x", 7.5, 7},
      {"-3", -3.0, -3},
      {"+4", 4.0, 4},
      {".5", 0.5, 0},
      {"1e2", 100.0, 1},
      {"abc", 0.0, 0},
      {"", 0.0, 0},
      {"inf", 0.0, 0},
      {"nan", 0.0, 0},
      {"0x10", 0.0, 0},
      {"1e999", 0.0, 1},
      {"-", 0.0, 0},
      {".", 0.0, 0},
      {"99999999999", 99999999999.0, INT_MAX},
      {"-99999999999", -99999999999.0, INT_MIN},
  };
  for (const Caso& caso : casos) {
    EXPECT_EQ(DecimalInicial(caso.texto), caso.decimal) << caso.texto;
    EXPECT_EQ(EnteroInicial(caso.texto), caso.entero) << caso.texto;
  }
}

// Plain decimals take a shorter path than other forms; both must give the correctly rounded value
// of the text's number, as a full conversion does, at the limits of the shorter path too.
TEST(TextoNumericoTest, PlainDecimalsReadAsTheFullConversionReadsThem) {
  const char* const textos[] = {
      "0.1", "0.3", "123.4500", "2.675", "9007199254740993", "999999999999999", "9999999999999999",
      "1234567890.12345", "1234567890.123456", "0.0000000000000000000001", "0.00000000000000000000001",
      "0.000000000000000000000123456789012345", "000000000000000000000000012.5", "5.", "1.5e3", "2.5E-2",
      "7e", "3.14159265358979", "0.30000000000000004", "-0.1", "-0",
      // Around the one-pass read of plain figures of up to fifteen characters.
      "1.2.3", "00012.50", "7 ", "12345678901234.5", "1234567890123.45", "123456789012345", "0.1234567890123",
      "4.5x"};
  for (const char* texto : textos) {
    // The sign is stripped and negated afterwards, so the reference for "-0" is negative zero.
    // Trailing text such as "x" in "4.5x", or the bare "e" in "7e", is left unread by from_chars.
    const std::string_view numero(texto[0] == '-' ? texto + 1 : texto);
    double esperado = 0.0;
    std::from_chars(numero.data(), numero.data() + numero.size(), esperado, std::chars_format::general);
    if (texto[0] == '-') esperado = -esperado;
    const double leido = DecimalInicial(texto);
    EXPECT_EQ(leido, esperado) << texto;
    // EXPECT_EQ counts 0.0 and -0.0 as equal, so the sign of zero is checked apart.
    EXPECT_EQ(std::signbit(leido), std::signbit(esperado)) << texto;
  }
}

}  // namespace
