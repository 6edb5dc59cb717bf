// Upper case with the seven Spanish small letters.
#include "bank/mayusculas_acentos.h"

#include <gtest/gtest.h>

namespace {

TEST(MayusculasConAcentosTest, SevenAccentedLettersAndAsciiOnly) {
  // pequeña acción ü ç -> PEQUEÑA ACCIÓN Ü ç
  const std::string texto = "peque\xF1" "a acci\xF3n \xFC \xE7";
  const std::string esperado = "PEQUE\xD1" "A ACCI\xD3N \xDC \xE7";
  EXPECT_EQ(MayusculasConAcentos(texto), esperado);
  // á é í ó ú stay apart from à è ö ý (other accented letters keep their case).
  EXPECT_EQ(MayusculasConAcentos(std::string("\xE1\xE9\xED\xF3\xFA \xE0\xE8\xF6\xFD 1z")),
            "\xC1\xC9\xCD\xD3\xDA \xE0\xE8\xF6\xFD 1Z");
  EXPECT_EQ(MayusculasConAcentos(PtString(texto)), PtString(esperado));
  const PtString ancho(u"peque\u00F1a \u00FC \u00E7 \u20AC");
  EXPECT_EQ(MayusculasConAcentos(ancho).Wide16(), u"PEQUE\u00D1A \u00DC \u00E7 \u20AC");
}

}  // namespace
