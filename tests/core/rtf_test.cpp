#include "core/rtf.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(RtfTest, PlainTextOfATypicalDocument) {
  const std::string rtf =
      "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Arial;}{\\f1 Courier;}}\r\n"
      "{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
      "{\\*\\generator Riched20 10.0;}\\viewkind4\\uc1\\pard\\f0\\fs20 Partida de hormig\\'f3n\\par\r\n"
      "Precio: 12\\{3\\}\\\\ \\b negrita\\b0\\par\r\n"
      "}\r\n";
  // Control words are dropped, \par included; the blank that ends a word is text.
  EXPECT_EQ(RtfATexto(rtf), " Partida de hormig\xF3nPrecio: 12{3}\\  negrita");
}

TEST(RtfTest, MalformedInputStopsOrSkipsSafely) {
  struct Caso {
    std::string rtf;
    std::string texto;
  };
  const Caso casos[] = {
      {"abc\\", "abc"},             // a backslash at the end starts no word
      {"ab\\ cd", "ab"},            // nor before a blank
      {"x\\'4", "x"},               // one hexadecimal digit: no byte
      {"x\\'zz y", "x y"},          // no hexadecimal digits: no byte
      {"x\\'41bc", "xAbc"},         // the rest of the word is kept
      {"{\\fonttbl{\\f0 A;}", ""},  // an unclosed table runs to the end
      {"\\generator no end", ""},
      {"}}}a", "a"},
  };
  for (const Caso& c : casos) EXPECT_EQ(RtfATexto(c.rtf), c.texto) << c.rtf;
}

TEST(RtfTest, ControlWordReading) {
  const std::string rtf = "\\par\\{x y\xE9";
  std::size_t pos = 1;
  EXPECT_EQ(LeerPalabraRtf(rtf, pos), "par");
  EXPECT_EQ(pos, 4u);
  pos = 5;
  EXPECT_EQ(LeerPalabraRtf(rtf, pos), "{");
  EXPECT_EQ(pos, 6u);
  EXPECT_EQ(LeerPalabraRtf(rtf, pos), "x");
  EXPECT_EQ(pos, 7u);
  pos = 8;
  EXPECT_EQ(LeerPalabraRtf(rtf, pos), "y");
  EXPECT_EQ(LeerPalabraRtf(rtf, pos), "");  // a byte above 127
  EXPECT_EQ(pos, 9u);
  pos = 100;
  EXPECT_EQ(LeerPalabraRtf(rtf, pos), "");
}

}  // namespace
