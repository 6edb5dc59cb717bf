// Locale-independent number texts built on std::to_chars and std::from_chars.
#include "core/texto_numerico.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <cstddef>
#include <system_error>

namespace {

bool EsDigito(char c) { return c >= '0' && c <= '9'; }

// Skips leading blanks and a sign; answers the position of the first digit-or-point character and
// whether the sign was "-".
std::size_t SaltarBlancosYSigno(std::string_view texto, bool& negativo) {
  std::size_t i = 0;
  while (i < texto.size() && std::isspace(static_cast<unsigned char>(texto[i])) != 0) ++i;
  negativo = false;
  if (i < texto.size() && (texto[i] == '+' || texto[i] == '-')) {
    negativo = texto[i] == '-';
    ++i;
  }
  return i;
}

// The powers of ten a double holds exactly.
constexpr double kPotenciasDecimal[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// DecimalSencillo for a text of more than fifteen digits: its significant digits counted one by
// one.
bool DecimalSencilloLargo(std::string_view texto, double& valor) {
  std::size_t i = 0;
  long long mantisa = 0;
  int cifras = 0;
  while (i < texto.size() && EsDigito(texto[i])) {
    mantisa = mantisa * 10 + (texto[i] - '0');
    if (mantisa != 0 && ++cifras > 15) return false;
    ++i;
  }
  int decimales = 0;
  if (i < texto.size() && texto[i] == '.') {
    ++i;
    while (i < texto.size() && EsDigito(texto[i])) {
      mantisa = mantisa * 10 + (texto[i] - '0');
      if (mantisa != 0 && ++cifras > 15) return false;
      ++decimales;
      ++i;
    }
  }
  if (decimales > 22) return false;
  if (i < texto.size() && (texto[i] == 'e' || texto[i] == 'E')) return false;
  valor = static_cast<double>(mantisa) / kPotenciasDecimal[decimales];
  return true;
}

// The number at the start of the text when it is plain digits with an optional point, no exponent,
// at most 15 significant digits and 22 decimals: such a mantissa and power of ten are exact
// doubles, so one division gives the correctly rounded value, as a full conversion would. False
// for any other form.
bool DecimalSencillo(std::string_view texto, double& valor) {
  // One pass that counts nothing: a text of at most fifteen digits in all (most texts) holds at
  // most fifteen significant ones; a longer one is read again, counting them.
  const std::size_t n = texto.size();
  std::size_t i = 0;
  unsigned long long mantisa = 0;
  while (i < n && EsDigito(texto[i])) mantisa = mantisa * 10 + static_cast<unsigned>(texto[i++] - '0');
  std::size_t cifras = i;
  std::size_t decimales = 0;
  if (i < n && texto[i] == '.') {
    const std::size_t punto = i++;
    while (i < n && EsDigito(texto[i])) mantisa = mantisa * 10 + static_cast<unsigned>(texto[i++] - '0');
    decimales = i - punto - 1;
    cifras += decimales;
  }
  if (cifras > 15) return DecimalSencilloLargo(texto, valor);
  if (i < n && (texto[i] == 'e' || texto[i] == 'E')) return false;
  valor = static_cast<double>(static_cast<long long>(mantisa)) / kPotenciasDecimal[decimales];
  return true;
}

}  // namespace

std::string TextoDecimal(double valor) {
  // The largest double has 309 integer digits; the smallest subnormal needs 1074 fraction digits.
  char buffer[1100];
  const auto resultado = std::to_chars(buffer, buffer + sizeof buffer, valor, std::chars_format::fixed);
  return std::string(buffer, resultado.ptr);
}

std::string TextoEntero(long long valor) {
  char buffer[24];
  const auto resultado = std::to_chars(buffer, buffer + sizeof buffer, valor);
  return std::string(buffer, resultado.ptr);
}

int EnteroInicial(std::string_view texto) {
  bool negativo = false;
  // Most texts start with their first digit.
  const std::size_t inicio =
      !texto.empty() && EsDigito(texto.front()) ? 0 : SaltarBlancosYSigno(texto, negativo);
  if (inicio >= texto.size() || !EsDigito(texto[inicio])) return 0;
  unsigned long long magnitud = 0;
  const auto resultado = std::from_chars(texto.data() + inicio, texto.data() + texto.size(), magnitud);
  if (resultado.ec == std::errc::result_out_of_range) magnitud = ULLONG_MAX;
  if (negativo) {
    constexpr unsigned long long kMaximoNegativo = static_cast<unsigned long long>(INT_MAX) + 1;
    return magnitud >= kMaximoNegativo ? INT_MIN : -static_cast<int>(magnitud);
  }
  return magnitud > static_cast<unsigned long long>(INT_MAX) ? INT_MAX : static_cast<int>(magnitud);
}

double DecimalInicial(std::string_view texto) {
  // Most texts are a plain figure: a digit first, then digits with at most one point, fifteen
  // characters at most (so at most fifteen digits). Read in one pass, as DecimalSencillo reads it.
  if (const std::size_t n = texto.size(); n - 1 < 15 && EsDigito(texto[0])) {
    unsigned long long mantisa = 0;
    std::size_t punto = n;
    std::size_t i = 0;
    for (; i < n; ++i) {
      const unsigned d = static_cast<unsigned>(static_cast<unsigned char>(texto[i])) - '0';
      if (d <= 9)
        mantisa = mantisa * 10 + d;
      else if (texto[i] == '.' && punto == n)
        punto = i;
      else
        break;
    }
    if (i == n) {
      const std::size_t decimales = punto == n ? 0 : n - punto - 1;
      return static_cast<double>(static_cast<long long>(mantisa)) / kPotenciasDecimal[decimales];
    }
  }
  bool negativo = false;
  const std::size_t inicio =
      !texto.empty() && EsDigito(texto.front()) ? 0 : SaltarBlancosYSigno(texto, negativo);
  if (inicio >= texto.size()) return 0.0;
  // A number starts with a digit, or with a point followed by a digit.
  const bool empiezaNumero = EsDigito(texto[inicio]) || (texto[inicio] == '.' && inicio + 1 < texto.size() &&
                                                         EsDigito(texto[inicio + 1]));
  if (!empiezaNumero) return 0.0;
  double valor = 0.0;
  if (DecimalSencillo(texto.substr(inicio), valor)) return negativo ? -valor : valor;
  const auto resultado =
      std::from_chars(texto.data() + inicio, texto.data() + texto.size(), valor, std::chars_format::general);
  if (resultado.ec != std::errc()) return 0.0;
  return negativo ? -valor : valor;
}
