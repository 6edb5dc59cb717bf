/*
 * Checks Dinero, an amount kept together with its own decimal count. The tests show which
 * constructors and operations round to that count, half away from zero, and which results are left
 * unrounded. They also cover assignment, comparisons and division by zero. Amounts made by binary
 * operators report 2 decimals whatever count they were rounded to, while negation keeps the
 * operand's count.
 */
#include "core/dinero.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// DineroDeEntero and DineroDeLargo take an integer and a decimal count without rounding; only
// DineroRedondeado rounds.
TEST(DineroTest, ConstructionRoundsOnlyFromADouble) {
  const Dinero porDefecto;
  EXPECT_EQ(porDefecto.Valor(), 0.0);
  EXPECT_EQ(porDefecto.Decimales(), 2);
  EXPECT_EQ(Dinero::DineroRedondeado(2.675, 2).Valor(), 2.68);
  EXPECT_EQ(Dinero::DineroRedondeado(1.23456, 3).Decimales(), 3);
  EXPECT_EQ(Dinero::DineroDeEntero(7, 4).Valor(), 7.0);
  EXPECT_EQ(Dinero::DineroDeLargo(7L, 4).Decimales(), 4);
  // Exactly zero skips rounding: a negative zero stays negative.
  EXPECT_TRUE(std::signbit(Dinero::DineroRedondeado(-0.0, 2).Valor()));
}

TEST(DineroTest, InPlaceOperationsRoundToOwnDecimalsAndKeepThem) {
  Dinero d = Dinero::DineroRedondeado(1.0, 3);
  d += Dinero::DineroRedondeado(0.0004, 4);  // 1.0004 → 1.000
  EXPECT_EQ(d.Valor(), 1.0);
  d -= Dinero::DineroRedondeado(0.0005, 4);  // 0.9995 → 1.000 (half away from zero)
  EXPECT_EQ(d.Valor(), 1.0);
  d *= 1.23456;
  EXPECT_EQ(d.Valor(), 1.235);
  d /= 0.0;  // skipped
  EXPECT_EQ(d.Valor(), 1.235);
  d /= 3.0;
  EXPECT_EQ(d.Valor(), 0.412);
  EXPECT_EQ(d.Decimales(), 3);
  d++;
  ++d;
  EXPECT_DOUBLE_EQ(d.Valor(), 2.412);
  const Dinero antes = d--;
  EXPECT_DOUBLE_EQ(antes.Valor(), 2.412);
  EXPECT_DOUBLE_EQ(d.Valor(), 1.412);
  d.PonerDecimales(1);  // not rounded again
  EXPECT_DOUBLE_EQ(d.Valor(), 1.412);
  d.PonerValor(1.412);  // equal: nothing happens
  EXPECT_DOUBLE_EQ(d.Valor(), 1.412);
  d.PonerValor(2.26);
  EXPECT_EQ(d.Valor(), 2.3);
  d.PonerValorEntero(5);
  EXPECT_EQ(d.Valor(), 5.0);
}

// Assignment takes the value but keeps the target's 2 decimals, rounding 1.2345 to 1.23. Asignar
// with a value equal to the stored one skips rounding, so 3.14159 survives a count of 2.
TEST(DineroTest, AssignmentKeepsOwnDecimalsAndRoundsOnlyOnChange) {
  Dinero destino = Dinero::DineroRedondeado(0.0, 2);
  destino = Dinero::DineroRedondeado(1.2345, 4);
  EXPECT_EQ(destino.Valor(), 1.23);
  EXPECT_EQ(destino.Decimales(), 2);

  Dinero fino = Dinero::DineroRedondeado(3.14159, 5);
  fino.PonerDecimales(2);
  fino.Asignar(Dinero::DineroRedondeado(3.14159, 5));  // same value: not rounded
  EXPECT_EQ(fino.Valor(), 3.14159);

  const Dinero copia(Dinero::DineroRedondeado(1.2345, 4));  // copy construction takes both
  EXPECT_EQ(copia.Decimales(), 4);
}

// A sum rounds to the left operand's 3 decimals. Differences, int products and quotients by an
// amount are not rounded at all. Real factors and divisions by a number round to the operand's 3,
// so 1.002/3 gives 0.334.
TEST(DineroTest, NewAmountsReportTwoDecimalsWhateverTheyRoundedTo) {
  const Dinero a = Dinero::DineroRedondeado(1.0015, 3);  // 1.002
  const Dinero b = Dinero::DineroRedondeado(2.0014, 3);  // 2.001
  const Dinero suma = a + b;
  EXPECT_EQ(suma.Valor(), 3.003);  // rounded to 3 decimals
  EXPECT_EQ(suma.Decimales(), 2);
  const Dinero diferencia = b - a;
  EXPECT_EQ(diferencia.Valor(), 2.001 - 1.002);  // not rounded at all
  EXPECT_NE(diferencia.Valor(), 0.999);
  EXPECT_EQ(diferencia.Decimales(), 2);

  EXPECT_EQ((a * 3).Valor(), 1.002 * 3);  // int factor: not rounded
  EXPECT_EQ((3 * a).Valor(), 1.002 * 3);
  EXPECT_EQ((a * 1.5).Valor(), 1.503);  // rounded to own 3 decimals
  EXPECT_EQ((1.5 * a).Valor(), 1.503);
  EXPECT_EQ(ProductoDinero(0.5, a).Decimales(), 2);
  EXPECT_EQ((a / 3).Valor(), 0.334);
  EXPECT_EQ((a / 3.0).Valor(), 0.334);
  EXPECT_EQ((a / b).Valor(), 1.002 / 2.001);  // by an amount: not rounded
  EXPECT_EQ((-a).Valor(), -1.002);
  EXPECT_EQ((-a).Decimales(), 3);
}

// CocienteReal, CocienteEntero and Cociente divide with no zero check, so the floating-point
// results show through: 5/0 is infinity and 0/0 is NaN.
TEST(DineroTest, QuotientsByZeroAreNotTested) {
  const Dinero a = Dinero::DineroRedondeado(5.0, 2);
  EXPECT_TRUE(std::isinf(a.CocienteReal(0.0).Valor()));
  EXPECT_TRUE(std::isinf(a.CocienteEntero(0).Valor()));
  EXPECT_TRUE(std::isinf(a.Cociente(Dinero()).Valor()));
  EXPECT_TRUE(std::isnan(Dinero().CocienteReal(0.0).Valor()));
}

// == and != compare the decimal count as well as the value, while <, >, <= and >= compare values
// only. So 1.5 with 2 decimals and with 3 is neither equal nor ordered, yet passes both >= and <=.
TEST(DineroTest, EqualityComparesDecimalsOrderDoesNot) {
  const Dinero dos = Dinero::DineroRedondeado(1.5, 2);
  const Dinero tres = Dinero::DineroRedondeado(1.5, 3);
  EXPECT_FALSE(dos == tres);
  EXPECT_TRUE(dos != tres);
  EXPECT_FALSE(dos > tres);
  EXPECT_FALSE(dos < tres);
  EXPECT_TRUE(dos >= tres);
  EXPECT_TRUE(dos <= tres);
  EXPECT_TRUE(dos == Dinero::DineroRedondeado(1.5, 2));
  EXPECT_TRUE(Dinero::DineroRedondeado(2.0, 4) > dos);
}

}  // namespace
