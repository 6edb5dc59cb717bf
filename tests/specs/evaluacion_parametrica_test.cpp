// Evaluation of a parametric description: parameter variables, concrete code, templates, values,
// decomposition statements, error statements and the enumeration of valid combinations.
#include <algorithm>
#include <clocale>
#include <filesystem>
#include <string>
#include <vector>

#include "calculator/calculadora.h"
#include "calculator/error_expresion.h"
#include "calculator/expresion.h"
#include "core/globales.h"
#include "persistence/excepciones_persistencia.h"
#include "specs/concepto_parametrico.h"
#include "tests/specs/parametrico_prueba.h"

namespace {

using EvaluacionParametricaTest = ParametricoTest;

// Evaluates a variable through the concept's calculator and dereferences it without a check, so it
// may only be called once a combination or options have been applied; before that the calculator
// is null.
std::wstring Variable(ConceptoParametrico& c, const wchar_t* nombre) {
  return c.ObtenerCalculadora()->Evaluar(nombre);
}

// Six letters select one option for each of six parameters, named A to D, then F and G. The letter
// E is left out: it is the one that error statements assign as %E and $E.
TEST_F(EvaluacionParametricaTest, ParametersAreNamedWithoutE) {
  ConceptoParametrico c("EHV010$");
  LlenarDescripcion(c);
  // No calculator exists until a combination is applied.
  EXPECT_EQ(c.ObtenerCalculadora(), nullptr);
  c.AplicarCombinacion("abaaax");
  Calculadora* calculadora = c.ObtenerCalculadora();
  ASSERT_NE(calculadora, nullptr);
  EXPECT_FALSE(Calculadora::MostrarErrores());
  // The trace narrows the two wide characters of the name to char, which works for these ASCII
  // names.
  for (const wchar_t* nombre : {L"%A", L"%B", L"%C", L"%D", L"%F", L"%G", L"$A", L"$G"}) {
    EXPECT_TRUE(calculadora->ExisteVariable(nombre)) << std::string(nombre, nombre + 2);
  }
  EXPECT_FALSE(calculadora->ExisteVariable(L"%E"));
  EXPECT_FALSE(calculadora->ExisteVariable(L"$E"));
}

// Expected results of one combination: the option numbers (%) and quoted texts ($) of parameters A
// and G, the code, the summary and the second decomposition line.
struct CasoCombinacion {
  const char* letras;
  const wchar_t* porcentajeA;
  const wchar_t* dolarA;
  const wchar_t* porcentajeG;
  const wchar_t* dolarG;
  const char* codigo;
  const char* resumen;
  const char* descomposicion;  // the second statement, "X$A:FACTOR"
};

TEST_F(EvaluacionParametricaTest, CombinationSetsVariablesCodeTemplatesAndDecomposition) {
  const CasoCombinacion casos[] = {
      {"abaaax", L"1", L"\"Pilar\"", L"1", L"\"B400\"", "EHV010abaaax", "Elemento Pilar con acero B400 (aa)",
       "XPilar:1.25"},
      // The double quote of the option travels as a TAB and comes back in templates and codes.
      {"baaaay", L"2", L"\"Viga 12\t de ancho\"", L"2", L"\"B500\"", "EHV010baaaay",
       "Elemento Viga 12\" de ancho con acero B500 (bb)", "XViga 12\" de ancho:1.5"},
      // A letter of no "!" option: its position.
      {"caaaab", L"3", L"\"Losa\"", L"2", L"\"B500\"", "EHV010caaaay", "Elemento Losa con acero B500 (cb)",
       "XLosa:1.5"},
      // Past the options (d) and a character of value 0 (@): empty texts and code pieces.
      {"daaaax", L"4", L"\"\"", L"1", L"\"B400\"", "EHV010", "Elemento  con acero B400 (da)", "X:1.25"},
      {"aaaaa@", L"1", L"\"Pilar\"", L"0", L"\"\"", "EHV010aaaaa", "Elemento Pilar con acero  (az)",
       "XPilar:1"},
  };
  // Each case builds a fresh concept, so nothing from the previous combination carries over.
  for (const CasoCombinacion& caso : casos) {
    SCOPED_TRACE(caso.letras);
    ConceptoParametrico c("EHV010$");
    LlenarDescripcion(c);
    // With "!" options the letter itself chooses: 'x' gives %G=1 (B400). 'b' is no "!" letter, so
    // its position gives %G=2 (B500), and the code shows that option's own letter 'y'.
    c.AplicarCombinacion(caso.letras);
    EXPECT_EQ(Variable(c, L"%A"), caso.porcentajeA);
    EXPECT_EQ(Variable(c, L"$A"), caso.dolarA);
    EXPECT_EQ(Variable(c, L"%G"), caso.porcentajeG);
    EXPECT_EQ(Variable(c, L"$G"), caso.dolarG);
    EXPECT_EQ(c.CodigoCombinacion(), caso.codigo);
    EXPECT_EQ(c.ResumenCombinacion(), caso.resumen);
    EXPECT_EQ(c.LineaDescomposicionCombinacion(1), caso.descomposicion);
  }
}

TEST_F(EvaluacionParametricaTest, TemplatesValuesAndStatementsOfOneCombination) {
  ConceptoParametrico c("EHV010$");
  LlenarDescripcion(c);
  c.AplicarCombinacion("abbaby");
  EXPECT_EQ(c.TextoCombinacion(), "Texto: Pilar, Revestido, CEM II");
  EXPECT_EQ(c.ClavesCombinacion(), "Pilar");
  EXPECT_EQ(c.PliegoCombinacion(), "Pliego a");
  EXPECT_EQ(c.TextoAdicionalCombinacion(), "Adicional Intenso");
  // Decomposition lines are indexed from 0, and an index past the last statement gives an empty
  // text.
  EXPECT_EQ(c.LineaDescomposicionCombinacion(0), "HACEM II:0.5");
  EXPECT_EQ(c.LineaDescomposicionCombinacion(2), "%CI:3");
  EXPECT_EQ(c.LineaDescomposicionCombinacion(3), "");
  // LetraParametro is indexed from 0, and index 6 is past the six parameters, so it gives an empty
  // text.
  EXPECT_EQ(c.LetraParametro(5), "y");
  EXPECT_EQ(c.LetraParametro(6), "");
  // A code without "$" keeps its whole text before the letters.
  c.AsignarCodigo("SIN");
  EXPECT_EQ(c.CodigoCombinacion(), "SINabbaby");
}

// The value expressions, the "::" and "%:" lines and Turno's member 10 for one combination.
std::vector<std::string> Valores(const char* letras) {
  ConceptoParametrico c("EHV010$");
  LlenarDescripcion(c);
  c.AplicarCombinacion(letras);
  // Same order as the expected vector in the locale test.
  return {c.CalcularCe().Narrow(),       c.CalcularECO2().Narrow(),
          c.CalcularM().Narrow(),        c.CalcularV().Narrow(),
          c.CalcularD().Narrow(),        c.CalcularLineaDosPuntos().Narrow(),
          c.CalcularCadena10().Narrow(), c.CalcularLineaPorcentaje().Narrow(),
          c.CalcularCadena11().Narrow()};
}

TEST_F(EvaluacionParametricaTest, ValuesDoNotFollowTheProcessLocale) {
  // Every number is written with '.', so a comma from a Spanish locale would show up as a
  // mismatch.
  const std::vector<std::string> esperado = {"0.5", "3.5", "2.5", "30", "2.5", "270", "120.5", "%:4", ""};
  EXPECT_EQ(Valores("baaaay"), esperado);
  // The string returned by setlocale may be overwritten by the next call, so it is copied before
  // the locale is changed.
  const std::string anterior = std::setlocale(LC_ALL, nullptr);
  // When setlocale fails, the locale stays unchanged, so skipping needs no restore.
  if (std::setlocale(LC_ALL, "es_ES.UTF-8") == nullptr) GTEST_SKIP() << "no es_ES.UTF-8 locale";
  const std::vector<std::string> enEspanol = Valores("baaaay");
  // The locale is restored right after the evaluation, so only Valores runs under the Spanish
  // locale.
  std::setlocale(LC_ALL, anterior.c_str());
  EXPECT_EQ(enEspanol, esperado);
}

struct CasoError {
  std::vector<const char*> lineas;
  int invalida;
  const char* mensaje;
};

// The last %E decides: in the second case %E=0 is followed by %E=2, so the combination is invalid
// with the later $E text, quotes kept. With %E=0, or with no lines at all, it is valid and the
// message is empty. "0.0" and "00" are both expected to count as invalid.
TEST_F(EvaluacionParametricaTest, ErrorStatementsDecideValidity) {
  const CasoError casos[] = {
      {{"$E=\"Demasiado largo\"", "%E=1"}, 1, "\"Demasiado largo\""},
      {{"$E=\"Primero\"", "%E=0", "$E=\"Segundo\"", "%E=2"}, 1, "\"Segundo\""},
      {{"%E=1"}, 1, ""},
      {{"$E=\"Nunca\"", "%E=0"}, 0, ""},
      {{"%E=0.0"}, 1, ""},
      {{"%E=00"}, 1, ""},
      {{}, 0, ""},
  };
  for (const CasoError& caso : casos) {
    SCOPED_TRACE(caso.lineas.empty() ? "none" : caso.lineas.back());
    // One parameter with one option, so combination "a" always selects it.
    ConceptoParametrico c("E$");
    c.AnadirParametro("P");
    c.AnadirOpciones("uno\\");
    for (const char* linea : caso.lineas) c.AnadirLineaError(linea);
    c.AplicarCombinacion("a");
    // The message starts non-empty so that each case shows CombinacionInvalida overwriting it,
    // even when it returns 0.
    PtString mensaje("previo");
    EXPECT_EQ(c.CombinacionInvalida(mensaje), caso.invalida);
    EXPECT_EQ(mensaje, caso.mensaje);
  }
}

// Lexicographic order, which matches the order in which letters are enumerated.
bool Ordenada(const std::vector<std::string>& lista) { return std::is_sorted(lista.begin(), lista.end()); }

TEST_F(EvaluacionParametricaTest, EnumerationListsExactlyTheValidCombinationsInOrder) {
  ConceptoParametrico c("EHV010$");
  LlenarDescripcion(c);
  c.GenerarCombinaciones();
  const std::vector<std::string> validas = Textos(c.Combinaciones());
  EXPECT_EQ(validas.size(), 80U);  // 3 x 2^5, less the 16 of a "Losa" with B500
  EXPECT_TRUE(Ordenada(validas));
  // In stored combinations the letter is the option's position, so the sixth letter is 'b' for
  // B500, not its code letter 'y'.
  for (const std::string& v : validas) EXPECT_FALSE(v[0] == 'c' && v[5] == 'b') << v;
  EXPECT_EQ(validas.front(), "aaaaaa");
  EXPECT_EQ(validas.back(), "cbbbba");

  // Nine parameters: all of them are enumerated (the ninth is J).
  ConceptoParametrico nueve("N$");
  // 2^9 = 512 combinations, less the 128 that have both the first and the ninth parameter at
  // option 2 (%A=2 and %J=2), leaves 384.
  for (int i = 0; i < 9; ++i) {
    nueve.AnadirParametro(PtString("P" + std::to_string(i)));
    nueve.AnadirOpciones("si\\no\\");
  }
  nueve.AnadirLineaError("%E=(%A=2)*(%J=2)");
  nueve.GenerarCombinaciones();
  const std::vector<std::string> todas = Textos(nueve.Combinaciones());
  EXPECT_EQ(todas.size(), 384U);
  EXPECT_TRUE(Ordenada(todas));
  // The last parameter varies fastest, so the second combination differs only in its last letter.
  EXPECT_EQ(todas[1], "aaaaaaaab");
  EXPECT_EQ(todas.back(), "bbbbbbbba");
}

// Option k of a parameter is the letter 'a' + k, read back by its lowest five bits: 26 options
// name every combination apart with a to z; a parameter of more, wherever it stands, is refused
// with a data error before any combination is stored (past z a letter would alias an earlier one).
TEST_F(EvaluacionParametricaTest, AParameterOfMoreOptionsThanLettersIsRefused) {
  // Builds n options terminated by backslashes, for example n=2 gives "o0\o1\".
  const auto opciones = [](int n) {
    std::string texto;
    for (int k = 0; k < n; ++k) texto += "o" + std::to_string(k) + "\\";
    return PtString(texto);
  };
  struct Caso {
    std::vector<int> cuentas;  // options per parameter
    bool rechazado;
  };
  // 26 options end at 'z'. With two parameters of 2 and 26 options there are 52 combinations, the
  // last being "bz". 27 or more is refused in any position.
  for (const Caso& caso :
       {Caso{{26}, false}, Caso{{2, 26}, false}, Caso{{27}, true}, Caso{{40}, true}, Caso{{2, 40}, true}}) {
    ConceptoParametrico c("CUAR$");
    for (const int n : caso.cuentas) {
      c.AnadirParametro("P");
      c.AnadirOpciones(opciones(n));
    }
    // A stale entry is added so the results show that generation discards it: exactly 26 or 52
    // entries when accepted, none when refused.
    c.Combinaciones().Append("viejo");
    if (!caso.rechazado) {
      c.GenerarCombinaciones();
      const std::vector<std::string> todas = Textos(c.Combinaciones());
      ASSERT_EQ(todas.size(), static_cast<std::size_t>(caso.cuentas.size() == 1 ? 26 : 52));
      EXPECT_EQ(todas.back(), caso.cuentas.size() == 1 ? "z" : "bz");
      EXPECT_TRUE(Ordenada(todas));
      continue;
    }
    try {
      c.GenerarCombinaciones();
      ADD_FAILURE() << "no error_datos for " << caso.cuentas.back() << " options";
    } catch (const error_datos& error) {
      EXPECT_EQ(error.ObtenerCodigo(), kErrorDatosDemasiadasOpciones);
      EXPECT_EQ(std::string(error.what()),
                "Un par\xE1metro de un concepto param\xE9trico no puede tener m\xE1s de 26 opciones: CUAR$");
    }
    // A refusal leaves no combinations, the stale entry included.
    EXPECT_EQ(c.NumeroCombinacionesGeneradas(), 0);
  }
}

TEST_F(EvaluacionParametricaTest, EnumerationEdgeCases) {
  ConceptoParametrico sinParametros("V$");
  // With no parameters the product of option counts is 1, yet generation yields none.
  EXPECT_EQ(sinParametros.TotalCombinaciones(), 1);
  EXPECT_EQ(sinParametros.MaximoOpciones(), 0);
  sinParametros.GenerarCombinaciones();
  EXPECT_EQ(sinParametros.NumeroCombinacionesGeneradas(), 0);

  ConceptoParametrico sinOpciones("V$");
  sinOpciones.AnadirParametro("UNO");
  sinOpciones.AnadirOpciones("a\\b\\");
  sinOpciones.AnadirParametro("DOS");
  // A parameter with no options makes the product zero; the stale entry is still cleared.
  sinOpciones.AnadirOpciones("");
  sinOpciones.Combinaciones().Append("viejo");
  sinOpciones.GenerarCombinaciones();
  EXPECT_EQ(sinOpciones.NumeroCombinacionesGeneradas(), 0);

  ConceptoParametrico demasiados("V$");
  // 21 parameters are refused even though each has one option and the product is only 1, so the
  // parameter count is checked on its own.
  for (int i = 0; i < 21; ++i) {
    demasiados.AnadirParametro("P");
    demasiados.AnadirOpciones("a\\");
  }
  demasiados.Combinaciones().Append("viejo");
  try {
    demasiados.GenerarCombinaciones();
    ADD_FAILURE() << "no error_datos";
  } catch (const error_datos& error) {
    EXPECT_EQ(error.ObtenerCodigo(), kErrorDatosDemasiadosParametros);
    EXPECT_EQ(std::string(error.what()),
              "Un concepto param\xE9trico no puede tener m\xE1s de 20 par\xE1metros: V$");
  }
  EXPECT_EQ(demasiados.NumeroCombinacionesGeneradas(), 0);
}

// The options' product is bounded, not each count: twenty parameters of twenty options (20^20
// combinations) and five of 26 options (11 881 376) are refused before any combination is tried.
TEST_F(EvaluacionParametricaTest, EnumerationBeyondTheCombinationLimitIsRefused) {
  const auto opciones = [](int n) {
    std::string texto;
    for (int k = 0; k < n; ++k) texto += "o" + std::to_string(k) + "\\";
    return texto;
  };
  // 20^20 and 26^5 both exceed the 1048576 limit, while every count stays within 26 options and 20
  // parameters.
  const std::vector<std::vector<int>> casos = {std::vector<int>(20, 20), std::vector<int>(5, 26)};
  for (const std::vector<int>& cuentas : casos) {
    ConceptoParametrico c("MUCHAS$");
    for (const int n : cuentas) {
      c.AnadirParametro("P");
      c.AnadirOpciones(PtString(opciones(n)));
    }
    // With %E=0 every combination is valid, so a refusal here can only come from the combination
    // limit.
    c.AnadirLineaError("%E=0");
    c.Combinaciones().Append("viejo");
    try {
      c.GenerarCombinaciones();
      ADD_FAILURE() << "no error_datos for " << cuentas.size() << " parameters";
    } catch (const error_datos& error) {
      EXPECT_EQ(error.ObtenerCodigo(), kErrorDatosDemasiadasCombinaciones);
      EXPECT_EQ(std::string(error.what()),
                "Un concepto param\xE9trico no puede tener m\xE1s de 1048576 combinaciones: MUCHAS$");
    }
    EXPECT_EQ(c.NumeroCombinacionesGeneradas(), 0);
  }
}

// Counts calls to the error window hook installed below; it returns true.
int ventanasMostradas = 0;
bool ContarVentana(const std::wstring&) {
  ++ventanasMostradas;
  return true;
}

TEST_F(EvaluacionParametricaTest, ExpressionErrorInAConditionShowsNoWindow) {
  ConceptoParametrico c("E$");
  c.AnadirParametro("P");
  c.AnadirOpciones("uno\\");
  c.AnadirLineaError("%E=1+");
  PonerVentanaErrorExpresion(&ContarVentana);
  // Reset after installing the hook, so only calls made from here on are counted.
  ventanasMostradas = 0;
  // Outside a windowed mode the expression error is thrown to the caller.
  EXPECT_THROW(c.GenerarCombinaciones(), error_expresion);
  // In a windowed mode the error goes to the error file, never to a window.
  PonerModoAplicacion(1);
  Calculadora::PonerMostrarErrores(true);
  ConceptoParametrico otro("E$");
  otro.AnadirParametro("P");
  otro.AnadirOpciones("uno\\");
  otro.AnadirLineaError("%E=1+");
  otro.GenerarCombinaciones();
  EXPECT_EQ(ventanasMostradas, 0);
  EXPECT_TRUE(std::filesystem::exists("expresion.err"));
  EXPECT_EQ(otro.NumeroCombinacionesGeneradas(), 0);
}

TEST_F(EvaluacionParametricaTest, OptionsByTextAndQuotes) {
  ConceptoParametrico c("EHV010$");
  LlenarDescripcion(c);
  const char* textos[] = {"Losa", "Revestido", "Inexistente"};
  // Texts are matched against each parameter's options in turn. "Losa" is option 3 of A.
  // "Inexistente" leaves %C at 3, as an option past C's matched texts would.
  c.AplicarOpciones(3, textos);
  EXPECT_EQ(Variable(c, L"%A"), L"3");
  EXPECT_EQ(Variable(c, L"$B"), L"\"Revestido\"");
  EXPECT_EQ(Variable(c, L"%C"), L"3");
  // IndiceOpcion counts from 1 while TextoOpcion counts from 0: index 1 of parameter 5 is B500,
  // returned raw with its "!y" mark when the flag is true.
  EXPECT_EQ(c.IndiceOpcion(5, "B500"), 2);
  EXPECT_EQ(c.TextoOpcion(5, 1, true), "!y B500");
  // Index 3 is past parameter 0's three options, so the text is empty.
  EXPECT_EQ(c.TextoOpcion(0, 3, false), "");

  PtString texto("12\" y \"13\"");
  // Each double quote becomes a TAB and back again, so the round trip restores the text.
  ConceptoParametrico::ReemplazarComillasPorTabuladores(texto);
  EXPECT_EQ(texto, "12\t y \t13\t");
  ConceptoParametrico::ReemplazarTabuladoresPorComillas(texto);
  EXPECT_EQ(texto, "12\" y \"13\"");

  // A "!" option without a blank: its letter piece is all after the "!", its display text empty.
  ConceptoParametrico marcas("M$");
  marcas.AnadirParametro("P");
  marcas.AnadirOpciones("!xy\\!z Zeta\\");
  marcas.AplicarCombinacion("x");
  EXPECT_EQ(Variable(marcas, L"%A"), L"1");
  EXPECT_EQ(Variable(marcas, L"$A"), L"\"\"");
  EXPECT_EQ(marcas.CodigoCombinacion(), "Mxy");
}

// Definitions are read into the calculator once. Replacing KK=2 with KK=5 leaves M at 2*3=6 until
// Activate drops the calculator; the next evaluation rebuilds it and gives 5*3=15.
TEST_F(EvaluacionParametricaTest, DefinitionsAreReadOnceAndAgainAfterLoading) {
  ConceptoParametrico c("D$");
  c.AnadirDefinicion("KK=2");
  c.AsignarExpresionM("KK*3");
  EXPECT_EQ(c.CalcularM(), "6");
  c.QuitarUltimaDefinicion();
  c.AnadirDefinicion("KK=5");
  EXPECT_EQ(c.CalcularM(), "6");
  c.Activate();
  EXPECT_EQ(c.ObtenerCalculadora(), nullptr);
  EXPECT_EQ(c.CalcularM(), "15");

  ConceptoParametrico malo("D$");
  // A definition whose name starts with a digit throws std::invalid_argument, and no calculator is
  // left behind.
  malo.AnadirDefinicion("2X=1");
  malo.AsignarExpresionM("1");
  EXPECT_THROW(malo.CalcularM(), std::invalid_argument);
  EXPECT_EQ(malo.ObtenerCalculadora(), nullptr);
}

}  // namespace
