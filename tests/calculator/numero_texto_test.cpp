// Locale-independent reading and writing of the calculator's numbers.
#include "calculator/numero_texto.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

#include "core/conversiones.h"

// Leading blanks and tabs are skipped, and reading stops at the first character that cannot
// continue the number: 12,50 gives 12, 3e5x gives 3e5, and 1e gives 1. Nothing readable gives 0.
// Hex is accepted, underflow gives 0, overflow gives plus or minus HUGE_VAL, and the words inf and
// nan are read.
TEST(NumeroTexto, ReadsLikeTheCLibraryUnderTheCLocale) {
  struct Caso {
    const wchar_t* texto;
    double valor;
  } casos[] = {
      {L"12", 12},    {L"2.5", 2.5}, {L"-0.75", -0.75}, {L"1e+21", 1e21}, {L"  \t7", 7},
      {L"12,50", 12}, {L"007", 7},   {L".5", 0.5},      {L"", 0},         {L"\"12\"", 0},
      {L"abc", 0},    {L"+3", 3},    {L"--3", 0},       {L"3e5x", 3e5},   {L"1e", 1},
      {L"0x10", 16},  {L"0x", 0},    {L"1.5.7", 1.5},   {L"2,5", 2},      {L"1e-400", 0},
  };
  for (const Caso& caso : casos)
    EXPECT_EQ(LeerNumero(caso.texto), caso.valor) << std::wstring(caso.texto).size();
  EXPECT_EQ(LeerNumero(L"1e400"), HUGE_VAL);
  EXPECT_EQ(LeerNumero(L"-1e400"), -HUGE_VAL);
  EXPECT_EQ(LeerNumero(L"inf"), HUGE_VAL);
  EXPECT_TRUE(std::isnan(LeerNumero(L"nan")));
}

// Up to twenty significant digits are written with trailing zeros dropped, and -0 keeps its sign.
// TextoGeneral uses the given digit count.
TEST(NumeroTexto, WritesTwentySignificantDigits) {
  EXPECT_EQ(TextoDeReal(0.1 + 0.2), L"0.30000000000000004441");
  EXPECT_EQ(TextoDeReal(2.5), L"2.5");
  EXPECT_EQ(TextoDeReal(10), L"10");
  EXPECT_EQ(TextoDeReal(1e21), L"1e+21");
  EXPECT_EQ(TextoDeReal(1.0 / 3), L"0.33333333333333331483");
  EXPECT_EQ(TextoDeReal(-0.0), L"-0");
  EXPECT_EQ(TextoGeneral(1234567, 6), L"1.23457e+06");
  EXPECT_EQ(TextoDeEntero(-26), L"-26");
  // The same text as the standard stream that the core's number writer uses.
  for (double valor :
       {0.1, 1.0 / 3, 2.5, -7.0, 1e21, 1e-7, 123456789012345678901.0, HUGE_VAL, -HUGE_VAL, std::nan("")}) {
    // These must match for infinities and NaN as well as for ordinary values.
    EXPECT_EQ(TextoDeReal(valor), RealATextoAncho(valor, 20)) << valor;
  }
}

// Under a process locale with a decimal comma, reading and writing still use the point, and a
// comma ends the number. The failing ASSERT stops the test before the locale is changed; otherwise
// C is restored at the end.
TEST(NumeroTexto, SameUnderASpanishProcessLocale) {
  ASSERT_NE(std::setlocale(LC_ALL, "es_ES.UTF-8"), nullptr);
  EXPECT_EQ(LeerNumero(L"2.5"), 2.5);
  EXPECT_EQ(LeerNumero(L"2,5"), 2);
  EXPECT_EQ(TextoDeReal(2.5), L"2.5");
  std::setlocale(LC_ALL, "C");
}
