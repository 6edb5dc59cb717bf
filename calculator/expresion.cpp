// Construction and evaluation of an expression, the values of variable elements and the report of
// expression errors by application mode.
#include "calculator/expresion.h"

#include <cassert>
#include <fstream>

#include "calculator/calculadora.h"
#include "calculator/error_expresion.h"
#include "calculator/texto_local.h"
#include "core/globales.h"
#include "core/literales.h"
#include "platform/os/codepage.h"

namespace {

VentanaErrorExpresion ventanaError = nullptr;

bool ConvertirComa(const Calculadora* calculadora) {
  return calculadora == nullptr || calculadora->ComaDecimal();
}

// Appends one entry to "expresion.err" in the working directory: the error's text as UTF-8 with
// LF line ends, followed by an empty line.
void EscribirRegistro(const std::string& texto) {
  std::string entrada;
  for (std::size_t i = 0; i < texto.size(); ++i) {
    // Drops each CR that comes just before an LF, so "a\r\nb\r\n" becomes "a\nb\n". The extra LF
    // added next then leaves the empty line after the entry, and binary mode keeps the LFs
    // untranslated.
    if (texto[i] == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n') continue;
    entrada += texto[i];
  }
  entrada += '\n';
  std::ofstream registro("expresion.err", std::ios::binary | std::ios::app);
  registro << os::Windows1252ToUtf8(entrada);
}

}  // namespace

void PonerVentanaErrorExpresion(VentanaErrorExpresion ventana) { ventanaError = ventana; }

// The tokenizer's comma flag is read from the calculator in the initializer list, before the body
// sets the calculator's flag back to true, so the text is tokenized under the caller's setting.
// The show-errors flag starts as the calculator's shared one.
Expresion::Expresion(const std::wstring& texto, Calculadora* calculadora)
    : tokenizador_(texto, ConvertirComa(calculadora), calculadora != nullptr), calculadora_(calculadora) {
  if (calculadora_ != nullptr) {
    calculadora_->PonerComaDecimal(true);
    mostrarErrores_ = Calculadora::MostrarErrores();
  }
}

int Expresion::NumeroParametros(const std::wstring& funcion) {
  if (funcion == L"ROUND" || funcion == L"ATAN2" || funcion == L"ASOCIA" || funcion == L"RELLENA") return 2;
  if (funcion == L"ABS" || funcion == L"INT" || funcion == L"SIN" || funcion == L"COS" || funcion == L"TAN" ||
      funcion == L"ASIN" || funcion == L"ACOS" || funcion == L"ATAN" || funcion == L"SQRT" ||
      funcion == L"ATOF" || funcion == L"FTOA") {
    return 1;
  }
  return 0;
}

std::wstring Expresion::Desapilar() {
  assert(!valores_.empty());
  std::wstring valor = std::move(valores_.back());
  valores_.pop_back();
  return valor;
}

std::wstring Expresion::Evaluar() {
  try {
    // Only the counts are compared, so ")(" passes here and the grammar is left to find ordering
    // faults. Parentheses inside quoted texts are counted too.
    const std::wstring& texto = tokenizador_.TextoActual();
    long abiertos = 0;
    long cerrados = 0;
    for (wchar_t c : texto) {
      if (c == L'(') ++abiertos;
      if (c == L')') ++cerrados;
    }
    if (abiertos != cerrados) ErrorSintactico(BuscarLiteral("L_EXPRESIO_1"));
    AnalizarExpresion();
    // An expression that leaves nothing on the stack evaluates to the empty text.
    if (valores_.empty()) return std::wstring();
    return Desapilar();
  } catch (const error_expresion& error) {
    InformarError(error);
    // Operands left by the interrupted parse are dropped, so the object keeps no partial values.
    valores_.clear();
    return std::wstring();
  }
}

void Expresion::InformarError(const error_expresion& error) {
  const int modo = ModoAplicacion();
  // Mode 6 ignores the error and mode 0 passes it on to the caller; any other mode either shows it
  // or logs it.
  if (modo == 6) return;
  // The new error's what-text is composed again around the caught what-text, so its message
  // already holds the three lines.
  if (modo == 0) throw error_expresion(error.what(), error.Expresion(), error.Posicion());
  // Showing needs this expression's flag and, when there is a calculator, also the calculator's
  // shared flag. The window's answer updates both, so one "do not show" also silences later
  // expressions. When showing is off, the text goes to the log file instead.
  if (mostrarErrores_ && (calculadora_ == nullptr || Calculadora::MostrarErrores())) {
    if (ventanaError == nullptr) return;
    const bool mostrar = ventanaError(TextoAncho(error.what()));
    mostrarErrores_ = mostrar;
    if (calculadora_ != nullptr) Calculadora::PonerMostrarErrores(mostrar);
  } else {
    EscribirRegistro(error.what());
  }
}

int Expresion::DimensionesVariable(const std::wstring& nombre) const {
  return calculadora_->ObtenerVariable(nombre).NumeroDimensiones();
}

std::wstring Expresion::ValorVariable(const std::wstring& nombre, const std::wstring& indices) {
  VariableCalculadora& variable = calculadora_->ObtenerVariable(nombre);
  // An empty value marks an element not yet computed. Its definition is evaluated once and stored,
  // so later reads take the stored value.
  if (variable.ObtenerValor(indices).empty()) {
    // When the calculator refuses to begin evaluating this element, the error names it as NOMBRE
    // or as NOMBRE(indices).
    if (!calculadora_->EmpezarEvaluacion(nombre, variable.Indice(indices))) {
      std::wstring referencia = indices.empty() ? nombre : nombre + L"(" + indices + L")";
      ErrorSemantico(MensajeConNombre("L_CALCULAD_8", TextoLocal(referencia)));
    }
    // The guard calls TerminarEvaluacion on every way out of this block, an exception included,
    // pairing it with the successful EmpezarEvaluacion.
    struct Fin {
      Calculadora* calculadora;
      ~Fin() { calculadora->TerminarEvaluacion(); }
    } fin{calculadora_};
    // The definition is a separate expression on the same calculator; its constructor sets the
    // comma flag back to true.
    Expresion definicion(variable.ObtenerDefinicion(indices), calculadora_);
    const std::wstring valor = definicion.Evaluar();
    calculadora_->PonerValor(nombre, indices, valor);
  }
  return calculadora_->ObtenerVariable(nombre).ObtenerValor(indices);
}

void Expresion::ErrorSintactico(const std::string& mensaje) const {
  // The position is the tokenizer's at the moment of the raise, that is, where the fault was
  // detected.
  throw error_expresion_sintactico(mensaje, TextoLocal(tokenizador_.TextoActual()), tokenizador_.Posicion());
}

void Expresion::ErrorSemantico(const std::string& mensaje) const {
  throw error_expresion_semantico(mensaje, TextoLocal(tokenizador_.TextoActual()), tokenizador_.Posicion());
}
