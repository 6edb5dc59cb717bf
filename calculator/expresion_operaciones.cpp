// The evaluator's operations: each replaces its operands on the value stack by its result, with
// the rules for texts (values beginning with a double quote) and numbers of each operation.
#include <cmath>
#include <string>

#include "calculator/calculadora.h"
#include "calculator/expresion.h"
#include "calculator/numero_texto.h"
#include "calculator/patron_texto.h"
#include "calculator/texto_local.h"
#include "calculator/valor_texto.h"
#include "core/literales.h"

namespace {

// The empty text value: two double quotes with nothing between them.
constexpr const wchar_t* kTextoVacio = L"\"\"";

std::wstring Logico(bool valor) { return valor ? L"1" : L"0"; }

}  // namespace

const char* NombreOperacion(OperacionExpresion operacion) {
  // The table is indexed by the enum's value, so its order must follow OperacionExpresion.
  static const char* const kNombres[] = {
      "OR",    "AND",    "MAYOR", "MENOR",       "MAYOR O IGUAL", "MENOR O IGUAL", "IGUAL",    "DISTINTO",
      "NEGAR", "RESTAR", "SUMAR", "MULTIPLICAR", "DIVIDIR",       "ELEVAR",        "NEGATIVO", "CONDICIONAL"};
  return kNombres[static_cast<int>(operacion)];
}

int Expresion::NumeroOperandos(OperacionExpresion operacion) {
  if (operacion == OperacionExpresion::NEGAR || operacion == OperacionExpresion::NEGATIVO) return 1;
  // Operar pops two operands for every operation; the condition, the third operand, is popped in
  // its own case.
  if (operacion == OperacionExpresion::CONDICIONAL) return 3;
  return 2;
}

void Expresion::Operar(OperacionExpresion operacion) {
  // The right operand is on top of the stack. A text reads as 0, because a quote is not a number
  // character.
  std::wstring derecho = Desapilar();
  double r = LeerNumero(derecho);
  std::wstring izquierdo;
  double l = 0.0;
  if (NumeroOperandos(operacion) >= 2) {
    izquierdo = Desapilar();
    l = LeerNumero(izquierdo);
  }
  // In check-only mode, logical operations, comparisons and NEGAR push "1" without comparing,
  // though the type checks still run; arithmetic is still computed.
  const bool soloComprobar = calculadora_ != nullptr && calculadora_->SoloComprobar();
  const std::string nombre = NombreOperacion(operacion);
  std::string mensaje;

  switch (operacion) {
    case OperacionExpresion::OR:
    case OperacionExpresion::AND:
      if (EsTexto(izquierdo) || EsTexto(derecho)) {
        mensaje = MensajeConNombre("L_EXPRESIO_16", nombre);
      } else if (soloComprobar) {
        Apilar(L"1");
      } else {
        Comparar(derecho, izquierdo, operacion);
      }
      break;
    case OperacionExpresion::MAYOR:
    case OperacionExpresion::MENOR:
    case OperacionExpresion::MAYOR_O_IGUAL:
    case OperacionExpresion::MENOR_O_IGUAL:
    case OperacionExpresion::IGUAL:
    case OperacionExpresion::DISTINTO:
      // Comparisons need both operands of the same kind, either two texts or two numbers.
      if (EsTexto(izquierdo) != EsTexto(derecho)) {
        mensaje = MensajeConNombre("L_EXPRESIO_17", nombre);
      } else if (soloComprobar) {
        Apilar(L"1");
      } else {
        Comparar(derecho, izquierdo, operacion);
      }
      break;
    case OperacionExpresion::NEGAR:
      if (soloComprobar) {
        Apilar(L"1");
      } else if (EsTexto(derecho)) {
        // The empty text and the number 0 negate to 1; any other text or number negates to 0.
        Apilar(Logico(derecho == kTextoVacio));
      } else {
        Apilar(Logico(r == 0));
      }
      break;
    case OperacionExpresion::RESTAR:
      if (EsTexto(izquierdo) || EsTexto(derecho)) {
        mensaje = MensajeConNombre("L_EXPRESIO_16", nombre);
      } else {
        Apilar(TextoDeReal(l - r));
      }
      break;
    case OperacionExpresion::SUMAR:
      if (!EsTexto(izquierdo) && !EsTexto(derecho)) {
        Apilar(TextoDeReal(l + r));
      } else if (EsTexto(izquierdo) && EsTexto(derecho)) {
        // Drops the left operand's closing quote and the right operand's opening quote, so "ab"
        // plus "cd" gives "abcd" inside one pair of quotes.
        Apilar(izquierdo.substr(0, izquierdo.size() - 1) + derecho.substr(1));
      } else {
        mensaje = MensajeConNombre("L_EXPRESIO_17", nombre);
      }
      break;
    case OperacionExpresion::MULTIPLICAR:
      // An empty value counts as the empty text here, so it is multiplied as a text.
      if (izquierdo.empty()) izquierdo = kTextoVacio;
      if (derecho.empty()) derecho = kTextoVacio;
      if (!EsTexto(izquierdo) && !EsTexto(derecho)) {
        Apilar(TextoDeReal(l * r));
      } else if (EsTexto(izquierdo) && EsTexto(derecho)) {
        mensaje = BuscarLiteral("L_EXPRESIO_19");
      } else if (EsTexto(izquierdo)) {
        // A text times a number keeps the text when the number is not 0 and gives the empty text
        // otherwise, so "ab"*0 gives "".
        Apilar(r != 0 ? izquierdo : kTextoVacio);
      } else {
        Apilar(l != 0 ? derecho : kTextoVacio);
      }
      break;
    case OperacionExpresion::DIVIDIR:
      // Quotes are removed first, so a text holding digits divides as a number: "6"/2 gives 3. A
      // value that still counts as text after that is refused.
      if (EsTexto(izquierdo)) izquierdo = SinComillas(izquierdo);
      if (EsTexto(derecho)) derecho = SinComillas(derecho);
      if (EsTexto(izquierdo) || EsTexto(derecho)) {
        mensaje = MensajeConNombre("L_EXPRESIO_16", nombre);
      } else {
        l = LeerNumero(izquierdo);
        r = LeerNumero(derecho);
        if (r == 0) {
          mensaje = BuscarLiteral("L_EXPRESIO_18");
        } else {
          Apilar(TextoDeReal(l / r));
        }
      }
      break;
    case OperacionExpresion::ELEVAR:
      if (EsTexto(izquierdo) || EsTexto(derecho)) {
        mensaje = MensajeConNombre("L_EXPRESIO_16", nombre);
      } else if (l == 0) {
        Apilar(L"0");
      } else {
        Apilar(TextoDeReal(std::pow(l, r)));
      }
      break;
    case OperacionExpresion::NEGATIVO:
      if (EsTexto(derecho)) {
        mensaje = MensajeConNombre("L_EXPRESIO_16", nombre);
      } else {
        Apilar(TextoDeReal(-r));
      }
      break;
    case OperacionExpresion::CONDICIONAL: {
      // The stack holds the condition, then the first branch, then the second. A zero condition
      // keeps the second branch, the one after ":", and any other number keeps the first.
      const std::wstring condicion = Desapilar();
      if (EsTexto(condicion)) {
        mensaje = BuscarLiteral("L_EXPRESIO_20");
      } else if (LeerNumero(condicion) == 0) {
        Apilar(derecho);
      } else {
        Apilar(izquierdo);
      }
      break;
    }
  }
  // The message is raised only after the operands have been popped, and nothing has been pushed in
  // their place.
  if (!mensaje.empty()) ErrorSemantico(mensaje);
}

void Expresion::Comparar(const std::wstring& derecho, const std::wstring& izquierdo,
                         OperacionExpresion operacion) {
  // Texts read as 0 here, so OR and AND see only numbers; Operar has already refused texts for
  // them.
  const double r = LeerNumero(derecho);
  const double l = LeerNumero(izquierdo);
  const bool textos = EsTexto(izquierdo) && EsTexto(derecho);
  bool resultado = false;
  switch (operacion) {
    case OperacionExpresion::OR:
      resultado = r != 0 || l != 0;
      break;
    case OperacionExpresion::AND:
      resultado = r != 0 && l != 0;
      break;
    case OperacionExpresion::MAYOR:
      // Texts are ordered by comparing the whole quoted values code unit by code unit.
      resultado = textos ? izquierdo > derecho : l > r;
      break;
    case OperacionExpresion::MENOR:
      resultado = textos ? izquierdo < derecho : l < r;
      break;
    case OperacionExpresion::MAYOR_O_IGUAL:
      resultado = textos ? izquierdo >= derecho : l >= r;
      break;
    case OperacionExpresion::MENOR_O_IGUAL:
      resultado = textos ? izquierdo <= derecho : l <= r;
      break;
    case OperacionExpresion::DISTINTO:
      resultado = textos ? izquierdo != derecho : l != r;
      break;
    case OperacionExpresion::IGUAL:
      // For texts, IGUAL passes the unquoted left and right values to CoincidePatron, while
      // DISTINTO compares the quoted texts exactly.
      resultado = textos ? CoincidePatron(SinComillas(izquierdo), SinComillas(derecho)) : l == r;
      break;
    default:
      break;
  }
  Apilar(Logico(resultado));
}
