// The three-line what-text of expression errors and their copies.
#include "calculator/error_expresion.h"

#include <gtest/gtest.h>

#include "core/literales.h"

// The position given to the constructor is zero-based and the what-text prints it plus one, so 0
// shows as 1, 9 as 10 and -1 as 0. Expresion and Posicion return the values as given. Each of the
// three lines ends in \r\n.
TEST(ErrorExpresion, ComposesMessageExpressionAndOneBasedPosition) {
  const error_expresion_semantico error("Nombre de variable no definido", "A", 0);
  EXPECT_EQ(std::string(error.what()),
            "Error sem\xE1ntico: Nombre de variable no definido\r\nExpresion: A\r\nPosicion: 1\r\n");
  EXPECT_EQ(error.Expresion(), "A");
  EXPECT_EQ(error.Posicion(), 0);

  const error_expresion_sintactico sintactico("m", "", 9);
  EXPECT_EQ(std::string(sintactico.what()),
            "Error sint\xE1"
            "ctico: m\r\nExpresion: \r\nPosicion: 10\r\n");

  // The base class puts no prefix before the message, while the semantic and syntactic kinds each
  // add their own.
  const error_expresion base("m", "x", -1);
  EXPECT_EQ(std::string(base.what()), "m\r\nExpresion: x\r\nPosicion: 0\r\n");
}

// The text holds printf conversions and runs to over 5000 characters. It must appear word for word
// right after the syntax prefix and again on the expression line.
TEST(ErrorExpresion, MessageIsNeverReadAsAFormat) {
  const std::string texto = "%s%n%d " + std::string(5000, 'x');
  const error_expresion_sintactico error(texto, texto, 3);
  const std::string what = error.what();
  EXPECT_EQ(what.find(texto), BuscarLiteral("L_ERREXPSI_1").size());
  EXPECT_NE(what.find("Expresion: " + texto + "\r\n"), std::string::npos);
}

TEST(ErrorExpresion, CopiesKeepTextAndFamilyCatchesAll) {
  const error_expresion_semantico original("m", "e", 4);
  // The copy is made while another language is loaded, yet its what-text still equals the
  // original's. So a copy keeps the text already built and does not look the literals up again.
  CargarLiterales("en", "");
  const error_expresion_semantico copia(original);
  CargarLiterales("es", "ES");
  EXPECT_STREQ(copia.what(), original.what());
  EXPECT_EQ(copia.Expresion(), "e");
  EXPECT_EQ(copia.Posicion(), 4);
  // Both kinds are caught through error_expresion, and through std::runtime_error too.
  EXPECT_THROW(throw error_expresion_sintactico("m", "e", 0), error_expresion);
  EXPECT_THROW(throw error_expresion_semantico("m", "e", 0), std::runtime_error);
}
