// Locale-independent reading and writing of the calculator's numbers.
#include "calculator/numero_texto.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace {

// The C locale's blanks: space, and \t through \r.
bool EsBlancoC(wchar_t c) { return c == L' ' || (c >= L'\t' && c <= L'\r'); }

// Letters, "(", ")" and "_" are kept so that from_chars can read forms such as "1e5", "inf" and
// "nan(...)". Reading stops at any other character, so "3,5" reads as 3.
bool PuedeSerDeNumero(wchar_t c) {
  return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || c == L'.' ||
         c == L'+' || c == L'-' || c == L'(' || c == L')' || c == L'_';
}

bool EsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Decides between overflow and underflow of a decimal text that from_chars could not represent.
double FueraDeRango(const std::string& s) {
  // Counts the decimal exponent: each integer digit from the first nonzero one adds 1, each
  // leading zero after the point subtracts 1, and the written exponent is added. "12e400" gives
  // 402 and so HUGE_VAL; "0.001e-400" gives -402 and so 0.
  std::size_t i = 0;
  long long exponente = 0;
  bool vistoDigito = false;
  bool punto = false;
  for (; i < s.size(); ++i) {
    char c = s[i];
    if (c == '.') {
      if (punto) break;
      punto = true;
    } else if (c >= '0' && c <= '9') {
      if (c != '0') vistoDigito = true;
      if (vistoDigito && !punto) ++exponente;
      if (!vistoDigito && punto) --exponente;
    } else {
      break;
    }
  }
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    long long e = 0;
    // from_chars for integers accepts no leading "+", so it is skipped; the clamp keeps the sum
    // from overflowing.
    std::from_chars(s.data() + i + 1 + (i + 1 < s.size() && s[i + 1] == '+' ? 1 : 0), s.data() + s.size(), e);
    if (e > 100000) e = 100000;
    if (e < -100000) e = -100000;
    exponente += e;
  }
  return exponente > 0 ? HUGE_VAL : 0.0;
}

}  // namespace

double LeerNumero(const std::wstring& texto) {
  std::size_t i = 0;
  while (i < texto.size() && EsBlancoC(texto[i])) ++i;
  std::string s;
  for (; i < texto.size() && PuedeSerDeNumero(texto[i]); ++i) s += static_cast<char>(texto[i]);
  double signo = 1.0;
  std::size_t inicio = 0;
  // The sign is taken here because from_chars rejects a leading "+". A second sign, as in "--5",
  // gives 0 at the check below.
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    if (s[0] == '-') signo = -1.0;
    inicio = 1;
  }
  const char* p = s.data() + inicio;
  const char* fin = s.data() + s.size();
  // from_chars reads hex without the "0x" prefix, so the prefix is skipped: "0x1p4" gives 16 and
  // "-0x10" gives -16. A "0x" with no hex digits after it gives a signed zero.
  if (fin - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
    const char* q = p + 2;
    if (q < fin && (EsHex(*q) || (*q == '.' && q + 1 < fin && EsHex(q[1])))) {
      double valor = 0.0;
      auto r = std::from_chars(q, fin, valor, std::chars_format::hex);
      if (r.ec == std::errc::result_out_of_range) return signo * HUGE_VAL;
      return signo * valor;
    }
    return signo * 0.0;
  }
  if (p < fin && (*p == '+' || *p == '-')) return 0.0;
  double valor = 0.0;
  auto r = std::from_chars(p, fin, valor, std::chars_format::general);
  // A text with no number at its start, the empty text included, reads as 0.
  if (r.ec == std::errc::invalid_argument) return 0.0;
  // valor is left unset when the value is out of range, so FueraDeRango chooses between infinity
  // and zero.
  if (r.ec == std::errc::result_out_of_range) return signo * FueraDeRango(std::string(p, fin));
  return signo * valor;
}

std::wstring TextoGeneral(double valor, int precision) {
  char buffer[64];
  auto r = std::to_chars(buffer, buffer + sizeof buffer, valor, std::chars_format::general, precision);
  return std::wstring(buffer, r.ptr);
}

// Twenty significant digits with trailing zeros dropped, so 3 gives "3" and 0.1 gives
// "0.10000000000000000555".
std::wstring TextoDeReal(double valor) { return TextoGeneral(valor, 20); }

std::wstring TextoDeEntero(long long valor) {
  char buffer[32];
  auto r = std::to_chars(buffer, buffer + sizeof buffer, valor);
  return std::wstring(buffer, r.ptr);
}
