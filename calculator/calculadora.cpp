// Variables of the calculator: declarations, definitions, cached values and evaluation.
#include "calculator/calculadora.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "calculator/error_expresion.h"
#include "calculator/expresion.h"
#include "calculator/numero_texto.h"
#include "calculator/texto_local.h"
#include "calculator/tokenizador.h"
#include "core/literales.h"

namespace {

// Lives in the anonymous namespace rather than in each object, so every Calculadora in the process
// reads and writes this one value through the static accessors.
bool mostrarErrores = true;

// Marked noreturn so callers can use it as a bare statement after an if: the thrown
// std::invalid_argument carries the looked-up text of the key.
[[noreturn]] void Rechazar(const char* clave) { throw std::invalid_argument(BuscarLiteral(clave)); }

// Trims only the space character, not tabs or line ends; an all-space or empty text gives the
// empty text, e.g. L"  a b " becomes L"a b".
std::wstring Recortar(const std::wstring& texto) {
  const std::wstring::size_type inicio = texto.find_first_not_of(L' ');
  if (inicio == std::wstring::npos) return std::wstring();
  return texto.substr(inicio, texto.find_last_not_of(L' ') - inicio + 1);
}

// A dimension size read from a number token, truncated toward zero and kept inside int.
int Tamano(const std::wstring& token) {
  // The negated test also catches NaN as well as zero and negatives, giving 0, which later makes
  // the element count 0 and the declaration fail with L_CALCULAD_6; e.g. "2.9" gives 2 and "1e12"
  // gives INT32_MAX.
  const double valor = std::trunc(LeerNumero(token));
  if (!(valor > 0)) return 0;
  if (valor > INT32_MAX) return INT32_MAX;
  return static_cast<int>(valor);
}

}  // namespace

Calculadora::~Calculadora() { variables_.Vaciar(); }

void Calculadora::PonerMostrarErrores(bool mostrar) { mostrarErrores = mostrar; }
bool Calculadora::MostrarErrores() { return mostrarErrores; }

void Calculadora::DefinirVariable(const std::wstring& declaracion, const std::wstring& definicion) {
  // The declaration: a variable name and an optional list of dimension sizes. A character that
  // starts no token is a malformed declaration, refused as the declaration's own error.
  VariableCalculadora variable;
  {
    // Picks the key a tokenizer error maps to: L_CALCULAD_1 while the name is unread, L_CALCULAD_2
    // once it is.
    bool nombreLeido = false;
    try {
      Tokenizador lector(declaracion, true);
      if (lector.Tipo() != VARIABLE) Rechazar("L_CALCULAD_1");
      variable = VariableCalculadora(lector.TextoToken());
      nombreLeido = true;
      lector.SiguienteToken(false, std::wstring());
      // A bare name such as "LARGO" is followed by an operator token with empty text and takes no
      // dimension list.
      if (!(lector.Tipo() == OPERADOR && lector.Token().empty())) {
        bool primero = true;
        // Only the first separator may be "(", later ones ","; a quoted or empty constant adds no
        // dimension. For "peso(10, 2)" this adds 10, then 2, and stops at ")".
        while (lector.EsOperador(L',') || (primero && lector.EsOperador(L'('))) {
          primero = false;
          lector.SiguienteToken(false, std::wstring());
          if (lector.Tipo() == CONSTANTE && !lector.Token().empty() && lector.Token()[0] != L'"') {
            variable.AnadirDimension(Tamano(lector.Token()));
            lector.SiguienteToken(false, std::wstring());
          }
        }
        if (!lector.EsOperador(L')')) Rechazar("L_CALCULAD_2");
      }
    } catch (const error_expresion&) {
      Rechazar(nombreLeido ? "L_CALCULAD_2" : "L_CALCULAD_1");
    }
  }

  if (definicion.empty()) Rechazar("L_CALCULAD_3");

  // Element definitions: "," outside quotes and parentheses separates them.
  bool enComillas = false;
  int profundidad = 0;
  std::wstring pieza;
  // The trailing comma lets the same branch flush the last piece; quotes are kept in the piece and
  // hide "(", ")" and ",", so "1,(2,3),\"a,b\"" yields three pieces.
  const std::wstring texto = definicion + L",";
  for (wchar_t c : texto) {
    if (c == L'"') {
      enComillas = !enComillas;
    } else if (!enComillas && c == L'(') {
      ++profundidad;
    } else if (!enComillas && c == L')') {
      --profundidad;
    } else if (!enComillas && profundidad == 0 && c == L',') {
      variable.AnadirDefinicion(pieza);
      pieza.clear();
      continue;
    }
    pieza += c;
  }
  if (enComillas) Rechazar("L_CALCULAD_4");
  if (profundidad != 0) Rechazar("L_CALCULAD_5");

  // The product is checked after each factor, and both factors are at most INT32_MAX, so the
  // 64-bit value cannot overflow; dimensions (10, 2) demand exactly 20 definitions.
  int64_t elementos = 1;
  for (int i = 0; i < variable.NumeroDimensiones(); ++i) {
    elementos *= variable.ObtenerDimension(i);
    if (elementos <= 0 || elementos > INT32_MAX) Rechazar("L_CALCULAD_6");
  }
  if (elementos != variable.NumeroDefiniciones()) Rechazar("L_CALCULAD_6");

  const int anterior = variables_.Buscar(variable.Nombre());
  if (anterior != ListaAcotada<VariableCalculadora>::kNoEncontrado) {
    // Replacing a variable makes the next Evaluar, ComprobarExpresion or ObtenerVariable clear
    // every variable's cached values before use.
    inicializado_ = false;
    variables_.Eliminar(anterior);
  }
  variables_.Anadir(variable);
}

void Calculadora::Inicializar() {
  for (int i = 0; i < variables_.Numero(); ++i) variables_[i].BorrarValores();
  inicializado_ = true;
}

std::wstring Calculadora::Evaluar(const std::wstring& expresion) {
  if (!inicializado_) Inicializar();
  const std::wstring texto = Recortar(expresion);
  if (texto.empty()) return std::wstring();
  Expresion calculo(texto, this);
  return calculo.Evaluar();
}

std::wstring Calculadora::ComprobarExpresion(const std::wstring& expresion) {
  if (!inicializado_) Inicializar();
  const std::wstring texto = Recortar(expresion);
  if (texto.empty()) return std::wstring();
  Expresion calculo(texto, this);
  calculo.Evaluar();
  return calculo.Texto();
}

bool Calculadora::ExisteVariable(const std::wstring& nombre) const {
  return variables_.Buscar(nombre) != ListaAcotada<VariableCalculadora>::kNoEncontrado;
}

VariableCalculadora& Calculadora::ObtenerVariable(const std::wstring& nombre) {
  if (!inicializado_) Inicializar();
  const int posicion = variables_.Buscar(nombre);
  if (posicion == ListaAcotada<VariableCalculadora>::kNoEncontrado) {
    throw error_expresion_semantico(BuscarLiteral("L_CALCULAD_7"), TextoLocal(nombre), 0);
  }
  return variables_[posicion];
}

void Calculadora::PonerValor(const std::wstring& nombre, const std::wstring& indices,
                             const std::wstring& valor) {
  ObtenerVariable(nombre).PonerValor(indices, valor);
}

bool Calculadora::EmpezarEvaluacion(const std::wstring& nombre, int elemento) {
  // enEvaluacion_ acts as a stack: a false answer pushes nothing, so TerminarEvaluacion must
  // follow only a true one, in reverse order of the starts.
  for (const auto& [enCurso, posicion] : enEvaluacion_) {
    if (posicion == elemento && enCurso == nombre) return false;
  }
  enEvaluacion_.emplace_back(nombre, elemento);
  return true;
}

void Calculadora::TerminarEvaluacion() { enEvaluacion_.pop_back(); }
