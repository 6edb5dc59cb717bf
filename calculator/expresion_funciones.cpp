// The built-in functions of expressions (angles in degrees) and the two-column table lookup
// ASOCIA; one-letter names give the letter's number in the alphabet.
#include <cmath>
#include <cstdint>
#include <string>

#include "calculator/calculadora.h"
#include "calculator/expresion.h"
#include "calculator/numero_texto.h"
#include "calculator/texto_local.h"
#include "calculator/valor_texto.h"
#include "core/literales.h"
#include "core/redondeo.h"

namespace {

constexpr double kPi = 3.141592653589793;

// A double truncated toward zero and kept inside int; NaN gives 0.
int Truncar(double valor) {
  // Examples: 2.9 gives 2, -2.9 gives -2 and 1e10 gives INT32_MAX.
  if (std::isnan(valor)) return 0;
  if (valor >= INT32_MAX) return INT32_MAX;
  if (valor <= INT32_MIN) return INT32_MIN;
  return static_cast<int>(valor);
}

// The number written in the stream's default format, filled with leading zeros to the width,
// keeping only the last 7 code units.
std::wstring Rellena(double valor, int ancho) {
  // Uses six significant digits. Rellena(42, 5) gives "00042", while Rellena(12345678, 9) writes
  // "1.23457e+07", adds no zeros and keeps only "457e+07".
  std::wstring escrito = TextoGeneral(valor, 6);
  if (ancho > static_cast<int>(escrito.size())) {
    const std::size_t ceros = static_cast<std::size_t>(ancho) - escrito.size();
    escrito.insert(0, ceros < 7 ? ceros : 7, L'0');
  }
  if (escrito.size() > 7) escrito.erase(0, escrito.size() - 7);
  return escrito;
}

}  // namespace

void Expresion::EvaluarFuncion(const std::wstring& nombre) {
  // Arguments are popped last first, so the second one is on top. Functions with no argument read
  // both as empty, which LeerNumero turns into 0.
  const int parametros = NumeroParametros(nombre);
  std::wstring a2;
  std::wstring a1;
  if (parametros == 2) a2 = Desapilar();
  if (parametros >= 1) a1 = Desapilar();
  const double x1 = LeerNumero(a1);
  const double x2 = LeerNumero(a2);
  const std::string nombreLocal = TextoLocal(nombre);

  auto soloNumeros = [&](bool hayTexto) {
    if (hayTexto) ErrorSemantico(MensajeConNombre("L_EXPRESIO_12", nombreLocal));
  };

  if (nombre == L"ABS") {
    soloNumeros(EsTexto(a1));
    Apilar(TextoDeReal(std::fabs(x1)));
  } else if (nombre == L"INT") {
    soloNumeros(EsTexto(a1));
    Apilar(TextoDeReal(std::floor(x1)));
  } else if (nombre == L"ROUND") {
    soloNumeros(EsTexto(a1) || EsTexto(a2));
    // ROUND with one argument gets "0" from the parser, so ROUND(2.6) rounds to 0 decimals.
    Apilar(TextoDeReal(RedondearDecimales(x1, Truncar(x2))));
  } else if (nombre == L"SIN" || nombre == L"COS" || nombre == L"TAN") {
    soloNumeros(EsTexto(a1));
    // Angles are in degrees, so SIN(30) works on pi/6 radians.
    const double radianes = x1 * kPi / 180;
    Apilar(TextoDeReal(nombre == L"SIN"   ? std::sin(radianes)
                       : nombre == L"COS" ? std::cos(radianes)
                                          : std::tan(radianes)));
  } else if (nombre == L"ASIN" || nombre == L"ACOS") {
    soloNumeros(EsTexto(a1));
    // An argument outside the open range from -1 to 1, or NaN, raises the error.
    if (!(std::fabs(x1) < 1)) ErrorSintactico(MensajeConNombre("L_EXPRESIO_13", nombreLocal));
    Apilar(TextoDeReal((nombre == L"ASIN" ? std::asin(x1) : std::acos(x1)) * 180 / kPi));
  } else if (nombre == L"ATAN") {
    soloNumeros(EsTexto(a1));
    Apilar(TextoDeReal(std::atan(x1) * 180 / kPi));
  } else if (nombre == L"ATAN2") {
    soloNumeros(EsTexto(a1) || EsTexto(a2));
    // The first argument is passed as x and the second as y, so ATAN2(0, 1) is atan2(1, 0), which
    // is 90 degrees.
    Apilar(TextoDeReal(std::atan2(x2, x1) * 180 / kPi));
  } else if (nombre == L"SQRT") {
    soloNumeros(EsTexto(a1));
    if (x1 < 0) ErrorSintactico(BuscarLiteral("L_EXPRESIO_14"));
    Apilar(TextoDeReal(std::sqrt(x1)));
  } else if (nombre == L"ATOF") {
    if (!EsTexto(a1)) ErrorSemantico(MensajeConNombre("L_EXPRESIO_15", nombreLocal));
    // substr(1) drops the opening quote. LeerNumero stops at the closing quote, because a quote is
    // not a number character.
    Apilar(TextoDeReal(LeerNumero(a1.substr(1))));
  } else if (nombre == L"FTOA") {
    soloNumeros(EsTexto(a1));
    // The number's digits are wrapped in quotes, which turns the number into a text value.
    Apilar(L"\"" + a1 + L"\"");
  } else if (nombre == L"PI") {
    Apilar(TextoDeReal(kPi));
  } else if (nombre == L"ASOCIA") {
    Apilar(Asocia(a1, a2));
  } else if (nombre == L"RELLENA") {
    // Both arguments may be texts or numbers; the result is always a text.
    const std::wstring valor = EsTexto(a1) ? SinComillas(a1) : a1;
    const std::wstring ancho = EsTexto(a2) ? SinComillas(a2) : a2;
    Apilar(L"\"" + Rellena(LeerNumero(valor), Truncar(LeerNumero(ancho))) + L"\"");
  } else {
    // Any other name gives its first code unit minus 64, so "A" gives 1 and "C" gives 3; an empty
    // name gives -64.
    Apilar(TextoDeEntero(static_cast<long long>(nombre.empty() ? 0 : nombre[0]) - 64));
  }
}

std::wstring Expresion::Asocia(const std::wstring& tabla, const std::wstring& clave) {
  // The number of rows is the size of the first dimension, and rows are numbered from 1. Each cell
  // is read by evaluating a text such as "T(2,1)" as a nested expression, so cells not yet
  // computed are evaluated through ValorVariable.
  const int filas = calculadora_->ObtenerVariable(tabla).ObtenerDimension(0);
  for (int i = 1; i <= filas; ++i) {
    const std::wstring fila = TextoDeEntero(i);
    Expresion primera(tabla + L"(" + fila + L",1)", calculadora_);
    // The key is compared as value text, quotes included, so a text key only matches a text cell.
    // With no match the result is "0".
    if (primera.Evaluar() == clave) {
      Expresion segunda(tabla + L"(" + fila + L",2)", calculadora_);
      return segunda.Evaluar();
    }
  }
  return L"0";
}
