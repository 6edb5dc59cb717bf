#include "core/cadenas.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CadenasTest, ReplaceAllResumesAfterEachReplacement) {
  std::string texto = "aaa";
  EXPECT_EQ(ReemplazarTodo(texto, "a", "aa"), "aaaaaa");
  EXPECT_EQ(texto, "aaaaaa");
  std::string ruta = "c:\\obra\\\\datos";
  ReemplazarTodo(ruta, "\\\\", "\\");
  EXPECT_EQ(ruta, "c:\\obra\\datos");
  std::wstring ancho = L"x-y-z";
  EXPECT_EQ(ReemplazarTodoAncho(ancho, L"-", L""), L"xyz");
  // An empty pattern finds nothing: the text stays.
  EXPECT_EQ(ReemplazarTodo(texto, "", "b"), "aaaaaa");
  EXPECT_EQ(ReemplazarTodoAncho(ancho, L"", L"b"), L"xyz");
}

TEST(CadenasTest, CaseChangesSpanishLettersByRuleOthersAsciiOnly) {
  // "año éxito ü ç" and its capitals "AÑO ÉXITO ü ç": ü and ç keep their case.
  std::string texto = "a\xF1o \xE9xito \xFC \xE7 \xE1\xED\xF3\xFA";
  PasarAMayusculas(texto);
  EXPECT_EQ(texto, "A\xD1O \xC9XITO \xFC \xE7 \xC1\xCD\xD3\xDA");
  PasarAMinusculas(texto);
  EXPECT_EQ(texto, "a\xF1o \xE9xito \xFC \xE7 \xE1\xED\xF3\xFA");
}

TEST(CadenasTest, SentenceCase) {
  struct Caso {
    const char* entrada;
    const char* salida;
  };
  const Caso casos[] = {
      {"hola MUNDO.   adios", "Hola mundo.   Adios"},
      {"\xE1rbol. \xF1u", "\xC1rbol. \xD1u"},              // áRBOL. ñu → Árbol. Ñu
      {"\xC1RBOL GRANDE \xC9L", "\xC1rbol grande \xE9l"},  // a capital Á at the start stays
      {"nota:dos", "Nota:Dos"},
      {"uno dos", "Uno dos"},  // a blank alone starts nothing
      {"  -\tuno", "  -\tUno"},
      {"l\xEDnea\nsegunda", "L\xEDnea\nSegunda"},
  };
  for (const Caso& c : casos) {
    std::string texto = c.entrada;
    CapitalizarFrases(texto);
    EXPECT_EQ(texto, c.salida) << c.entrada;
  }
}

TEST(CadenasTest, OemFormOfSpanishLetters) {
  std::string texto =
      "\xAA\xBA\xD1\xE1\xE9\xED\xF1\xF3\xFA\xFC"
      "aZ\x80\xC1";
  ConvertirAOem(texto);
  EXPECT_EQ(texto,
            "\xA6\xA7\xA5\xA0\x82\xA1\xA4\xA2\xA3\x81"
            "aZ\x80\xC1");
}

TEST(CadenasTest, SamePathIgnoresCaseTrailingSeparatorAndSlashKind) {
  struct Caso {
    const char* a;
    const char* b;
    bool misma;
  };
  const Caso casos[] = {
      {"C:\\DATOS\\OBRA\\", "c:/datos/obra", true},  // capitals, trailing "\", other slashes
      {"/home/u/obras/", "/home/u/obras", true},     // a trailing "/" too
      {"/home/u/Obras", "/HOME/U/OBRAS", true},      // case
      {"/home/u/obras", "/home/u/obra", false},
      {"/home/u/obras\\\\", "/home/u/obras", false},  // only one trailing separator goes
  };
  for (const Caso& c : casos) EXPECT_EQ(MismaRuta(c.a, c.b), c.misma) << c.a << " | " << c.b;
}

}  // namespace
