// Token kinds, names, numbers with their comma and first-argument rules, and the group lookup.
#include "calculator/tokenizador.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "ayuda_calculadora.h"
#include "platform/toolkit/i18n.h"

namespace {

using Tokens = std::vector<std::pair<TipoToken, std::wstring>>;

// Every token up to the end of the text, reading with the given accept-comma flag.
Tokens Leer(const std::wstring& texto, bool aceptarComa = false, bool convertirComa = true) {
  // The end of the text shows as an OPERADOR token with empty text. Each token's kind and text are
  // kept, and the next is read with no function name.
  Tokenizador lector(texto, convertirComa);
  Tokens tokens;
  while (!(lector.Tipo() == OPERADOR && lector.Token().empty())) {
    tokens.emplace_back(lector.Tipo(), lector.TextoToken());
    lector.SiguienteToken(aceptarComa, L"");
  }
  return tokens;
}

class TokenizadorTest : public CalculadoraEntorno {};

}  // namespace

TEST_F(TokenizadorTest, CutsAndClassifiesTokens) {
  struct Caso {
    const wchar_t* texto;
    Tokens tokens;
  } casos[] = {
      {L"  ", {}},
      {L"a1b2 x SQRT sqrt largo Round",
       {{VARIABLE, L"A1B2"},
        {FUNCION, L"X"},
        {FUNCION, L"SQRT"},
        {FUNCION, L"SQRT"},
        {VARIABLE, L"LARGO"},
        {FUNCION, L"ROUND"}}},
      {L"<= <> >= =< =>",
       {{OPERADOR, L"<="},
        {OPERADOR, L"<>"},
        {OPERADOR, L">="},
        {OPERADOR, L"="},
        {OPERADOR, L"<"},
        {OPERADOR, L"="},
        {OPERADOR, L">"}}},
      {L"!&()*+,-/:=?@^<>",
       {{OPERADOR, L"!"},
        {OPERADOR, L"&"},
        {OPERADOR, L"("},
        {OPERADOR, L")"},
        {OPERADOR, L"*"},
        {OPERADOR, L"+"},
        {OPERADOR, L","},
        {OPERADOR, L"-"},
        {OPERADOR, L"/"},
        {OPERADOR, L":"},
        {OPERADOR, L"="},
        {OPERADOR, L"?"},
        {OPERADOR, L"@"},
        {OPERADOR, L"^"},
        {OPERADOR, L"<>"}}},
      {L"\"ab\"+1", {{CONSTANTE, L"\"ab\""}, {OPERADOR, L"+"}, {CONSTANTE, L"1"}}},
      {L"\"ab+1", {{CONSTANTE, L"\"ab+1"}}},
      {L"\"a\u00FFb\"", {{CONSTANTE, L"\"a\"b\""}}},
      {L"1+1.2.3", {{CONSTANTE, L"1"}, {OPERADOR, L"+"}, {CONSTANTE, L"1.2"}}},
      {L"5km+1", {{CONSTANTE, L"5"}, {OPERADOR, L"+"}, {CONSTANTE, L"1"}}},
      {L"3e5", {{CONSTANTE, L"3"}}},
      {L"007 .5", {{CONSTANTE, L"007"}, {CONSTANTE, L".5"}}},
      {L"$a+%B", {{VARIABLE, L"$a"}, {OPERADOR, L"+"}, {VARIABLE, L"%B"}}},
      {L"1+$", {{CONSTANTE, L"1"}, {OPERADOR, L"+"}, {VARIABLE, L"$"}}},
  };
  for (const Caso& caso : casos) EXPECT_EQ(Leer(caso.texto), caso.tokens) << TextoLocal(caso.texto);
}

// After the first token, a comma joins a number only when aceptarComa is true; otherwise it is an
// operator.
TEST_F(TokenizadorTest, CommaInsideANumber) {
  // The first token is always read accepting a comma as the point.
  EXPECT_EQ(Leer(L"2,5"), (Tokens{{CONSTANTE, L"2,5"}}));
  EXPECT_EQ(Leer(L"1+2,5", true), (Tokens{{CONSTANTE, L"1"}, {OPERADOR, L"+"}, {CONSTANTE, L"2,5"}}));
  EXPECT_EQ(
      Leer(L"1+2,5", false),
      (Tokens{{CONSTANTE, L"1"}, {OPERADOR, L"+"}, {CONSTANTE, L"2"}, {OPERADOR, L","}, {CONSTANTE, L"5"}}));

  // With the comma source and conversion on, an accepted comma becomes a point in the token.
  PonerFuenteSeparadorDecimal(&SeparadorComa);
  EXPECT_EQ(Leer(L"1+2,5", true, true), (Tokens{{CONSTANTE, L"1"}, {OPERADOR, L"+"}, {CONSTANTE, L"2.5"}}));
  // With the comma source but conversion off, the first number stops at the comma and ,5 is cut
  // out of the text itself. Texto() then reads 2+1, and the position moves past the 2.
  Tokenizador lector(L"2,5+1", false);
  EXPECT_EQ(lector.TextoToken(), L"2");
  EXPECT_EQ(lector.Texto(), L"2+1");
  EXPECT_EQ(lector.Posicion(), 1);
  lector.SiguienteToken(true, L"");
  EXPECT_EQ(lector.TextoToken(), L"+");

  // With the point source and conversion off, an accepted comma stays in the token as written.
  PonerFuenteSeparadorDecimal(&SeparadorPunto);
  EXPECT_EQ(Leer(L"1+2,5", true, false), (Tokens{{CONSTANTE, L"1"}, {OPERADOR, L"+"}, {CONSTANTE, L"2,5"}}));
}

// With no source set, the separator follows the toolkit language: es ES gives a comma and en US a
// point. The test ends back on es ES.
TEST_F(TokenizadorTest, DefaultSeparatorIsTheToolkitLocales) {
  PonerFuenteSeparadorDecimal(nullptr);
  ZafI18nSet("es", "ES");
  EXPECT_EQ(SeparadorDecimalToolkit(), L',');
  EXPECT_EQ(Leer(L"1+2,5", true, true), (Tokens{{CONSTANTE, L"1"}, {OPERADOR, L"+"}, {CONSTANTE, L"2.5"}}));
  ZafI18nSet("en", "US");
  EXPECT_EQ(SeparadorDecimalToolkit(), L'.');
  ZafI18nSet("es", "ES");
}

TEST_F(TokenizadorTest, FirstArgumentOfTwoArgumentFunctions) {
  // The first read gives (, and the next reads the first argument with the function name passed.
  // The end token is popped off.
  auto primerArgumento = [](const std::wstring& texto, const std::wstring& funcion) {
    Tokenizador lector(texto, true);
    lector.SiguienteToken(true, L"");  // "("
    lector.SiguienteToken(true, funcion);
    Tokens tokens{{lector.Tipo(), lector.TextoToken()}};
    while (!(lector.Tipo() == OPERADOR && lector.Token().empty())) {
      lector.SiguienteToken(true, L"");
      tokens.emplace_back(lector.Tipo(), lector.TextoToken());
    }
    tokens.pop_back();
    return tokens;
  };
  // For ROUND and ATAN2, a comma in the first argument is decimal only when another comma follows,
  // so 2,5,1 gives 2,5 while 2,3 stays two arguments. A point splits the number: 2.5 gives 2 and
  // .5, and in 1.2.3 the .3 is dropped. SIN keeps 1.5 whole.
  EXPECT_EQ(primerArgumento(L"ROUND(2,3)", L"ROUND"),
            (Tokens{{CONSTANTE, L"2"}, {OPERADOR, L","}, {CONSTANTE, L"3"}, {OPERADOR, L")"}}));
  EXPECT_EQ(primerArgumento(L"ROUND(2,5,1)", L"ROUND"),
            (Tokens{{CONSTANTE, L"2,5"}, {OPERADOR, L","}, {CONSTANTE, L"1"}, {OPERADOR, L")"}}));
  EXPECT_EQ(primerArgumento(L"ROUND(2.5)", L"ROUND"),
            (Tokens{{CONSTANTE, L"2"}, {CONSTANTE, L".5"}, {OPERADOR, L")"}}));
  EXPECT_EQ(primerArgumento(L"ROUND(1.2.3)", L"ROUND"),
            (Tokens{{CONSTANTE, L"1"}, {CONSTANTE, L".2"}, {OPERADOR, L")"}}));
  EXPECT_EQ(primerArgumento(L"ATAN2(1.5)", L"ATAN2"),
            (Tokens{{CONSTANTE, L"1"}, {CONSTANTE, L".5"}, {OPERADOR, L")"}}));
  EXPECT_EQ(primerArgumento(L"SIN(1.5)", L"SIN"), (Tokens{{CONSTANTE, L"1.5"}, {OPERADOR, L")"}}));

  // For SIN, a first argument with two points raises L_TOKEN_1 at position 7, instead of being cut
  // short.
  const ErrorCapturado error = CapturarError([] {
    Tokenizador lector(L"SIN(1.2.3)", true);
    lector.SiguienteToken(true, L"");
    lector.SiguienteToken(true, L"SIN");
  });
  EXPECT_EQ(error.texto, TresLineas("L_ERREXPSI_1", BuscarLiteral("L_TOKEN_1"), "SIN(1.2.3)", 7));
}

// Each character that starts no token raises L_TOKEN_2 at its own zero-based position. A tab is
// one of them, even at the start, though a space is skipped.
TEST_F(TokenizadorTest, CharactersThatStartNoToken) {
  struct Caso {
    const wchar_t* texto;
    int posicion;
  } casos[] = {{L"#", 0}, {L"1+[2]", 2}, {L"\t1", 0}, {L"a+\u00F1", 2}, {L"1+'", 2}, {L"x;", 1}};
  for (const Caso& caso : casos) {
    const ErrorCapturado error = CapturarError([&] { Leer(caso.texto); });
    EXPECT_EQ(error.texto,
              TresLineas("L_ERREXPSI_1", BuscarLiteral("L_TOKEN_2"), TextoLocal(caso.texto), caso.posicion))
        << TextoLocal(caso.texto);
  }
}

// Grupo takes two-character groups separated by \v\b and returns the 1-based index of the group
// matching the current token, or 0 if none does. The end token matches two spaces, a one-character
// operator matches itself plus a space, and a constant matches co.
TEST_F(TokenizadorTest, GroupLookup) {
  Tokenizador fin(L"  ", true);
  EXPECT_EQ(fin.Grupo(L"  "), 1);
  EXPECT_EQ(fin.Grupo(L"+ \v\b- \v\b  "), 3);
  Tokenizador constante(L"12", true);
  EXPECT_EQ(constante.Grupo(L"( \v\bva\v\bfu"), 0);
  EXPECT_EQ(constante.Grupo(L"( \v\bva\v\bco\v\bfu"), 3);
  Tokenizador dos(L">=", true);
  EXPECT_EQ(dos.Grupo(L"> \v\b< \v\b>=\v\b<="), 3);
  Tokenizador uno(L">", true);
  EXPECT_EQ(uno.Grupo(L"> \v\b< \v\b>=\v\b<="), 1);
}
