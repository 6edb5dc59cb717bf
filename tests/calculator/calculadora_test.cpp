// The calculator: declarations and definitions, element addressing, cached values, substitution
// of references, the comma-decimal flag, and bad input (cycles, deep nesting, huge formulas).
#include "calculator/calculadora.h"

#include <gtest/gtest.h>

#include <clocale>
#include <stdexcept>
#include <vector>

#include "ayuda_calculadora.h"
#include "calculator/numero_texto.h"

namespace {

const wchar_t* const kPesos = L"6,.22,8,.4,10,.62,12,.89,14,1.21,16,1.58,20,2.47,25,3.85,32,6.31,40,9.87";

class CalculadoraTest : public CalculadoraEntorno {};

// The text of the std::invalid_argument the declaration raises, or "" when it raises none.
std::string Rechazo(Calculadora& calculadora, const std::wstring& declaracion,
                    const std::wstring& definicion) {
  try {
    calculadora.DefinirVariable(declaracion, definicion);
  } catch (const std::invalid_argument& error) {
    return error.what();
  }
  return "";
}

}  // namespace

TEST_F(CalculadoraTest, DeclarationsGiveScalarsAndArrays) {
  Calculadora calculadora;
  calculadora.DefinirVariable(L"LARGO", L"1+2");
  calculadora.DefinirVariable(L"VECTOR(2)", L"1,2");
  calculadora.DefinirVariable(L"TEXTOS(2)", L"\"a,b\",3");
  calculadora.DefinirVariable(L"FUNCION", L"ROUND(1,2)");
  calculadora.DefinirVariable(L"VACIO()", L"4");
  calculadora.DefinirVariable(L"peso(10, 2)", kPesos);

  EXPECT_EQ(calculadora.ObtenerVariable(L"LARGO").NumeroDimensiones(), 0);
  EXPECT_EQ(calculadora.Evaluar(L" LARGO "), L"3");
  EXPECT_EQ(calculadora.Evaluar(L"VECTOR(2)"), L"2");
  EXPECT_EQ(calculadora.ObtenerVariable(L"TEXTOS").ObtenerDefinicion(L"1"), L"\"a,b\"");
  EXPECT_EQ(calculadora.Evaluar(L"TEXTOS(1)"), L"\"a,b\"");
  EXPECT_EQ(calculadora.ObtenerVariable(L"FUNCION").NumeroDefiniciones(), 1);
  EXPECT_EQ(calculadora.ObtenerVariable(L"VACIO").NumeroDimensiones(), 0);

  VariableCalculadora& peso = calculadora.ObtenerVariable(L"PESO");
  EXPECT_EQ(peso.NumeroDimensiones(), 2);
  EXPECT_EQ(peso.ObtenerDimension(0), 10);
  EXPECT_EQ(peso.ObtenerDimension(1), 2);
  EXPECT_EQ(peso.Indice(L"3,2"), 5);
  EXPECT_EQ(peso.Indice(L"1,1"), 0);
  EXPECT_EQ(peso.Indice(L"10,2"), 19);
  EXPECT_EQ(peso.Indice(L""), 0);
  EXPECT_EQ(calculadora.Evaluar(L"peso(3, 2)"), L".62");
  EXPECT_EQ(calculadora.Evaluar(L"3*peso(4,2)"), L"2.6699999999999999289");
  EXPECT_EQ(calculadora.Evaluar(L""), L"");
  EXPECT_EQ(calculadora.Evaluar(L"   "), L"");
}

TEST_F(CalculadoraTest, IndexErrorsPointIntoTheReference) {
  Calculadora calculadora;
  calculadora.DefinirVariable(L"peso(10, 2)", kPesos);
  const VariableCalculadora& peso = calculadora.ObtenerVariable(L"PESO");
  struct Caso {
    const wchar_t* indices;
    std::string mensaje;
    int posicion;
  } casos[] = {
      {L"11,1", BuscarLiteral("L_VARICALC_1") + " (< 10", 7},
      {L"1,3", BuscarLiteral("L_VARICALC_1") + " (< 2", 8},
      {L"0,1", BuscarLiteral("L_VARICALC_2"), 6},
      {L"1,", BuscarLiteral("L_VARICALC_2"), 7},
      {L"1", BuscarLiteral("L_VARICALC_1"), 7},
      {L"1,1,1", BuscarLiteral("L_VARICALC_1"), 10},
      {L"1, 1", BuscarLiteral("L_VARICALC_4"), 7},
      {L"1.5,1", BuscarLiteral("L_VARICALC_4"), 6},
      {L"99999999999999999999,1", BuscarLiteral("L_VARICALC_1") + " (< 10", 25},
  };
  for (const Caso& caso : casos) {
    const ErrorCapturado error = CapturarError([&] { peso.Indice(caso.indices); });
    EXPECT_EQ(error.texto, TresLineas("L_ERREXPSE_1", caso.mensaje, "PESO(" + TextoLocal(caso.indices) + ")",
                                      caso.posicion))
        << TextoLocal(caso.indices);
  }
  // Through an expression the index error is the semantic error, passed on by the evaluator.
  const ErrorCapturado error = CapturarError([&] { calculadora.Evaluar(L"PESO(0, 1)"); });
  EXPECT_EQ(error.texto.find(BuscarLiteral("L_ERREXPSE_1") + BuscarLiteral("L_VARICALC_2")), 0u);

  const ErrorCapturado ausente = CapturarError([&] { calculadora.ObtenerVariable(L"NADA"); });
  EXPECT_EQ(ausente.texto, TresLineas("L_ERREXPSE_1", BuscarLiteral("L_CALCULAD_7"), "NADA", 0));
}

TEST_F(CalculadoraTest, RefusedDeclarationsLeaveTheCalculatorUnchanged) {
  Calculadora calculadora;
  calculadora.DefinirVariable(L"LARGO", L"1+2");
  EXPECT_EQ(calculadora.Evaluar(L"LARGO"), L"3");
  struct Caso {
    const wchar_t* declaracion;
    const wchar_t* definicion;
    const char* clave;
  } casos[] = {
      {L"A", L"1", "L_CALCULAD_1"},
      {L"1X", L"1", "L_CALCULAD_1"},
      {L"(2)", L"1", "L_CALCULAD_1"},
      {L"#X", L"1", "L_CALCULAD_1"},
      {L"LARGO(3", L"1,2,3", "L_CALCULAD_2"},
      {L"LARGO X", L"1", "L_CALCULAD_2"},
      {L"LARGO(#)", L"1", "L_CALCULAD_2"},
      {L"LARGO", L"", "L_CALCULAD_3"},
      {L"LARGO", L"\"abc", "L_CALCULAD_4"},
      {L"LARGO", L"(1", "L_CALCULAD_5"},
      {L"LARGO(2)", L"1", "L_CALCULAD_6"},
      {L"LARGO(0)", L"1", "L_CALCULAD_6"},
      {L"LARGO(-1)", L"1", "L_CALCULAD_2"},
      {L"LARGO(65536,65536)", L"1", "L_CALCULAD_6"},
      {L"LARGO(99999999999)", L"1", "L_CALCULAD_6"},
  };
  for (const Caso& caso : casos) {
    EXPECT_EQ(Rechazo(calculadora, caso.declaracion, caso.definicion), BuscarLiteral(caso.clave))
        << TextoLocal(caso.declaracion);
  }
  EXPECT_EQ(calculadora.ObtenerVariable(L"LARGO").NumeroDimensiones(), 0);
  EXPECT_EQ(calculadora.ObtenerVariable(L"LARGO").ObtenerValor(L""), L"3");
  EXPECT_EQ(calculadora.Evaluar(L"LARGO"), L"3");
}

TEST_F(CalculadoraTest, RedefiningAVariableRecomputesCachedValues) {
  Calculadora calculadora;
  calculadora.DefinirVariable(L"ANCHO", L"2");
  calculadora.DefinirVariable(L"AREA", L"ANCHO*3");
  EXPECT_EQ(calculadora.Evaluar(L"AREA"), L"6");
  EXPECT_EQ(calculadora.ObtenerVariable(L"AREA").ObtenerValor(L""), L"6");
  calculadora.DefinirVariable(L"OTRA", L"1");
  EXPECT_EQ(calculadora.ObtenerVariable(L"AREA").ObtenerValor(L""), L"6");
  calculadora.DefinirVariable(L"ancho", L"5");
  EXPECT_EQ(calculadora.Evaluar(L"AREA"), L"15");
  EXPECT_EQ(calculadora.Evaluar(L"ANCHO"), L"5");
}

TEST_F(CalculadoraTest, SubstitutesReferencesInText) {
  Calculadora calculadora;
  calculadora.DefinirVariable(L"$A", L"\"hormig\u00F3n\"");
  calculadora.DefinirVariable(L"$B", L"12");
  calculadora.DefinirVariable(L"$C", L"12345");
  calculadora.DefinirVariable(L"%A", L"3");
  calculadora.DefinirVariable(L"%B", L"27");
  calculadora.DefinirVariable(L"%C", L"0");
  calculadora.DefinirVariable(L"$T(2)", L"\"uno\",\"dos\"");
  calculadora.DefinirVariable(L"$E", L"1/0");
  struct Caso {
    const wchar_t* texto;
    const wchar_t* resultado;
  } casos[] = {
      {L"Muro de $A armado", L"Muro de hormig\u00F3n armado"},
      {L"[$B]", L"[]"},
      {L"[$C]", L"[234]"},
      {L"Tipo %A, %B y %C", L"Tipo c, a y z"},
      {L"Sin %D ni $Z", L"Sin %D ni $Z"},
      {L"precio en $", L"precio en $"},
      {L"5% y $$A", L"5% y $hormig\u00F3n"},
      {L"Elemento $T  (2) fin", L"Elemento dos fin"},
      {L"Elemento $T (5) fin", L"Elemento $T (5) fin"},
      {L"Elemento $T fin", L"Elemento $T fin"},
      {L"Fallo $E.", L"Fallo $E."},
      {L"sin referencias", L"sin referencias"},
      {L"", L""},
  };
  for (const Caso& caso : casos) {
    EXPECT_EQ(calculadora.SustituirVariables(caso.texto), caso.resultado) << TextoLocal(caso.texto);
  }
}

TEST_F(CalculadoraTest, CommaDecimalFlagAppliesToTheNextExpressionOnly) {
  Calculadora calculadora;
  // Without the toolkit's locale data a "," ends the number when the value is read.
  EXPECT_EQ(calculadora.Evaluar(L"1+2,5"), L"3");

  PonerFuenteSeparadorDecimal(&SeparadorComa);
  EXPECT_EQ(calculadora.Evaluar(L"1+2,5"), L"3.5");
  EXPECT_EQ(calculadora.Evaluar(L"2,5*2"), L"5");
  calculadora.PonerComaDecimal(false);
  EXPECT_EQ(calculadora.ComprobarExpresion(L"1+2,5"), L"1+2");
  EXPECT_TRUE(calculadora.ComaDecimal());
  EXPECT_EQ(calculadora.Evaluar(L"1+2,5"), L"3.5");
  calculadora.PonerComaDecimal(false);
  EXPECT_EQ(calculadora.Evaluar(L"1+2,5"), L"3");
  EXPECT_EQ(calculadora.ComprobarExpresion(L"  1+2,5 "), L"1+2,5");

  // Argument and index lists keep their commas; ASOCIA's own lookups too.
  calculadora.DefinirVariable(L"peso(10, 2)", kPesos);
  calculadora.DefinirVariable(L"TB(2, 2)", L"1,10,2,20");
  EXPECT_EQ(calculadora.Evaluar(L"peso(3,2)*2"), L"1.2399999999999999911");
  EXPECT_EQ(calculadora.Evaluar(L"ATAN2(0, 1)+ROUND(2,5,0)"), L"93");
  EXPECT_EQ(calculadora.Evaluar(L"ASOCIA(TB, 2)"), L"20");
}

// The comma rule with the separator "," and the comma-decimal flag on: a comma followed by a digit
// inside a number is a decimal comma, also after the first token of an argument ("2.55+1,1" is
// 2.55 + 1.1); only the first token of an index, and a number of a first argument that reaches the
// ")" of ROUND, ATAN2, ASOCIA or RELLENA, keep it as a separator. A comma followed by a space or a
// sign always separates. Stored formulas rely on the rule, so it is pinned case by case.
TEST_F(CalculadoraTest, CommaBetweenDigitsIsDecimalSaveInTheFirstTokenOfAnIndex) {
  PonerFuenteSeparadorDecimal(&SeparadorComa);
  Calculadora calculadora;
  calculadora.DefinirVariable(L"peso(10, 2)", kPesos);
  struct Caso {
    const wchar_t* expresion;
    const wchar_t* resultado;  // nullptr: an expression error
  } casos[] = {
      {L"ROUND(2.55+1, 1)", L"3.6000000000000000888"},  // two arguments: 3.55 to 1 decimal
      {L"ROUND(2.55+1,1)", L"4"},                       // "1,1" is 1.1: 3.65 to 0 decimals
      {L"ROUND(2,55+1, 1)", L"3.6000000000000000888"},  // the first token reads 2.55
      {L"ROUND(2,5,1)", L"2.5"},                        // 2.5 to 1 decimal
      {L"ROUND(2,3)", L"2"},                            // the number reaches ")": 2 to 3 decimals
      {L"ROUND(1234,-2)", L"1200"},                     // a sign after the comma: it separates
      {L"ATAN2(0,1)", L"90"},
      {L"ATAN2(0, 1)", L"90"},
      {L"2,5*2", L"5"},
      {L"1+2,5", L"3.5"},
      {L"PESO(3,2)", L".62"},  // an index's first token never takes the comma
      {L"PESO(2+1, 2)", L".62"},
      {L"PESO(2+1,2)", nullptr},  // "1,2" is 1.2 inside the first index: the second is missing
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(TextoLocal(caso.expresion));
    if (caso.resultado) {
      EXPECT_EQ(calculadora.Evaluar(caso.expresion), caso.resultado);
    } else {
      EXPECT_THROW(calculadora.Evaluar(caso.expresion), error_expresion);
    }
  }
  // With the flag off (for the next expression) such a comma and its digits are dropped from the
  // text: "ROUND(2.55+1,1)" is read as "ROUND(2.55+1)".
  calculadora.PonerComaDecimal(false);
  EXPECT_EQ(calculadora.Evaluar(L"ROUND(2.55+1,1)"), L"4");
}

TEST_F(CalculadoraTest, ResultsDoNotDependOnTheProcessLocale) {
  const wchar_t* const formulas[] = {L"1/3",
                                     L"2.5*2,5",
                                     L"ROUND(2.345, 2)",
                                     L"ATOF(\"1.25\")+0.5",
                                     L"peso(3,2)*1.5",
                                     L"RELLENA(1234.5, 9)",
                                     L"SIN(30)"};
  auto evaluar = [&] {
    Calculadora calculadora;
    calculadora.DefinirVariable(L"peso(10, 2)", kPesos);
    std::vector<std::wstring> valores;
    for (const wchar_t* formula : formulas) valores.push_back(calculadora.Evaluar(formula));
    return valores;
  };
  const std::vector<std::wstring> enC = evaluar();
  ASSERT_NE(std::setlocale(LC_ALL, "es_ES.UTF-8"), nullptr);
  const std::vector<std::wstring> enEspanol = evaluar();
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(enC, enEspanol);
  EXPECT_EQ(enC[1], L"5");
  EXPECT_EQ(enC[4], L"0.92999999999999993783");
}

TEST_F(CalculadoraTest, DefinitionsReferringBackToThemselvesAreSemanticErrors) {
  Calculadora calculadora;
  calculadora.DefinirVariable(L"LARGO", L"LARGO+1");
  calculadora.DefinirVariable(L"AA", L"BB*2");
  calculadora.DefinirVariable(L"BB", L"1+AA");
  calculadora.DefinirVariable(L"SERIE(3)", L"1,SERIE(1)+1,SERIE(2)*2");
  calculadora.DefinirVariable(L"CICLO(2)", L"CICLO(2),CICLO(1)");
  EXPECT_EQ(calculadora.Evaluar(L"SERIE(3)"), L"4");

  struct Caso {
    const wchar_t* texto;
    const char* referencia;
  } casos[] = {{L"LARGO", "LARGO"}, {L"AA", "AA"}, {L"BB+1", "BB"}, {L"CICLO(1)", "CICLO(1)"}};
  for (const Caso& caso : casos) {
    const ErrorCapturado error = CapturarError([&] { calculadora.Evaluar(caso.texto); });
    std::string mensaje = BuscarLiteral("L_CALCULAD_8");
    mensaje.replace(mensaje.find("%s"), 2, caso.referencia);
    EXPECT_EQ(error.texto.find(BuscarLiteral("L_ERREXPSE_1") + mensaje + "\r\n"), 0u)
        << TextoLocal(caso.texto);
  }
  // The calculator is still usable afterwards.
  calculadora.DefinirVariable(L"LARGO", L"7");
  EXPECT_EQ(calculadora.Evaluar(L"LARGO*2"), L"14");
}

TEST_F(CalculadoraTest, DeepNestingAndHugeFormulasAreSyntaxErrors) {
  Calculadora calculadora;
  const std::string prefijo = BuscarLiteral("L_ERREXPSI_1") + BuscarLiteral("L_EXPRESIO_22") + "\r\n";
  const std::wstring parentesis = std::wstring(100000, L'(') + L"1" + std::wstring(100000, L')');
  const std::wstring potencias = [] {
    std::wstring texto;
    while (texto.size() < 1000000) texto += L"2^";
    return texto + L"1";
  }();
  const std::wstring negativos = std::wstring(1000000, L'-') + L"1";
  const std::wstring negaciones = std::wstring(1000000, L'!') + L"1";
  const std::wstring condicionales = [] {
    std::wstring texto;
    while (texto.size() < 1000000) texto += L"(1)?";
    return texto + L"1:2";
  }();
  for (const std::wstring* texto : {&parentesis, &potencias, &negativos, &negaciones, &condicionales}) {
    const ErrorCapturado error = CapturarError([&] { calculadora.Evaluar(*texto); });
    EXPECT_EQ(error.texto.find(prefijo), 0u) << texto->substr(0, 10).size();
    EXPECT_GT(error.posicion, 0);
    EXPECT_LT(error.posicion, static_cast<int>(texto->size()));
  }

  // Nesting that real formulas use stays well inside the bound.
  EXPECT_EQ(calculadora.Evaluar(std::wstring(500, L'(') + L"7" + std::wstring(500, L')')), L"7");

  // A long flat chain of operators is evaluated, not refused.
  std::wstring suma;
  while (suma.size() < 1000000) suma += L"1+";
  suma += L"1";
  EXPECT_EQ(calculadora.Evaluar(suma), TextoDeReal(static_cast<double>(suma.size() / 2 + 1)));

  // A long chain of variables, each defined by the next, hits the same bound.
  for (int i = 0; i < 3000; ++i) {
    calculadora.DefinirVariable(L"V" + std::to_wstring(i), L"V" + std::to_wstring(i + 1) + L"+1");
  }
  calculadora.DefinirVariable(L"V3000", L"0");
  const ErrorCapturado cadena = CapturarError([&] { calculadora.Evaluar(L"V0"); });
  EXPECT_NE(cadena.texto.find(prefijo), std::string::npos);
  EXPECT_EQ(calculadora.Evaluar(L"V2900"), L"100");
}
