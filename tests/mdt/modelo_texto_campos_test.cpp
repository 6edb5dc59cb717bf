// Fields and numbers of the text model file: the grammar, the end of the input, read errors, and
// numbers read as the C library reads them whatever the locale.
#include "mdt/modelo_texto_campos.h"

#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <locale>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Fields are read in turn from one stream, so each call starts where the last one stopped.
std::vector<std::string> Campos(const std::string& texto, int cuantos) {
  std::istringstream entrada(texto);
  std::vector<std::string> campos;
  for (int i = 0; i < cuantos; ++i) {
    campos.push_back(LeerLineaModeloMT(entrada));
  }
  return campos;
}

TEST(MdtCamposModeloTexto, Grammar) {
  struct Caso {
    std::string texto;
    std::vector<std::string> campos;
  };
  // A '|' ends a field. Line feeds and tabs are dropped, and a CR is kept unless a LF follows it.
  // Text with no further '|' gives "*FIN" on every read after it. High bytes and NUL are kept as
  // they are.
  const std::vector<Caso> casos = {
      {"a\nb|", {"ab", "*FIN"}},
      {"a\tb|", {"ab", "*FIN"}},
      {"x\r|", {"x\r", "*FIN"}},
      {"x\r\n|", {"x", "*FIN"}},
      {"\r\r\n|", {"\r", "*FIN"}},
      {"||\n\t|", {"", "", "", "*FIN"}},
      {"abc", {"*FIN", "*FIN", "*FIN"}},
      {"", {"*FIN", "*FIN"}},
      {"a|b", {"a", "*FIN", "*FIN"}},
      {"\xE1\x80|", {"\xE1\x80", "*FIN"}},
      {std::string("n\0l|", 4), {std::string("n\0l", 3), "*FIN"}},
  };
  for (const Caso& caso : casos) {
    EXPECT_EQ(Campos(caso.texto, static_cast<int>(caso.campos.size())), caso.campos) << caso.texto;
  }
}

// A stream in the bad state raises runtime_error with this message. The catch checks the message
// and rethrows, so EXPECT_THROW still sees the exception.
TEST(MdtCamposModeloTexto, StreamErrorIsReported) {
  std::istringstream entrada("a|b|");
  entrada.setstate(std::ios::badbit);
  EXPECT_THROW(
      {
        try {
          LeerLineaModeloMT(entrada);
        } catch (const std::runtime_error& e) {
          EXPECT_STREQ(e.what(), "ist is bad");
          throw;
        }
      },
      std::runtime_error);
  std::istringstream fallida("a|");
  fallida.setstate(std::ios::failbit);
  // A failed stream also raises, both when reading a field and when asking for the end of input.
  EXPECT_THROW(LeerLineaModeloMT(fallida), std::runtime_error);
  EXPECT_THROW(mdt::FinEntradaMT(fallida), std::runtime_error);
}

TEST(MdtCamposModeloTexto, EndOfInput) {
  std::istringstream entrada("a|");
  // The end is reported only once the last field is read, and after that it stays reported while
  // reads keep giving "*FIN".
  EXPECT_FALSE(mdt::FinEntradaMT(entrada));
  EXPECT_EQ(LeerLineaModeloMT(entrada), "a");
  EXPECT_TRUE(mdt::FinEntradaMT(entrada));
  EXPECT_EQ(LeerLineaModeloMT(entrada), "*FIN");
  EXPECT_TRUE(mdt::FinEntradaMT(entrada));
}

// Sets a locale whose decimal separator is a comma for the life of a test.
class LocaleConComa {
 public:
  // The current locale's name is copied at once, since a later setlocale call may overwrite the
  // string it returned. If none of the names is installed, the locale stays as it was and the
  // second pass repeats the first.
  LocaleConComa() : anterior_(std::setlocale(LC_ALL, nullptr)) {
    for (const char* nombre : {"es_ES.UTF-8", "es_ES.utf8", "de_DE.UTF-8"}) {
      if (std::setlocale(LC_ALL, nombre) != nullptr) {
        break;
      }
    }
  }
  // Restores the saved locale, so later tests run under the locale they started with.
  ~LocaleConComa() { std::setlocale(LC_ALL, anterior_.c_str()); }
  LocaleConComa(const LocaleConComa&) = delete;
  LocaleConComa& operator=(const LocaleConComa&) = delete;

 private:
  std::string anterior_;
};

void CompruebaNumeros() {
  constexpr std::int32_t kMaximo = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMinimo = std::numeric_limits<std::int32_t>::min();
  // Integers are read like strtol and then limited to the int32 range: leading blanks and a sign
  // are accepted, reading stops at the first non-digit, values past the range saturate at its
  // ends, and text with no digits gives 0.
  const std::vector<std::pair<std::string, std::int32_t>> enteros = {
      {"12abc", 12},
      {"abc", 0},
      {"", 0},
      {" \t-7", -7},
      {"+8", 8},
      {"- 3", 0},
      {"3.9", 3},
      {"007", 7},
      {"2147483647", kMaximo},
      {"2147483648", kMaximo},
      {"-2147483648", kMinimo},
      {"-99999999999999999999", kMinimo},
      {"99999999999999999999999", kMaximo},
      {"*FIN", 0},
  };
  for (const auto& [texto, valor] : enteros) {
    EXPECT_EQ(mdt::EnteroCampoMT(texto), valor) << texto;
  }
  const double infinito = std::numeric_limits<double>::infinity();
  // Reals are read like strtod with a '.' decimal point: "1,5" stops at the comma and gives 1,
  // even under a comma locale. Hex floats and "inf" are read, overflow gives infinity and
  // underflow gives 0.
  const std::vector<std::pair<std::string, double>> reales = {
      {"12abc", 12.0},      {"abc", 0.0},          {"", 0.0},           {"1250.750000", 1250.75},
      {" -1.5e2x", -150.0}, {"+.5", 0.5},          {"1,5", 1.0},        {"0x1p4", 16.0},
      {"0x", 0.0},          {"0xg", 0.0},          {"-inf", -infinito}, {"INFINITY", infinito},
      {"1e400", infinito},  {"-1e400", -infinito}, {"1e-400", 0.0},     {"e5", 0.0},
      {".", 0.0},           {"*FIN", 0.0},
  };
  for (const auto& [texto, valor] : reales) {
    EXPECT_EQ(mdt::RealCampoMT(texto), valor) << texto;
  }
  EXPECT_TRUE(std::isnan(mdt::RealCampoMT("nan(1)")));
  // "-1" counts as set and "0.9" does not.
  EXPECT_TRUE(mdt::IndicadorCampoMT("-1"));
  EXPECT_FALSE(mdt::IndicadorCampoMT("0.9"));
}

// The same checks run under the classic locale and then under a comma locale, so equal results
// show the reading does not depend on the locale.
TEST(MdtCamposModeloTexto, NumbersReadAsTheCLibraryReadsThem) {
  CompruebaNumeros();
  const LocaleConComa coma;
  CompruebaNumeros();
}

// Reals of at most six decimals are written as a classic-locale stream with fixed and show-point
// writes them; those of more are written with every decimal they need to read back exactly (six
// decimals wrote 2.5e-7 as 0.000000).
TEST(MdtCamposModeloTexto, RealsWrittenAsAClassicFixedStreamWritesThemOrInFull) {
  const double infinito = std::numeric_limits<double>::infinity();
  // For each of these values, RealMT must give exactly the text a classic fixed show-point stream
  // gives, for example 1250.750000 for 1250.75, including the infinities and NaN.
  for (const double valor : {0.0, -0.0, -1.0, 1250.75, 0.1, 1e22, -1.7976931348623157e308, infinito,
                             -infinito, std::numeric_limits<double>::quiet_NaN()}) {
    std::ostringstream clasico;
    clasico.imbue(std::locale::classic());
    clasico.setf(std::ios::fixed | std::ios::showpoint);
    clasico << valor;
    std::ostringstream escrito;
    escrito << mdt::RealMT{valor};
    EXPECT_EQ(escrito.str(), clasico.str()) << valor;
  }
  struct Caso {
    double valor;
    const char* texto;
  };
  for (const Caso& caso :
       {Caso{2.5e-7, "0.00000025"}, Caso{-5e-7, "-0.0000005"}, Caso{0.1 + 0.2, "0.30000000000000004"},
        Caso{1.0 / 3.0, "0.3333333333333333"}, Caso{5e-324, nullptr}}) {
    std::ostringstream escrito;
    escrito << mdt::RealMT{caso.valor};
    if (caso.texto != nullptr) {
      EXPECT_EQ(escrito.str(), caso.texto);
    }
    // Every written text must read back to the exact double, which is the point of writing the
    // extra decimals.
    EXPECT_EQ(mdt::RealCampoMT(escrito.str()), caso.valor) << escrito.str();
  }
}

}  // namespace
