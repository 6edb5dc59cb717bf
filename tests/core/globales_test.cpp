/*
 * Checks the process-wide settings: their starting values, an identifier list whose removal drops
 * only the first match, the two predicates over option C, and a compile-time mapping from language
 * codes to numbers.
 */
#include "core/globales.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

TEST(GlobalesTest, InitialValues) {
  EXPECT_EQ(ModoAplicacion(), 0);
  EXPECT_EQ(CodigoPais(), "ES");
  EXPECT_TRUE(IndicadorProceso());
  EXPECT_EQ(OpcionProcesoA(), 0);
  EXPECT_EQ(OpcionProcesoB(), 0);
  EXPECT_EQ(OpcionProcesoC(), 0);
  EXPECT_EQ(NombreDiccionario(), "dict");
  EXPECT_TRUE(CopiaIdentificadores().empty());
}

TEST(GlobalesTest, IdentifierRemovalTakesTheFirstOccurrenceOnly) {
  for (std::uint32_t id : {7u, 3u, 7u, 9u}) AnadirIdentificador(id);
  // Only the first 7 goes, leaving {3, 7, 9}, and removing the absent 42 changes nothing.
  QuitarIdentificador(7);
  EXPECT_EQ(CopiaIdentificadores(), (std::vector<std::uint32_t>{3, 7, 9}));
  QuitarIdentificador(42);
  EXPECT_EQ(CopiaIdentificadores(), (std::vector<std::uint32_t>{3, 7, 9}));
  for (std::uint32_t id : {3u, 7u, 9u}) QuitarIdentificador(id);
  EXPECT_TRUE(CopiaIdentificadores().empty());
}

TEST(GlobalesTest, OptionCTests) {
  PonerOpcionProcesoC(1);
  EXPECT_TRUE(EsOpcionProcesoC1());
  EXPECT_FALSE(EsOpcionProcesoC2());
  PonerOpcionProcesoC(2);
  EXPECT_FALSE(EsOpcionProcesoC1());
  EXPECT_TRUE(EsOpcionProcesoC2());
  // Restores the starting value so other tests in the process still see 0.
  PonerOpcionProcesoC(0);
}

TEST(GlobalesTest, LanguageNumbers) {
  // static_assert proves NumeroIdioma runs at compile time; unknown and empty codes map to 0, the
  // same number as es.
  static_assert(NumeroIdioma("gl") == 4);
  EXPECT_EQ(NumeroIdioma("es"), 0);
  EXPECT_EQ(NumeroIdioma("ca"), 1);
  EXPECT_EQ(NumeroIdioma("pt"), 2);
  EXPECT_EQ(NumeroIdioma("en"), 3);
  EXPECT_EQ(NumeroIdioma("fr"), 0);
  EXPECT_EQ(NumeroIdioma(""), 0);
}

}  // namespace
