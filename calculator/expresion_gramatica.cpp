// The grammar of expressions: each step looks up the current token in its group list, consumes
// what it recognises and leaves the operands' values on the stack for the evaluator. Recursion
// over the text is bounded: deeper nesting is a syntax error at the position reached.
#include <string>
#include <string_view>

#include "calculator/calculadora.h"
#include "calculator/expresion.h"
#include "calculator/texto_local.h"
#include "core/literales.h"

namespace {

// Group lists: pairs of code units, "\v\b" separating the groups, two blanks for the end.
constexpr std::wstring_view kExpresion = L"! - ( vacofu";
// In kNegacion, group 1 is "!" and group 2 holds the tokens that begin an operand; kUnario splits
// these further into "!", "-" and the rest.
constexpr std::wstring_view kNegacion = L"! \v\b- ( vacofu";
constexpr std::wstring_view kUnario = L"! \v\b- \v\b( vacofu";
constexpr std::wstring_view kPrimario = L"( \v\bva\v\bco\v\bfu";
// Each tail list has the tail's operators in group 1. Group 2 holds the tokens that may follow the
// tail and end it: the operators of looser steps, ")" and ",". Any other token is a syntax error.
constexpr std::wstring_view kPotencia = L"^ \v\b* / + - = <>> < >=<=& @ ) ,   ";
constexpr std::wstring_view kProducto = L"* / \v\b+ - = <>> < >=<=& @ ) ,   ";
// In the step lists the group number selects the operation: 1 for "*", 2 for "/".
constexpr std::wstring_view kPasoProducto = L"* \v\b/ ";
constexpr std::wstring_view kSuma = L"+ - \v\b= <>> < >=<=& @ ) ,   ";
constexpr std::wstring_view kPasoSuma = L"+ \v\b- ";
constexpr std::wstring_view kIgualdad = L"= <>\v\b> < >=<=& @ ) ,   ";
constexpr std::wstring_view kPasoIgualdad = L"= \v\b<>";
constexpr std::wstring_view kComparacion = L"> < >=<=\v\b& @ ) ,   ";
// Groups 1 to 4 map, in order, to the kOperaciones table in OperarComparacion.
constexpr std::wstring_view kPasoComparacion = L"> \v\b< \v\b>=\v\b<=";
constexpr std::wstring_view kY = L"& \v\b@ ) ,   ";
constexpr std::wstring_view kO = L"@ \v\b) ,   ";
// Group 2 holds every binary operator, so a conditional ends at the first operator after its last
// branch.
constexpr std::wstring_view kCondicional = L"? \v\b: ^ * / + - = <>> < >=<=& @ ) ,   ";

// Nesting levels of the grammar's recursive steps, counted across nested evaluations of variable
// definitions, which run on the same stack. Far above any real formula, far below the stack size.
constexpr int kProfundidadMaxima = 2000;
// One counter serves all expressions, so nested evaluations of variable definitions and of ASOCIA
// cells add to the depth of the expression that started them.
int profundidad = 0;

class Nivel {
 public:
  // The counter is raised even when the limit is passed, so the destructor, running as the syntax
  // error unwinds, keeps it balanced.
  explicit Nivel(bool& excedido) {
    ++profundidad;
    excedido = profundidad > kProfundidadMaxima;
  }
  ~Nivel() { --profundidad; }
  Nivel(const Nivel&) = delete;
  Nivel& operator=(const Nivel&) = delete;
};

}  // namespace

// Declares two locals, so it can be used only once per scope. The steps without it (the loop
// tails, AnalizarPrimario and the Operar helpers) always recurse through a step that has it.
#define KALVIO_NIVEL()     \
  bool excedido_ = false;  \
  Nivel nivel_(excedido_); \
  if (excedido_) ErrorSintactico(BuscarLiteral("L_EXPRESIO_22"))

void Expresion::Leer() {
  // Outside function arguments, a comma is read as a decimal point only when there is a calculator
  // whose comma-decimal flag is set.
  tokenizador_.SiguienteToken(calculadora_ != nullptr && calculadora_->ComaDecimal(), std::wstring());
}

void Expresion::LeerEnFuncion(const std::wstring& funcion) {
  // Inside function arguments, commas are converted even without a calculator. The function name
  // is passed only when reading the first argument's token.
  tokenizador_.SiguienteToken(calculadora_ == nullptr || calculadora_->ComaDecimal(), funcion);
}

void Expresion::AnalizarExpresion() {
  KALVIO_NIVEL();
  // kExpresion has a single group, so a token that cannot begin an operand is rejected before any
  // parsing.
  if (tokenizador_.Grupo(kExpresion) != 1) ErrorSintactico(BuscarLiteral("L_EXPRESIO_9") + "! - (");
  // The calls climb the precedence order: negation parses the arithmetic, then the equality,
  // comparison, AND and OR tails follow. For "1+2*3=7" the sum tail reduces 2*3 to 6 and then 1+6
  // to 7, before the equality tail compares 7 with 7 and leaves 1.
  AnalizarNegacion();
  ColaIgualdad();
  ColaComparacion();
  ColaY();
  ColaO();
}

void Expresion::ColaO() {
  KALVIO_NIVEL();
  // The tail is right-recursive, so in "a@b@c" the recursive call applies b@c first and OR then
  // combines a with that result.
  switch (tokenizador_.Grupo(kO)) {
    case 1:
      Leer();
      AnalizarNegacion();
      ColaIgualdad();
      ColaComparacion();
      ColaY();
      ColaO();
      Operar(OperacionExpresion::OR);
      return;
    case 2:
      return;
    default:
      ErrorSintactico(BuscarLiteral("L_EXPRESIO_10") + "@ ) ,");
  }
}

void Expresion::ColaY() {
  KALVIO_NIVEL();
  // Same shape as ColaO, one level tighter: the right operand stops before "@".
  switch (tokenizador_.Grupo(kY)) {
    case 1:
      Leer();
      AnalizarNegacion();
      ColaIgualdad();
      ColaComparacion();
      ColaY();
      Operar(OperacionExpresion::AND);
      return;
    case 2:
      return;
    default:
      ErrorSintactico(BuscarLiteral("L_EXPRESIO_10") + "& @ ) ,");
  }
}

// Left-associative tails apply each operator as soon as its right operand is complete; they loop
// where a chain of operators would otherwise recurse once per operator.
void Expresion::ColaComparacion() {
  while (true) {
    switch (tokenizador_.Grupo(kComparacion)) {
      case 1:
        // paso is the position of the current operator in kPasoComparacion.
        OperarComparacion(tokenizador_.Grupo(kPasoComparacion));
        break;
      case 2:
        return;
      default:
        ErrorSintactico(BuscarLiteral("L_EXPRESIO_10") + "> < >= <= & @ ) ,");
    }
  }
}

void Expresion::OperarComparacion(int paso) {
  static const OperacionExpresion kOperaciones[] = {OperacionExpresion::MAYOR, OperacionExpresion::MENOR,
                                                    OperacionExpresion::MAYOR_O_IGUAL,
                                                    OperacionExpresion::MENOR_O_IGUAL};
  Leer();
  // The right operand is a negation followed by an equality tail, so equality binds tighter:
  // "2>1=1" compares 2 with the value of 1=1.
  AnalizarNegacion();
  ColaIgualdad();
  Operar(kOperaciones[paso - 1]);
}

void Expresion::ColaIgualdad() {
  while (true) {
    switch (tokenizador_.Grupo(kIgualdad)) {
      case 1:
        OperarIgualdad(tokenizador_.Grupo(kPasoIgualdad));
        break;
      case 2:
        return;
      default:
        ErrorSintactico(BuscarLiteral("L_EXPRESIO_10") + "= <> > < >= <= & @ ) ,");
    }
  }
}

void Expresion::OperarIgualdad(int paso) {
  Leer();
  // Only a negation is parsed here, so the loop in ColaIgualdad makes a chain left-associative:
  // "1=1=0" is (1=1)=0, which gives 0.
  AnalizarNegacion();
  Operar(paso == 1 ? OperacionExpresion::IGUAL : OperacionExpresion::DISTINTO);
}

void Expresion::AnalizarNegacion() {
  KALVIO_NIVEL();
  // At this level "!" covers everything through the sum, so "!1+1" negates 1+1 and gives 0.
  switch (tokenizador_.Grupo(kNegacion)) {
    case 1:
      Leer();
      AnalizarNegacion();
      Operar(OperacionExpresion::NEGAR);
      return;
    case 2:
      AnalizarUnario();
      ColaPotencia();
      ColaProducto();
      ColaSuma();
      return;
    default:
      ErrorSintactico(BuscarLiteral("L_EXPRESIO_9") + "! - (");
  }
}

void Expresion::ColaSuma() {
  while (true) {
    switch (tokenizador_.Grupo(kSuma)) {
      case 1:
        // The loop makes "5-2-1" evaluate as (5-2)-1, which gives 2.
        OperarSuma(tokenizador_.Grupo(kPasoSuma));
        break;
      case 2:
        return;
      default:
        ErrorSintactico(BuscarLiteral("L_EXPRESIO_10") + "+ - = <> > < >= <= & @ ) ,");
    }
  }
}

void Expresion::OperarSuma(int paso) {
  Leer();
  // The right operand takes in unary, power and product, so in "1+2*3" the value added is 6.
  AnalizarUnario();
  ColaPotencia();
  ColaProducto();
  Operar(paso == 1 ? OperacionExpresion::SUMAR : OperacionExpresion::RESTAR);
}

void Expresion::ColaProducto() {
  while (true) {
    switch (tokenizador_.Grupo(kProducto)) {
      case 1:
        OperarProducto(tokenizador_.Grupo(kPasoProducto));
        break;
      case 2:
        return;
      default:
        ErrorSintactico(BuscarLiteral("L_EXPRESIO_10") + "* / + - = <> > < >= <= & @ ) ,");
    }
  }
}

void Expresion::OperarProducto(int paso) {
  Leer();
  AnalizarUnario();
  ColaPotencia();
  Operar(paso == 1 ? OperacionExpresion::MULTIPLICAR : OperacionExpresion::DIVIDIR);
}

void Expresion::ColaPotencia() {
  KALVIO_NIVEL();
  // The tail is right-recursive, so "2^3^2" is 2^(3^2), which is 512. The right operand begins
  // with AnalizarUnario, which admits "2^-1".
  switch (tokenizador_.Grupo(kPotencia)) {
    case 1:
      Leer();
      AnalizarUnario();
      ColaPotencia();
      Operar(OperacionExpresion::ELEVAR);
      return;
    case 2:
      return;
    default:
      ErrorSintactico(BuscarLiteral("L_EXPRESIO_10") + "^ * / + - = <> > < >= <= & @ ) ,");
  }
}

void Expresion::AnalizarUnario() {
  KALVIO_NIVEL();
  // Group 1, "!", takes a whole negation, sums included, as its operand. Group 2, "-", negates
  // only a unary, and the caller applies the power tail afterwards, so "-2^2" gives 4.
  switch (tokenizador_.Grupo(kUnario)) {
    case 1:
      Leer();
      AnalizarNegacion();
      Operar(OperacionExpresion::NEGAR);
      return;
    case 2:
      Leer();
      AnalizarUnario();
      Operar(OperacionExpresion::NEGATIVO);
      return;
    case 3:
      AnalizarPrimario();
      return;
    default:
      ErrorSintactico(BuscarLiteral("L_EXPRESIO_9") + "- (");
  }
}

void Expresion::AnalizarPrimario() {
  switch (tokenizador_.Grupo(kPrimario)) {
    case 1:
      Leer();
      AnalizarExpresion();
      // The closing parenthesis is consumed only when present; a missing one is caught by the
      // count in Evaluar.
      if (tokenizador_.EsOperador(L')')) Leer();
      break;
    case 2:
      PrimarioVariable();
      break;
    case 3:
      // Constant tokens are pushed exactly as the tokenizer gives them.
      Apilar(tokenizador_.TextoToken());
      Leer();
      break;
    case 4:
      PrimarioFuncion();
      break;
    default:
      ErrorSintactico(BuscarLiteral("L_EXPRESIO_8"));
  }
  // Every primary, a parenthesised one included, may be followed by a conditional, whose condition
  // is just this primary.
  ColaCondicional();
}

void Expresion::PrimarioVariable() {
  if (calculadora_ == nullptr) ErrorSintactico(BuscarLiteral("L_EXPRESIO_5"));
  const std::wstring nombre = tokenizador_.TextoToken();
  Leer();
  if (!calculadora_->ExisteVariable(nombre))
    ErrorSintactico(MensajeConNombre("L_EXPRESIO_2", TextoLocal(nombre)));
  const int dimensiones = DimensionesVariable(nombre);
  // A variable with dimensions must be followed by "(". A scalar followed by "(" fails below,
  // because no index is read and the current token is not ")".
  if (!tokenizador_.EsOperador(L'(') && dimensiones != 0) {
    ErrorSintactico(MensajeConNombre("L_EXPRESIO_3", TextoLocal(nombre)));
  }
  std::wstring indices;
  if (tokenizador_.EsOperador(L'(')) {
    int j = 0;
    // Reads at most as many indices as the variable has dimensions. Each index is evaluated and
    // the value texts are joined with commas, so "PESO(3,2*2)" gives the indices "3,4".
    while ((tokenizador_.EsOperador(L'(') || tokenizador_.EsOperador(L',')) && j != dimensiones) {
      // The first token of an index never takes a decimal comma, so "PESO(3,2)" has two indices;
      // later tokens do, as everywhere: "PESO(2+1,2)" reads the index 2+1.2.
      tokenizador_.SiguienteToken(false, std::wstring());
      AnalizarExpresion();
      if (j > 0) indices += L',';
      indices += Desapilar();
      ++j;
    }
    // Too few indices, or any token other than ")" after the last one, is an error that names the
    // variable.
    if (!tokenizador_.EsOperador(L')') || j != dimensiones) {
      ErrorSintactico(BuscarLiteral("L_EXPRESIO_4") + TextoLocal(nombre));
    }
    Leer();
  }
  Apilar(ValorVariable(nombre, indices));
}

void Expresion::PrimarioFuncion() {
  const std::wstring nombre = tokenizador_.TextoToken();
  // Reads the token after the name. Functions with no argument, PI and the one-letter names, take
  // no parentheses.
  LeerEnFuncion(std::wstring());
  const int parametros = NumeroParametros(nombre);
  if (parametros > 0) {
    int k = 0;
    while ((tokenizador_.EsOperador(L'(') || tokenizador_.EsOperador(L',')) && k != parametros) {
      LeerEnFuncion(k == 0 ? nombre : std::wstring());
      // ASOCIA's first argument is not evaluated: the table name itself is pushed. It must name a
      // variable of two dimensions whose second dimension is 2.
      if (nombre == L"ASOCIA" && k == 0) {
        const std::wstring tabla = tokenizador_.TextoToken();
        if (tokenizador_.Tipo() != VARIABLE || calculadora_ == nullptr ||
            !calculadora_->ExisteVariable(tabla)) {
          ErrorSintactico(BuscarLiteral("L_EXPRESIO_6"));
        }
        const VariableCalculadora& variable = calculadora_->ObtenerVariable(tabla);
        if (variable.NumeroDimensiones() != 2 || variable.ObtenerDimension(1) != 2) {
          ErrorSintactico(BuscarLiteral("L_EXPRESIO_6"));
        }
        Apilar(tabla);
        LeerEnFuncion(std::wstring());
      } else {
        AnalizarExpresion();
      }
      ++k;
    }
    if (tokenizador_.EsOperador(L')') && k == parametros) {
      LeerEnFuncion(std::wstring());
    } else if (tokenizador_.EsOperador(L')') && k == 1 && (nombre == L"ROUND" || nombre == L"RELLENA")) {
      Apilar(L"0");
      LeerEnFuncion(std::wstring());
    } else {
      ErrorSintactico(BuscarLiteral("L_EXPRESIO_7") + TextoLocal(nombre));
    }
  }
  // The function is evaluated only after all its arguments are on the stack.
  EvaluarFuncion(nombre);
}

void Expresion::ColaCondicional() {
  KALVIO_NIVEL();
  // In "c?a:b" both branches are parsed and evaluated, then CONDICIONAL keeps one. Each branch is
  // a single primary, so "c?1+1:2" is rejected where ":" is expected, while "c?(1+1):2" is
  // accepted.
  switch (tokenizador_.Grupo(kCondicional)) {
    case 1:
      Leer();
      AnalizarPrimario();
      if (!tokenizador_.EsOperador(L':')) ErrorSintactico(BuscarLiteral("L_EXPRESIO_11"));
      Leer();
      AnalizarPrimario();
      Operar(OperacionExpresion::CONDICIONAL);
      return;
    case 2:
      return;
    default:
      ErrorSintactico(BuscarLiteral("L_EXPRESIO_10") + "^ * / + - = <> > < >= <= & @ ) ,");
  }
}
