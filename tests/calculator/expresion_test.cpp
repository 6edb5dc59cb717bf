// The grammar: precedences and associativity, the conditional, function argument lists,
// variable references and the syntax errors with their expected-token lists.
#include "calculator/expresion.h"

#include <gtest/gtest.h>

#include "ayuda_calculadora.h"

namespace {

// These are the tokens that may follow a complete operand, listed in the order the syntax message
// names them.
const std::string kTrasOperando = "^ * / + - = <> > < >= <= & @ ) ,";

class ExpresionTest : public CalculadoraEntorno {};

}  // namespace

// ^ groups from the right, so 2^3^2 is 2^9. Unary minus binds tighter than ^, so -2^2 is 4. / and
// - group from the left, and so do comparisons of one level: 1<2=0 is (1<2)=0, and 3>2>1 is 1>1. &
// binds tighter than @, so 1@0&0 is 1.
TEST_F(ExpresionTest, PrecedenceAndAssociativity) {
  // ! applies to everything that follows it: !0+1 is !(1), and 2*!0+1 is 2*0. A top-level comma or
  // ) ends the expression and the rest is not read. The conditional is read only after a
  // parenthesised group: in Z>1?2:3 the ? ends the expression, leaving the comparison's 1.
  struct Caso {
    const wchar_t* texto;
    const wchar_t* valor;
  } casos[] = {
      {L"2+3*4", L"14"},
      {L"(2+3)*4", L"20"},
      {L"2^3^2", L"512"},
      {L"-2^2", L"4"},
      {L"8/4/2", L"1"},
      {L"10-4-3", L"3"},
      {L"1<2=0", L"0"},
      {L"(1<2)=0", L"0"},
      {L"1=1<2", L"1"},
      {L"!0+1", L"0"},
      {L"!0=0", L"0"},
      {L"1,2", L"1"},
      {L"(0)?1:2", L"2"},
      {L"(5)?1:2", L"1"},
      {L"PI*2", L"6.283185307179586232"},
      {L"a*2", L"2"},
      {L"2*!0+1", L"0"},
      {L"(0)?1:(0)?2:3", L"3"},
      {L"(1)?1:(0)?2:3", L"1"},
      {L"1@0&0", L"1"},
      {L"0&1", L"0"},
      {L"3>2>1", L"0"},
      {L"Z>1?2:3", L"1"},
      {L"--3", L"3"},
      {L"ROUND(2,3)", L"2"},
      {L"ROUND(2.567, 1)", L"2.6000000000000000888"},
      {L"( 1 + 2 ) * ( 3 )", L"9"},
      {L"1 ) + 5 (", L"1"},
  };
  for (const Caso& caso : casos)
    EXPECT_EQ(EvaluarSinCalculadora(caso.texto), caso.valor) << TextoLocal(caso.texto);
}

// PI takes no argument list, so its ( is unexpected. ROUND(2.5) fails because the first argument
// of a two-argument function splits at the point, leaving ROUND one argument. LARGO is unknown
// without a calculator. The exception's own Posicion must equal the position shown in the text.
TEST_F(ExpresionTest, SyntaxErrorsNameWhatWasExpected) {
  struct Caso {
    const wchar_t* texto;
    std::string mensaje;
    int posicion;
  } casos[] = {
      {L"(1", BuscarLiteral("L_EXPRESIO_1"), 1},
      {L"1 2", BuscarLiteral("L_EXPRESIO_10") + kTrasOperando, 3},
      {L")(", BuscarLiteral("L_EXPRESIO_9") + "! - (", 1},
      {L"(1)?2", BuscarLiteral("L_EXPRESIO_11"), 5},
      {L"(1)?2+1:3", BuscarLiteral("L_EXPRESIO_11"), 6},
      {L"PI()", BuscarLiteral("L_EXPRESIO_10") + kTrasOperando, 3},
      {L"ROUND(2.567; 2)", BuscarLiteral("L_EXPRESIO_10") + kTrasOperando, 14},
      {L"ROUND(2.5)", BuscarLiteral("L_EXPRESIO_10") + kTrasOperando, 9},
      {L"SIN(1, 2)", BuscarLiteral("L_EXPRESIO_7") + "SIN", 6},
      {L"ATAN2(1)", BuscarLiteral("L_EXPRESIO_7") + "ATAN2", 8},
      {L"1+*2", BuscarLiteral("L_EXPRESIO_9") + "- (", 3},
      {L"2*(", BuscarLiteral("L_EXPRESIO_1"), 1},
      {L"1!", BuscarLiteral("L_EXPRESIO_10") + kTrasOperando, 2},
      {L"1:2", BuscarLiteral("L_EXPRESIO_10") + kTrasOperando, 2},
      {L"(1)?+2:3", BuscarLiteral("L_EXPRESIO_8"), 5},
      {L"LARGO", BuscarLiteral("L_EXPRESIO_5"), 5},
  };
  for (const Caso& caso : casos) {
    const ErrorCapturado error = CapturarError([&] { EvaluarSinCalculadora(caso.texto); });
    EXPECT_TRUE(EmpiezaPor(error.texto,
                           TresLineas("L_ERREXPSI_1", caso.mensaje, TextoLocal(caso.texto), caso.posicion)))
        << TextoLocal(caso.texto);
    EXPECT_EQ(error.posicion, caso.posicion) << TextoLocal(caso.texto);
  }
}

// In mode 0 the semantic error is caught and thrown again as a plain error_expresion. Its
// what-text is the inner three lines followed by the expression and a one-based position (4),
// while Posicion stays 3.
TEST_F(ExpresionTest, ModeZeroRaisesThePlainClassWithTheWhatTextTwice) {
  try {
    EvaluarSinCalculadora(L"5/0");
    FAIL();
  } catch (const error_expresion_semantico&) {
    FAIL() << "the caught error is raised again as the base class";
  } catch (const error_expresion& error) {
    const std::string interior = TresLineas("L_ERREXPSE_1", BuscarLiteral("L_EXPRESIO_18"), "5/0", 3);
    EXPECT_EQ(std::string(error.what()), interior + "\r\n" + BuscarLiteral("L_ERROEXPR_1") + "5/0\r\n" +
                                             BuscarLiteral("L_ERROEXPR_2") + "4\r\n");
    EXPECT_EQ(error.Posicion(), 3);
  }
}

// Variable names ignore case, and table indices are expressions counted from 1. TA(2, 3) is filled
// row by row, so TA(1+1, 3) is 6 and TA(1,2)+TA(2,1) is 2+4. A single letter keeps its fixed value
// even on a calculator.
TEST_F(ExpresionTest, VariableReferences) {
  Calculadora calculadora;
  calculadora.DefinirVariable(L"LARGO", L"1.5");
  calculadora.DefinirVariable(L"TA(2, 3)", L"1,2,3,4,5,6");
  struct Caso {
    const wchar_t* texto;
    const wchar_t* valor;
  } valores[] = {{L"largo*2", L"3"}, {L"TA(1+1, 3)", L"6"}, {L"TA(1,2)+TA(2,1)", L"6"}, {L"A", L"1"}};
  for (const Caso& caso : valores)
    EXPECT_EQ(calculadora.Evaluar(caso.texto), caso.valor) << TextoLocal(caso.texto);

  struct Error {
    const wchar_t* texto;
    std::string mensaje;
    int posicion;
  } errores[] = {
      {L"LARGO(1)", BuscarLiteral("L_EXPRESIO_4") + "LARGO", 6},
      {L"TA", ConNombre("L_EXPRESIO_3", "TA"), 2},
      {L"TA(2)", BuscarLiteral("L_EXPRESIO_4") + "TA", 5},
      {L"TA(2,3,4)", BuscarLiteral("L_EXPRESIO_4") + "TA", 7},
      {L"ANCHO+1", ConNombre("L_EXPRESIO_2", "ANCHO"), 6},
  };
  // The cases are indices on a plain variable, a table without indices, the wrong index count, and
  // an unknown name.
  for (const Error& caso : errores) {
    const ErrorCapturado error = CapturarError([&] { calculadora.Evaluar(caso.texto); });
    EXPECT_TRUE(EmpiezaPor(error.texto,
                           TresLineas("L_ERREXPSI_1", caso.mensaje, TextoLocal(caso.texto), caso.posicion)))
        << TextoLocal(caso.texto);
  }
}

// A 301-character name followed by printf conversions must appear whole in the error text,
// followed by a space.
TEST_F(ExpresionTest, LongVariableNamesAreWrittenInFull) {
  Calculadora calculadora;
  const std::wstring nombre = L"V" + std::wstring(300, L'X');
  const ErrorCapturado error = CapturarError([&] { calculadora.Evaluar(nombre + L"%s%n"); });
  EXPECT_NE(error.texto.find(TextoLocal(nombre) + " "), std::string::npos);
}

// Building an Expresion on a calculator sets its decimal-comma flag back to true, whatever it held
// before.
TEST_F(ExpresionTest, BuildingOnACalculatorSetsTheCommaFlagBack) {
  Calculadora calculadora;
  calculadora.PonerComaDecimal(false);
  Expresion expresion(L"1", &calculadora);
  EXPECT_TRUE(calculadora.ComaDecimal());
}
