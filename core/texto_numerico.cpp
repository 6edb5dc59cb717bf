// Locale-independent number texts built on std::to_chars and std::from_chars.
#include "core/texto_numerico.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <cstddef>
#include <system_error>

namespace {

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

bool EsDigito(char c) { return c >= '0' && c <= '9'; }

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
  const std::size_t inicio = SaltarBlancosYSigno(texto, negativo);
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
  bool negativo = false;
  const std::size_t inicio = SaltarBlancosYSigno(texto, negativo);
  if (inicio >= texto.size()) return 0.0;
  // A number starts with a digit, or with a point followed by a digit.
  const bool empiezaNumero = EsDigito(texto[inicio]) || (texto[inicio] == '.' && inicio + 1 < texto.size() &&
                                                         EsDigito(texto[inicio + 1]));
  if (!empiezaNumero) return 0.0;
  double valor = 0.0;
  const auto resultado =
      std::from_chars(texto.data() + inicio, texto.data() + texto.size(), valor, std::chars_format::general);
  if (resultado.ec != std::errc()) return 0.0;
  return negativo ? -valor : valor;
}
