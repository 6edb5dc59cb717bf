// Profile text: each coding read and written in its own bytes, writes that would not read back
// refused, values quoted where blanks or quotes would be lost, other lines' bytes kept.
#include "platform/os/profile_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using os::ProfileCoding;
using os::ProfileText;

// The bytes of a text in a coding, with the coding's mark when asked. The fixtures are written as
// wide text so that one table serves every coding.
std::string Bytes(std::wstring_view text, ProfileCoding coding, bool mark) {
  std::string out;
  const auto unit = [&](char16_t u) {
    const auto low = static_cast<char>(u & 0xFF);
    const auto high = static_cast<char>(u >> 8);
    out += coding == ProfileCoding::Utf16Le ? low : high;
    out += coding == ProfileCoding::Utf16Le ? high : low;
  };
  switch (coding) {
    case ProfileCoding::Windows1252:
      for (wchar_t c : text) {
        // \x80 is the euro sign in Windows-1252
        out += c == L'\u20AC' ? '\x80' : static_cast<char>(c);
      }
      break;
    case ProfileCoding::Utf8:
      if (mark) out += "\xEF\xBB\xBF";
      for (wchar_t c : text) {
        const auto u = static_cast<char32_t>(c);
        if (u < 0x80) {
          out += static_cast<char>(u);
        } else if (u < 0x800) {
          out += static_cast<char>(0xC0 | (u >> 6));
          out += static_cast<char>(0x80 | (u & 0x3F));
        } else {
          out += static_cast<char>(0xE0 | (u >> 12));
          out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
          out += static_cast<char>(0x80 | (u & 0x3F));
        }
      }
      break;
    case ProfileCoding::Utf16Le:
    case ProfileCoding::Utf16Be:
      if (mark) unit(0xFEFF);
      for (wchar_t c : text) {
        const auto u = static_cast<char32_t>(c);
        if (u < 0x10000) {
          unit(static_cast<char16_t>(u));
        } else {
          unit(static_cast<char16_t>(0xD800 + ((u - 0x10000) >> 10)));
          unit(static_cast<char16_t>(0xDC00 + ((u - 0x10000) & 0x3FF)));
        }
      }
      break;
  }
  return out;
}

struct Coding {
  ProfileCoding coding;
  bool mark;
  const char* name;
};
const Coding kCodings[] = {
    {ProfileCoding::Windows1252, false, "Windows-1252"}, {ProfileCoding::Utf8, false, "UTF-8"},
    {ProfileCoding::Utf8, true, "UTF-8 with mark"},      {ProfileCoding::Utf16Le, true, "UTF-16LE"},
    {ProfileCoding::Utf16Be, true, "UTF-16BE"},
};

TEST(ProfileTextTest, EachCodingIsReadAndWrittenInItsOwnBytes) {
  const std::wstring antes = L"; a\u00F1o\r\n[S]\r\nA=a\u00F1o\r\nB=1\r\n\r\n[T]\r\nC=\u20AC\r\n";
  for (const Coding& c : kCodings) {
    SCOPED_TRACE(c.name);
    const ProfileText p = ProfileText::Parse(Bytes(antes, c.coding, c.mark));
    EXPECT_EQ(p.Coding(), c.coding);
    EXPECT_EQ(p.Mark(), c.mark);
    EXPECT_EQ(p.Value(L"s", L"a"), L"a\u00F1o");
    EXPECT_EQ(p.Value(L"T", L"C"), L"\u20AC");
    EXPECT_EQ(p.Value(L"T", L"A"), std::nullopt);

    // Replace a key, add one to a section, add a section: the rest keeps its bytes and line ends.
    auto escrito = p.WithValue(L"S", L"B", L"\u00D1u");
    ASSERT_TRUE(escrito.has_value());
    escrito = ProfileText::Parse(*escrito).WithValue(L"T", L"D", L"x");
    ASSERT_TRUE(escrito.has_value());
    escrito = ProfileText::Parse(*escrito).WithValue(L"U", L"E", L"\u00E9");
    ASSERT_TRUE(escrito.has_value());
    EXPECT_EQ(*escrito, Bytes(L"; "
                              L"a\u00F1o\r\n[S]\r\nA=a\u00F1o\r\nB=\u00D1u\r\n\r\n[T]\r\nC=\u20AC\r\nD="
                              L"x\r\n\r\n[U]\r\nE=\u00E9\r\n",
                              c.coding, c.mark));
  }
}

TEST(ProfileTextTest, UnicodeFilesHoldWhatWindows1252CannotAnd8BitFilesRefuseIt) {
  // Greek omega and a character beyond the 16-bit range (a musical G clef, a surrogate pair in UTF-16).
  const std::wstring fuera = L"\u03A9 \U0001D11E";
  for (const Coding& c : kCodings) {
    SCOPED_TRACE(c.name);
    // The n with tilde (0xF1) keeps the Windows-1252 fixture from being well-formed UTF-8.
    const std::string antes = Bytes(L"[S]\nA=a\u00F1o\n", c.coding, c.mark);
    const auto escrito = ProfileText::Parse(antes).WithValue(L"S", L"B", fuera);
    if (c.coding == ProfileCoding::Windows1252) {
      EXPECT_EQ(escrito, std::nullopt);
    } else {
      ASSERT_TRUE(escrito.has_value());
      EXPECT_EQ(ProfileText::Parse(*escrito).Value(L"S", L"B"), fuera);
    }
  }
}

TEST(ProfileTextTest, WritesThatWouldNotReadBackAreRefused) {
  struct Caso {
    std::string fichero;
    const wchar_t* seccion;
    const wchar_t* clave;
    std::wstring valor;
  };
  const std::string utf8 = "[S]\nA=1\n";
  const std::string ansi = "[S]\nA=a\xF1o\n";  // 0xF1 is n with tilde in Windows-1252
  // A file read as Windows-1252 only because of the line rewritten: without it the other line
  // (an A with tilde and a plus-minus sign) would read as UTF-8 (an n with tilde).
  const std::string ambigua = "[S]\nA=\xC3\xB1\nB=\xF1\n";
  const Caso casos[] = {
      {utf8, L"S", L"[x", L"1"},                         // reads as a section
      {utf8, L"S", L" [x", L"1"},                        // the same after trimming
      {utf8, L"S", L" B", L"1"},                         // a key is trimmed when read: " B" is never found
      {utf8, L"S", L"B\t", L"1"},                        //
      {utf8, L" S", L"B", L"1"},                         // so is a section name
      {utf8, L"S", L"B", L"x\xD800y"},                   // a lone surrogate is no character
      {ansi, L"S", L"B", L"\u03A9"},                     // Greek omega is outside Windows-1252
      {ansi, L"S\u0100", L"B", L"1"},                    // so is A with macron, in a section name
      {ansi, L"S", L"B\u2030\u0153\u20AC\u0101", L"1"},  // the last one of a key
      {ambigua, L"S", L"B", L"x"},                       // another line would change its reading
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << c.fichero << " "
                                    << std::string(c.clave, c.clave + std::wcslen(c.clave)));
    const ProfileText p = ProfileText::Parse(c.fichero);
    EXPECT_EQ(p.WithValue(c.seccion, c.clave, c.valor), std::nullopt);
  }
  // What Windows-1252 holds is written in an 8-bit file: per mille, oe, euro.
  const auto escrito = ProfileText::Parse(ansi).WithValue(L"S", L"B", L"\u2030\u0153\u20AC");
  EXPECT_EQ(escrito, std::string("[S]\nA=a\xF1o\nB=\x89\x9C\x80\n"));
}

TEST(ProfileTextTest, ValuesWithBlanksOrQuotesAtTheirEndsAreQuotedAndReadBackWhole) {
  const ProfileText vacio;
  struct Caso {
    std::wstring valor;
    std::string linea;
  };
  const Caso casos[] = {
      {L"x y", "A=x y"},         {L" x", "A=\" x\""},   {L"x\t", "A=\"x\t\""},
      {L"\"q\"", "A=\"\"q\"\""}, {L"'q'", "A=\"'q'\""}, {L"\"", "A=\""},
      {L"\"q", "A=\"q"},         {L"", "A="},           {L"a=b", "A=a=b"},
  };
  for (const Caso& c : casos) {
    const auto escrito = vacio.WithValue(L"S", L"A", c.valor);
    ASSERT_TRUE(escrito.has_value()) << c.linea;
    EXPECT_EQ(*escrito, "[S]\n" + c.linea + "\n");
    EXPECT_EQ(ProfileText::Parse(*escrito).Value(L"S", L"A"), c.valor) << c.linea;
  }
}

TEST(ProfileTextTest, OtherLinesKeepTheirOwnLineEnds) {
  // Mixed line ends stay as they are; a last line without one gets one only when a line follows.
  const ProfileText p = ProfileText::Parse("[S]\nA=1\r\nB=2");
  EXPECT_EQ(p.WithValue(L"S", L"B", L"3"), std::string("[S]\nA=1\r\nB=3"));
  EXPECT_EQ(p.WithValue(L"S", L"C", L"3"), std::string("[S]\nA=1\r\nB=2\r\nC=3\r\n"));
  EXPECT_EQ(p.WithValue(L"T", L"C", L"3"), std::string("[S]\nA=1\r\nB=2\r\n\r\n[T]\r\nC=3\r\n"));
  EXPECT_EQ(ProfileText::Parse("\xEF\xBB\xBF").WithValue(L"S", L"A", L"1"),
            std::string("\xEF\xBB\xBF[S]\nA=1\n"));
}

TEST(ProfileTextTest, TheFirstSectionAndKeyOfANameCount) {
  const ProfileText p = ProfileText::Parse("A=0\n[S]\nk=1\n; c=0\nK=2\n\n[x]\n[s]\nk=3\nj=4\n");
  EXPECT_EQ(p.Value(L"S", L"K"), L"1");
  EXPECT_EQ(p.Value(L"S", L"j"), std::nullopt);  // in a repeated section, never seen
  EXPECT_EQ(p.Value(L"S", L"A"), std::nullopt);  // above every section
  EXPECT_EQ(p.Value(L"s", L"; c"), L"0");        // a comment with "=" reads as a key, as on Windows
  EXPECT_EQ(p.WithValue(L"S", L"j", L"5"),
            std::string("A=0\n[S]\nk=1\n; c=0\nK=2\nj=5\n\n[x]\n[s]\nk=3\nj=4\n"));
  EXPECT_EQ(p.WithValue(L"s", L"K", L"5"), std::string("A=0\n[S]\nK=5\n; c=0\nK=2\n\n[x]\n[s]\nk=3\nj=4\n"));
}

}  // namespace
