// Token reading of the expression calculator.
#include "calculator/tokenizador.h"

#include <cstddef>
#include <optional>
#include <string_view>

#include "calculator/error_expresion.h"
#include "calculator/separador_decimal.h"
#include "calculator/texto_local.h"
#include "core/literales.h"

namespace {

// Names are wrapped in angle brackets so a lookup matches whole names only: "TAN" searches
// "<TAN>", which "<ATAN>" does not contain.
constexpr std::wstring_view kFunciones =
    L"<ROUND><ATAN2><ABS><INT><SIN><COS><TAN><ASIN><ASOCIA><ACOS><ATAN><SQRT><ATOF><FTOA><PI><RELLENA>";
constexpr std::wstring_view kFuncionesPrimerArgumento = L"<ROUND><ATAN2><ASOCIA><RELLENA>";
// These are the characters that may follow a number. The skip loop in LeerNumero drops every other
// unit after the digits.
constexpr std::wstring_view kFinDeNumero = L" %$<>!^*/+-=&@(),?:";

bool EsLetra(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }
bool EsDigito(wchar_t c) { return c >= L'0' && c <= L'9'; }

bool EnLista(std::wstring_view lista, const std::wstring& nombre) {
  if (nombre.empty()) return false;
  return lista.find(L"<" + nombre + L">") != std::wstring_view::npos;
}

}  // namespace

bool EsFuncionIncorporada(const std::wstring& nombre) { return EnLista(kFunciones, nombre); }

Tokenizador::Tokenizador(const std::wstring& texto, bool convertirComa, bool aceptarComa)
    : texto_(texto), convertirComa_(convertirComa) {
  // The first token is read with no enclosing function.
  SiguienteToken(aceptarComa, std::wstring());
}

void Tokenizador::Error(const char* clave) const {
  // The reported position is posicion_ at the moment of failure: the unit that starts no token, or
  // the second point for L_TOKEN_1.
  throw error_expresion_sintactico(BuscarLiteral(clave), TextoLocal(texto_), posicion_);
}

void Tokenizador::SiguienteToken(bool aceptarComa, const std::wstring& funcion) {
  const int32_t largo = static_cast<int32_t>(texto_.size());
  while (posicion_ < largo && texto_[static_cast<std::size_t>(posicion_)] == L' ') ++posicion_;
  token_.clear();
  tipo_ = OPERADOR;
  if (posicion_ >= largo) return;

  const wchar_t c = texto_[static_cast<std::size_t>(posicion_)];
  if (EsLetra(c)) {
    while (posicion_ < largo) {
      wchar_t d = texto_[static_cast<std::size_t>(posicion_)];
      if (!EsLetra(d) && !EsDigito(d)) break;
      // Names are upper-cased, and digits may follow the first letter: "x1" reads "X1".
      token_ += (d >= L'a' && d <= L'z') ? static_cast<wchar_t>(d - L'a' + L'A') : d;
      ++posicion_;
    }
    // A one-letter name is always a FUNCION token, just like the built-ins. Longer unknown names
    // are variables.
    tipo_ = (token_.size() == 1 || EsFuncionIncorporada(token_)) ? FUNCION : VARIABLE;
    return;
  }
  switch (c) {
    case L'!':
    case L'&':
    case L'(':
    case L')':
    case L'*':
    case L'+':
    case L',':
    case L'-':
    case L'/':
    case L':':
    case L'=':
    case L'?':
    case L'@':
    case L'^':
      token_ = c;
      ++posicion_;
      return;
    case L'<':
    case L'>': {
      token_ = c;
      ++posicion_;
      if (posicion_ < largo) {
        wchar_t d = texto_[static_cast<std::size_t>(posicion_)];
        // This forms the two-unit operators "<=", ">=" and "<>". A ">" followed by "<" stays a
        // lone ">".
        if (d == L'=' || (c == L'<' && d == L'>')) {
          token_ += d;
          ++posicion_;
        }
      }
      return;
    }
    case L'$':
    case L'%':
      tipo_ = VARIABLE;
      token_ = c;
      // The mark and the next unit form the name, for example "$A", without upper-casing. At the
      // end of the text the token is the mark alone, and posicion_ is clamped to largo.
      if (posicion_ + 1 < largo) token_ += texto_[static_cast<std::size_t>(posicion_) + 1];
      posicion_ = posicion_ + 2 < largo ? posicion_ + 2 : largo;
      return;
    case L'"': {
      tipo_ = CONSTANTE;
      std::size_t cierre = texto_.find(L'"', static_cast<std::size_t>(posicion_) + 1);
      // An unclosed quote takes the rest of the text. The token keeps its quotes.
      std::size_t fin = cierre == std::wstring::npos ? texto_.size() : cierre + 1;
      token_ = texto_.substr(static_cast<std::size_t>(posicion_), fin - static_cast<std::size_t>(posicion_));
      for (wchar_t& d : token_) {
        if (d == L'\u00FF') d = L'"';
      }
      posicion_ = static_cast<int32_t>(fin);
      return;
    }
    default:
      if (c == L'.' || EsDigito(c)) {
        tipo_ = CONSTANTE;
        LeerNumero(aceptarComa, funcion);
        return;
      }
      Error("L_TOKEN_2");
  }
}

void Tokenizador::LeerNumero(bool aceptarComa, const std::wstring& funcion) {
  const int32_t largo = static_cast<int32_t>(texto_.size());
  const bool enLista = EnLista(kFuncionesPrimerArgumento, funcion);
  const int32_t inicio = posicion_;
  bool puntoVisto = false;
  int32_t posicionPunto = 0;
  while (posicion_ < largo) {
    wchar_t c = texto_[static_cast<std::size_t>(posicion_)];
    // A "," serves as the point only before a digit: "ATAN2(0, 1)" and "A(2, 3)" keep their lists.
    const bool comaDecimal = c == L',' && aceptarComa && posicion_ + 1 < largo &&
                             EsDigito(texto_[static_cast<std::size_t>(posicion_) + 1]);
    const bool esPunto = c == L'.' || comaDecimal;
    if (!EsDigito(c) && !esPunto) break;
    if (esPunto) {
      if (!puntoVisto) {
        posicionPunto = posicion_;
        puntoVisto = true;
      } else {
        // A second point ends the number outside any function or in a listed first argument.
        // "1.2.3" reads "1.2", and the skip loop below then drops ".3". Inside other functions a
        // second point raises L_TOKEN_1.
        if (enLista || funcion.empty()) break;
        Error("L_TOKEN_1");
      }
    }
    token_ += c;
    ++posicion_;
  }
  // Characters that cannot follow a number are dropped: 12abc reads 12, 3e5 reads 3.
  while (posicion_ < largo &&
         kFinDeNumero.find(texto_[static_cast<std::size_t>(posicion_)]) == std::wstring_view::npos) {
    ++posicion_;
  }
  // In the first argument of ROUND, ATAN2, ASOCIA and RELLENA a point before ")" separates arguments.
  if (enLista && puntoVisto && posicion_ < largo && texto_[static_cast<std::size_t>(posicion_)] == L')') {
    // Each accepted unit was appended to token_, so posicionPunto - inicio counts the units before
    // the point. "ROUND(3.2)" gives "3", and the next read starts again at the point.
    token_.resize(static_cast<std::size_t>(posicionPunto - inicio));
    posicion_ = posicionPunto;
  }
  const std::optional<wchar_t> separador = SeparadorDecimalToolkit();
  // Commas are only rewritten when the toolkit's separator is ",".
  if (!separador || *separador != L',') return;
  for (std::size_t i = 0; i < token_.size(); ++i) {
    if (token_[i] != L',') continue;
    // With conversion on, every comma becomes a point: "1,5" reads "1.5".
    if (convertirComa_) {
      token_[i] = L'.';
      continue;
    }
    const std::size_t quitar = token_.size() - i;
    // Otherwise the number ends at the first comma, and the comma and the units after it are
    // erased from texto_ itself. For "1,5+2": posicion_ = 3 - 3 + 1 = 1, the text becomes "1+2"
    // and the token is "1". Later positions and Texto() refer to the edited text.
    posicion_ = posicion_ - static_cast<int32_t>(token_.size()) + static_cast<int32_t>(i);
    texto_.erase(static_cast<std::size_t>(posicion_), quitar);
    token_.resize(i);
    return;
  }
}

int Tokenizador::Grupo(std::wstring_view grupos) const {
  wchar_t codigo[2] = {L' ', L' '};
  switch (tipo_) {
    case OPERADOR:
      // An operator's code is its one or two units, padded with a space. The empty end token gives
      // two spaces.
      codigo[0] = token_.empty() ? L' ' : token_[0];
      codigo[1] = token_.size() == 2 ? token_[1] : L' ';
      break;
    case VARIABLE:
      codigo[0] = L'v';
      codigo[1] = L'a';
      break;
    case CONSTANTE:
      codigo[0] = L'c';
      codigo[1] = L'o';
      break;
    case FUNCION:
      codigo[0] = L'f';
      codigo[1] = L'u';
      break;
  }
  int grupo = 1;
  // Only the first unit of a pair is tested for U+000B. With L"+ - \v\b* / " the token "*" has
  // code "* " and falls in group 2. A final odd unit is ignored.
  for (std::size_t i = 0; i + 1 < grupos.size(); i += 2) {
    if (grupos[i] == L'\v') {
      ++grupo;
    } else if (grupos[i] == codigo[0] && grupos[i + 1] == codigo[1]) {
      return grupo;
    }
  }
  return 0;
}
