// The operations on texts and numbers, the built-in functions, check-only mode, the table lookup
// ASOCIA and what becomes of an expression error in each application mode.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ayuda_calculadora.h"

namespace {

// Each test runs with a fresh temporary folder, named from the random seed and the test name, as
// its current directory. Files that the calculator writes there, such as expresion.err, are
// therefore seen only by that test and removed afterwards.
class EvaluadorTest : public CalculadoraEntorno {
 protected:
  void SetUp() override {
    anterior_ = std::filesystem::current_path();
    carpeta_ = std::filesystem::temp_directory_path() /
               ("kalvio_evaluador_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // This clears a folder left behind by an earlier run with the same seed and test name, so that
    // no old log is read.
    std::filesystem::remove_all(carpeta_);
    std::filesystem::create_directories(carpeta_);
    std::filesystem::current_path(carpeta_);
  }
  void TearDown() override {
    // The old directory must come back before remove_all, because the folder being removed is the
    // current one. Only then does the base TearDown run.
    std::filesystem::current_path(anterior_);
    std::filesystem::remove_all(carpeta_);
    CalculadoraEntorno::TearDown();
  }

 private:
  std::filesystem::path anterior_;
  std::filesystem::path carpeta_;
};

}  // namespace

// Results are wide texts, with numbers written to twenty significant digits and texts in quotes. A
// text times a nonzero number gives the text, and times zero gives the empty text. Numeric texts
// divided are read as numbers. 0^0 and 0^-1 both give 0. Texts compare lexically, so "b">="abc" is
// 1. "=" between texts matches the right one as a pattern: ^ and $ anchor, [0-9] and [^B] are
// sets, and an unclosed [ still matches.
TEST_F(EvaluadorTest, OperationsOnNumbersAndTexts) {
  struct Caso {
    const wchar_t* texto;
    const wchar_t* valor;
  } casos[] = {
      {L"7/2", L"3.5"},
      {L"1/3", L"0.33333333333333331483"},
      {L"0.1+0.2", L"0.30000000000000004441"},
      {L"\"10\"/\"4\"", L"2.5"},
      {L"\"AB\"+\"CD\"", L"\"ABCD\""},
      {L"\"AB\"*1", L"\"AB\""},
      {L"2*\"AB\"", L"\"AB\""},
      {L"\"AB\"*0", L"\"\""},
      {L"0^0", L"0"},
      {L"0^-1", L"0"},
      {L"2^0.5", L"1.4142135623730951455"},
      {L"(-8)^(1/3)", L"-nan"},
      {L"10^400", L"inf"},
      {L"-0", L"-0"},
      {L"!0", L"1"},
      {L"!5", L"0"},
      {L"!\"\"", L"1"},
      {L"!\"X\"", L"0"},
      {L"(0.5)?1:2", L"1"},
      {L"\"abc\"<\"abd\"", L"1"},
      {L"\"abc\"<>\"abc\"", L"0"},
      {L"\"b\">=\"abc\"", L"1"},
      {L"2<=2", L"1"},
      {L"1@0", L"1"},
      {L"0@0", L"0"},
      {L"1&2", L"1"},
      {L"\"A123\"=\"^A[0-9][0-9]\"", L"1"},
      {L"\"AB23\"=\"^A[0-9][0-9]\"", L"0"},
      {L"\"XYZ\"=\"YZ$\"", L"1"},
      {L"\"PLANTA\"=\"ANT\"", L"1"},
      {L"\"PLANTA\"=\"A*N.T?\"", L"1"},
      {L"\"B1\"=\"^[^B]\"", L"0"},
      {L"\"C1\"=\"^[^B]\"", L"1"},
      {L"\"X7\"=\"[0-9]$\"", L"1"},
      {L"\"AB\"=\"ABC$\"", L"0"},
      {L"\"\"=\"A\"", L"0"},
      {L"\"abc\"=\"*\"", L"1"},
      {L"\"Q\"=\"^[A-Z\"", L"1"},
  };
  // The failing expression is streamed as local text so the gtest output names it.
  for (const Caso& caso : casos)
    EXPECT_EQ(EvaluarSinCalculadora(caso.texto), caso.valor) << TextoLocal(caso.texto);
}

// Angles are in degrees, so SIN(90) is 1 and ACOS(0) is 90. ATAN2(0, 1) gives 90, so the first
// argument is taken as the x side. INT rounds down, so -0.5 gives -1. ROUND rounds halves away
// from zero, a negative place count rounds left of the point, and one argument means zero places.
// Single letters give 1 to 26 whatever their case. RELLENA pads with zeros before any sign, and
// the cases never exceed seven characters: 1234567 in general form keeps only its last seven.
TEST_F(EvaluadorTest, BuiltInFunctions) {
  struct Caso {
    const wchar_t* texto;
    const wchar_t* valor;
  } casos[] = {
      {L"ABS(-3)", L"3"},
      {L"INT(-0.5)", L"-1"},
      {L"INT(-2.5)", L"-3"},
      {L"ROUND(2.345, 2)", L"2.3500000000000000888"},
      {L"ROUND(-2.5, 0)", L"-3"},
      {L"ROUND(1234, -2)", L"1200"},
      {L"ROUND(7)", L"7"},
      {L"SIN(90)", L"1"},
      {L"COS(60)", L"0.50000000000000011102"},
      {L"TAN(45)", L"0.99999999999999988898"},
      {L"ASIN(0.5)", L"30.000000000000003553"},
      {L"ACOS(0)", L"90"},
      {L"ATAN(1)", L"45"},
      {L"ATAN2(0, 1)", L"90"},
      {L"SQRT(16)", L"4"},
      {L"ATOF(\"12.5\")", L"12.5"},
      {L"FTOA(2.50)", L"\"2.50\""},
      {L"PI", L"3.141592653589793116"},
      {L"A", L"1"},
      {L"b", L"2"},
      {L"Z", L"26"},
      {L"RELLENA(5, 3)", L"\"005\""},
      {L"RELLENA(42)", L"\"42\""},
      {L"RELLENA(1234.5, 9)", L"\"01234.5\""},
      {L"RELLENA(1234567, 0)", L"\"457e+06\""},
      {L"RELLENA(-5, 4)", L"\"00-5\""},
      {L"RELLENA(\"7\", \"3\")", L"\"007\""},
      {L"RELLENA(1, 999999999999)", L"\"0000001\""},
  };
  for (const Caso& caso : casos)
    EXPECT_EQ(EvaluarSinCalculadora(caso.texto), caso.valor) << TextoLocal(caso.texto);
}

// Each case gives the literal key of the prefix, the message and the zero-based position. ASIN,
// ACOS and SQRT domain errors carry the syntax prefix, while type mismatches and division by zero
// carry the semantic one.
TEST_F(EvaluadorTest, ErrorsOfOperationsAndFunctions) {
  struct Caso {
    const wchar_t* texto;
    const char* prefijo;
    std::string mensaje;
    int posicion;
  } casos[] = {
      {L"5/0", "L_ERREXPSE_1", BuscarLiteral("L_EXPRESIO_18"), 3},
      {L"\"AB\"+1", "L_ERREXPSE_1", ConNombre("L_EXPRESIO_17", "SUMAR"), 6},
      {L"\"AB\"-1", "L_ERREXPSE_1", ConNombre("L_EXPRESIO_16", "RESTAR"), 6},
      {L"\"AB\"*\"CD\"", "L_ERREXPSE_1", BuscarLiteral("L_EXPRESIO_19"), 9},
      {L"(\"x\")?1:2", "L_ERREXPSE_1", BuscarLiteral("L_EXPRESIO_20"), 9},
      {L"\"abc\"=1", "L_ERREXPSE_1", ConNombre("L_EXPRESIO_17", "IGUAL"), 7},
      {L"1&\"a\"", "L_ERREXPSE_1", ConNombre("L_EXPRESIO_16", "AND"), 5},
      {L"\"a\"^2", "L_ERREXPSE_1", ConNombre("L_EXPRESIO_16", "ELEVAR"), 5},
      {L"-\"a\"", "L_ERREXPSE_1", ConNombre("L_EXPRESIO_16", "NEGATIVO"), 4},
      {L"\"a\"/\"\u00FFx\u00FF\"", "L_ERREXPSE_1", ConNombre("L_EXPRESIO_16", "DIVIDIR"), 9},
      {L"ASIN(1)", "L_ERREXPSI_1", ConNombre("L_EXPRESIO_13", "ASIN"), 7},
      {L"ACOS(-1)", "L_ERREXPSI_1", ConNombre("L_EXPRESIO_13", "ACOS"), 8},
      {L"SQRT(-4)", "L_ERREXPSI_1", BuscarLiteral("L_EXPRESIO_14"), 8},
      {L"ATOF(12)", "L_ERREXPSE_1", ConNombre("L_EXPRESIO_15", "ATOF"), 8},
      {L"ABS(\"1\")", "L_ERREXPSE_1", ConNombre("L_EXPRESIO_12", "ABS"), 8},
      {L"ROUND(1, \"2\")", "L_ERREXPSE_1", ConNombre("L_EXPRESIO_12", "ROUND"), 13},
  };
  for (const Caso& caso : casos) {
    const ErrorCapturado error = CapturarError([&] { EvaluarSinCalculadora(caso.texto); });
    // Only the start is compared, since the caught text can carry more lines after the three.
    EXPECT_TRUE(EmpiezaPor(error.texto,
                           TresLineas(caso.prefijo, caso.mensaje, TextoLocal(caso.texto), caso.posicion)))
        << TextoLocal(caso.texto);
  }
}

// With check-only set, negation, comparisons and & give 1 whatever their operands, while
// arithmetic is still computed. A text compared with a number still throws.
TEST_F(EvaluadorTest, CheckOnlyModeAnswersOneForLogicalOperations) {
  Calculadora calculadora;
  calculadora.PonerSoloComprobar(true);
  EXPECT_EQ(calculadora.Evaluar(L"!5"), L"1");
  EXPECT_EQ(calculadora.Evaluar(L"1>2"), L"1");
  EXPECT_EQ(calculadora.Evaluar(L"0&0"), L"1");
  EXPECT_EQ(calculadora.Evaluar(L"2+2"), L"4");
  EXPECT_THROW(calculadora.Evaluar(L"\"a\"=1"), error_expresion);
}

// TB(3, 2) holds three rows of two values given row by row. ASOCIA finds the key in the first
// column and returns the second, gives 0 when the key is missing, and reads the table name in any
// case.
TEST_F(EvaluadorTest, AsociaLooksUpATwoColumnTable) {
  Calculadora calculadora;
  calculadora.DefinirVariable(L"TB(3, 2)", L"\"X\",10,\"Y\",20,\"Z\",30");
  calculadora.DefinirVariable(L"LARGO", L"1");
  EXPECT_EQ(calculadora.Evaluar(L"ASOCIA(TB, \"Y\")"), L"20");
  EXPECT_EQ(calculadora.Evaluar(L"ASOCIA(TB, \"W\")"), L"0");
  EXPECT_EQ(calculadora.Evaluar(L"ASOCIA(tb, \"Z\")*2"), L"60");
  // A plain variable, a number and an unknown name as the first argument all raise the same syntax
  // error, checked from the first character.
  for (const wchar_t* texto : {L"ASOCIA(LARGO, 1)", L"ASOCIA(1, 2)", L"ASOCIA(NADA, 2)"}) {
    const ErrorCapturado error = CapturarError([&] { calculadora.Evaluar(texto); });
    EXPECT_EQ(error.texto.find(BuscarLiteral("L_ERREXPSI_1") + BuscarLiteral("L_EXPRESIO_6")), 0u)
        << TextoLocal(texto);
  }
}

// In mode 6 a semantic or syntax error yields the empty result, and no log file is written.
TEST_F(EvaluadorTest, ModeSixReportsNothing) {
  PonerModoAplicacion(6);
  EXPECT_EQ(EvaluarSinCalculadora(L"5/0"), L"");
  EXPECT_EQ(EvaluarSinCalculadora(L"(1"), L"");
  EXPECT_FALSE(std::filesystem::exists("expresion.err"));
}

namespace {
// The hook is a plain function pointer, so the count and the last message live at namespace scope.
// Its false answer is what the test later finds in Calculadora::MostrarErrores.
int ventanas = 0;
std::wstring ultimoMensaje;
bool VentanaQueSeMarca(const std::wstring& mensaje) {
  ++ventanas;
  ultimoMensaje = mensaje;
  return false;
}
}  // namespace

// Under mode 2 the first error opens one window. After that window answers false, later errors go
// to expresion.err in the current folder and open no window.
TEST_F(EvaluadorTest, OtherModesShowOneWindowThenLogToTheFile) {
  PonerModoAplicacion(2);
  PonerVentanaErrorExpresion(&VentanaQueSeMarca);
  ventanas = 0;
  Calculadora calculadora;
  calculadora.DefinirVariable(L"XX", L"1/0");
  EXPECT_EQ(calculadora.Evaluar(L"5/0"), L"");
  EXPECT_EQ(ventanas, 1);
  EXPECT_EQ(TextoLocal(ultimoMensaje), TresLineas("L_ERREXPSE_1", BuscarLiteral("L_EXPRESIO_18"), "5/0", 3));
  EXPECT_FALSE(Calculadora::MostrarErrores());

  // The element whose definition fails reads as the empty text: a number 0, and no cached value.
  EXPECT_EQ(calculadora.Evaluar(L"XX+1"), L"1");
  // XX is evaluated again on each read, so its failing definition 1/0 is logged twice, once here
  // and once for XX+1. The empty text times 2 is the empty text.
  EXPECT_EQ(calculadora.Evaluar(L"XX*2"), L"\"\"");
  EXPECT_EQ(ventanas, 1);
  // The log is read in binary so that line ends compare as written: \n here against \r\n in the
  // what-text, with an empty line after each entry. The position 4 is the zero-based 3 plus one.
  std::ifstream registro("expresion.err", std::ios::binary);
  std::stringstream contenido;
  contenido << registro.rdbuf();
  const std::string entrada =
      "Error sem\xC3\xA1ntico: El segundo operando de la divisi\xC3\xB3n es 0.\nExpresion: 1/0\nPosicion: "
      "4\n\n";
  EXPECT_EQ(contenido.str(), entrada + entrada);
}
