// INI profiles: lookups without regard to case, the 255-character limit, and writes that keep
// every other line as it was.
#include "platform/os/profile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "tests/support/directorio_temporal.h"

namespace {

std::string Texto(const std::vector<unsigned char>& b) { return std::string(b.begin(), b.end()); }
std::vector<unsigned char> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

TEST(ProfileTest, ReadsLikeTheWindowsProfileFunctions) {
  DirectorioTemporal dir;
  EscribirFichero("p.ini", Bytes("; comentario\r\n[Otra]\r\nIdioma=xx\r\n[borkan]\r\n  idioma =  en  \r\n"
                                 "PAIS=\"MX\"\r\nNUM= -12 \r\nMAL=abc\r\nLARGO=" +
                                 std::string(300, 'v') + "\r\n"));
  struct Caso {
    const wchar_t* seccion;
    const wchar_t* clave;
    const wchar_t* defecto;
    std::wstring esperado;
  };
  const Caso casos[] = {
      {L"BORKAN", L"IDIOMA", L"", L"en"}, {L"Borkan", L"pais", L"", L"MX"},
      {L"BORKAN", L"FALTA", L"", L""},    {L"BORKAN", L"FALTA", L"es  ", L"es"},
      {L"NADA", L"IDIOMA", L"d", L"d"},   {L"BORKAN", L"LARGO", L"", std::wstring(255, L'v')},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(os::ProfileString(c.seccion, c.clave, c.defecto, 256, "p.ini"), c.esperado)
        << std::string(c.clave, c.clave + std::wcslen(c.clave));
  }
  EXPECT_EQ(os::ProfileString(L"BORKAN", L"IDIOMA", L"x", 256, "falta.ini"), L"x");
  EXPECT_EQ(os::ProfileInt(L"BORKAN", L"NUM", 5, "p.ini"), -12);
  EXPECT_EQ(os::ProfileInt(L"BORKAN", L"MAL", 5, "p.ini"), 0);
  EXPECT_EQ(os::ProfileInt(L"BORKAN", L"FALTA", 5, "p.ini"), 5);
}

TEST(ProfileTest, WritingCreatesFileSectionAndKeyAndKeepsOtherLines) {
  DirectorioTemporal dir;
  ASSERT_TRUE(os::WriteProfileString(L"BORKAN", L"IDIOMA", L"pt", "nuevo.cfg"));
  EXPECT_EQ(Texto(LeerFichero("nuevo.cfg")), "[BORKAN]\nIDIOMA=pt\n");
  ASSERT_TRUE(os::WriteProfileString(L"borkan", L"PAIS", L"BR", "nuevo.cfg"));
  ASSERT_TRUE(os::WriteProfileString(L"Otra", L"K", L"1", "nuevo.cfg"));
  ASSERT_TRUE(os::WriteProfileString(L"BORKAN", L"idioma", L"es", "nuevo.cfg"));
  EXPECT_EQ(Texto(LeerFichero("nuevo.cfg")), "[BORKAN]\nidioma=es\nPAIS=BR\n\n[Otra]\nK=1\n");

  EscribirFichero("viejo.cfg", Bytes("; no tocar  \r\n[A]\r\nx = 1 \r\n\r\n[B]\r\ny=2\r\n"));
  ASSERT_TRUE(os::WriteProfileString(L"A", L"z", L"3", "viejo.cfg"));
  EXPECT_EQ(Texto(LeerFichero("viejo.cfg")), "; no tocar  \r\n[A]\r\nx = 1 \r\nz=3\r\n\r\n[B]\r\ny=2\r\n");
  EXPECT_TRUE(FicherosQueEmpiezan("viejo.cfg.").empty());
}

TEST(ProfileTest, KeepsTheFilesCoding) {
  DirectorioTemporal dir;
  EscribirFichero("utf8.cfg", Bytes("[S]\nA=a\xC3\xB1o\n"));
  EscribirFichero("ansi.cfg", Bytes("[S]\nA=a\xF1o\n"));
  EXPECT_EQ(os::ProfileString(L"S", L"A", L"", 256, "utf8.cfg"), L"a\u00F1o");
  EXPECT_EQ(os::ProfileString(L"S", L"A", L"", 256, "ansi.cfg"), L"a\u00F1o");
  os::WriteProfileString(L"S", L"B", L"\u00D1", "utf8.cfg");
  os::WriteProfileString(L"S", L"B", L"\u00D1", "ansi.cfg");
  EXPECT_EQ(Texto(LeerFichero("utf8.cfg")), "[S]\nA=a\xC3\xB1o\nB=\xC3\x91\n");
  EXPECT_EQ(Texto(LeerFichero("ansi.cfg")), "[S]\nA=a\xF1o\nB=\xD1\n");
}

TEST(ProfileTest, WritesThatWouldBreakTheFileAreRefused) {
  DirectorioTemporal dir;
  const std::string antes = "[S]\nA=1\n";
  EscribirFichero("p.cfg", Bytes(antes));
  struct Caso {
    const wchar_t* seccion;
    const wchar_t* clave;
    const wchar_t* valor;
  };
  // A line end would add lines of its own (here a section and a key); "=" would end the key early,
  // "]" the section name, and an empty key could never be read back.
  const Caso casos[] = {
      {L"S", L"B", L"x\n[T]\nC=2"}, {L"S", L"B", L"x\ry"}, {L"S", L"B\nC", L"1"}, {L"S\n[T]", L"B", L"1"},
      {L"S", L"B=C", L"1"},         {L"S]", L"B", L"1"},   {L"S", L"", L"1"},
  };
  for (const Caso& c : casos) EXPECT_FALSE(os::WriteProfileString(c.seccion, c.clave, c.valor, "p.cfg"));
  EXPECT_EQ(Texto(LeerFichero("p.cfg")), antes);
  EXPECT_EQ(os::ProfileString(L"T", L"C", L"d", 256, "p.cfg"), L"d");
}

TEST(ProfileTest, AProfileThatCannotBeReadIsNotRewritten) {
  DirectorioTemporal dir;
  // A name that exists but is no readable file: rewriting it would put a new file in its place.
  ASSERT_EQ(mkfifo("p.cfg", 0600), 0);
  EXPECT_FALSE(os::WriteProfileString(L"S", L"A", L"1", "p.cfg"));
  struct stat st {};
  ASSERT_EQ(stat("p.cfg", &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

}  // namespace
