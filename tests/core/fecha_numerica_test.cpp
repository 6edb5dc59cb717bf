/*
 * Checks FechaNumerica, which packs a date as day*10000 + month*100 + year%100, so 25/12/2023
 * becomes 251223. It reads the two year digits back in a century such that each tested year, 1969
 * through 2068, returns unchanged.
 */
#include "core/fecha_numerica.h"

#include <gtest/gtest.h>

namespace {

TEST(FechaNumericaTest, PacksTwoYearDigitsAndReadsThemInTheirCentury) {
  const FechaNumerica navidad(25, 12, 2023);
  EXPECT_EQ(navidad.Valor(), 251223);
  EXPECT_EQ(navidad.Dia(), 25);
  EXPECT_EQ(navidad.Mes(), 12);
  EXPECT_EQ(navidad.Anyo(), 2023);

  struct Caso {
    int anyo;
    int leido;
  };
  for (const Caso c : {Caso{1995, 1995}, Caso{1969, 1969}, Caso{2068, 2068}, Caso{2000, 2000}}) {
    EXPECT_EQ(FechaNumerica(1, 1, c.anyo).Anyo(), c.leido) << c.anyo;
  }
}

TEST(FechaNumericaTest, PackedValueIsStoredUnchanged) {
  FechaNumerica fecha;
  // 10799 is day 1, month 07 and year 99, read back as 1999, while the packed value is kept as
  // given.
  fecha.PonerValor(10799);
  EXPECT_EQ(fecha.Valor(), 10799);
  EXPECT_EQ(fecha.Dia(), 1);
  EXPECT_EQ(fecha.Mes(), 7);
  EXPECT_EQ(fecha.Anyo(), 1999);
}

}  // namespace
