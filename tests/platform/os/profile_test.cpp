// INI profiles: lookups without regard to case, the 255-character limit, numbers held to the range
// of int, writes that keep every other line, the file's permissions and its links, the size limit,
// and changes on disk seen by the next lookup.
#include "platform/os/profile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <filesystem>
#include <string>

#include "tests/support/directorio_temporal.h"

namespace {

std::string Texto(const std::vector<unsigned char>& b) { return std::string(b.begin(), b.end()); }
std::vector<unsigned char> Bytes(const std::string& s) { return {s.begin(), s.end()}; }
// The bytes of a literal that holds zero bytes, without the closing one.
template <std::size_t N>
std::string Binario(const char (&s)[N]) {
  return std::string(s, N - 1);
}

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

TEST(ProfileTest, NumbersBeyondTheRangeOfIntAreHeldToIt) {
  DirectorioTemporal dir;
  struct Caso {
    std::string valor;
    int esperado;
  };
  const Caso casos[] = {
      {"99999999999", INT_MAX},
      {"-99999999999", INT_MIN},
      {"2147483647", INT_MAX},
      {"2147483648", INT_MAX},
      {"-2147483648", INT_MIN},
      {"-2147483649", INT_MIN},
      {std::string(1000, '9'), INT_MAX},
      {"0000000000000000000000042", 42},
      {"+7 cajas", 7},
      {"-", 0},
      {"+-5", 0},
  };
  std::string fichero = "[S]\n";
  for (std::size_t i = 0; i < std::size(casos); ++i)
    fichero += "K" + std::to_string(i) + "=" + casos[i].valor + "\n";
  EscribirFichero("n.ini", Bytes(fichero));
  for (std::size_t i = 0; i < std::size(casos); ++i) {
    EXPECT_EQ(os::ProfileInt(L"S", L"K" + std::to_wstring(i), 5, "n.ini"), casos[i].esperado)
        << casos[i].valor;
  }
}

TEST(ProfileTest, ProfilesLargerThanTheLimitAreRefused) {
  DirectorioTemporal dir;
  const std::string cabeza = "[S]\nA=1\n;";
  const auto limite = static_cast<std::size_t>(os::kProfileSizeLimit);
  EscribirFichero("justo.ini", Bytes(cabeza + std::string(limite - cabeza.size() - 1, 'x') + "\n"));
  EXPECT_EQ(os::ProfileInt(L"S", L"A", 5, "justo.ini"), 1);
  EXPECT_TRUE(os::ProfileError().empty());
  // Now every write would make it larger than the limit.
  EXPECT_FALSE(os::WriteProfileString(L"S", L"B", L"2", "justo.ini"));
  EXPECT_NE(os::ProfileError().find("4194304"), std::string::npos) << os::ProfileError();
  EXPECT_EQ(std::filesystem::file_size("justo.ini"), limite);

  const std::vector<unsigned char> grande = Bytes(cabeza + std::string(limite - cabeza.size(), 'x') + "\n");
  EscribirFichero("grande.ini", grande);
  EXPECT_EQ(os::ProfileInt(L"S", L"A", 5, "grande.ini"), 5);
  EXPECT_EQ(os::ProfileError(),
            "the profile grande.ini holds 4194305 bytes, more than the 4194304 a profile may hold");
  EXPECT_EQ(os::ProfileString(L"S", L"A", L"d", 256, "grande.ini"), L"d");
  EXPECT_FALSE(os::WriteProfileString(L"S", L"A", L"2", "grande.ini"));
  EXPECT_FALSE(os::ProfileError().empty());
  EXPECT_EQ(LeerFichero("grande.ini"), grande);
  EXPECT_EQ(os::ProfileString(L"S", L"A", L"d", 256, "falta.ini"), L"d");
  EXPECT_TRUE(os::ProfileError().empty());
}

TEST(ProfileTest, RefusedWritesLeaveTheFileAndSayWhy) {
  DirectorioTemporal dir;
  const std::string ansi = "[S]\r\nA=a\xF1o\r\n";  // 0xF1: n with tilde in Windows-1252
  EscribirFichero("p.ini", Bytes(ansi));
  EXPECT_FALSE(os::WriteProfileString(L"S", L"[x", L"1", "p.ini"));
  EXPECT_FALSE(os::ProfileError().empty());
  EXPECT_FALSE(os::WriteProfileString(L"S", L"B", L"\u03A9", "p.ini"));  // Greek omega
  EXPECT_EQ(Texto(LeerFichero("p.ini")), ansi);
  EXPECT_EQ(os::ProfileString(L"S", L"[x", L"d", 256, "p.ini"), L"d");
  EXPECT_TRUE(FicherosQueEmpiezan("p.ini.").empty());
  ASSERT_TRUE(os::WriteProfileString(L"S", L"B", L"\u20AC", "p.ini"));  // the euro sign is 0x80
  EXPECT_TRUE(os::ProfileError().empty());
  EXPECT_EQ(Texto(LeerFichero("p.ini")), ansi + "B=\x80\r\n");
}

TEST(ProfileTest, Utf16ProfilesAreReadAndWrittenAsUtf16) {
  DirectorioTemporal dir;
  // "[S]" CR LF "A=año" CR LF with the little-endian mark, then the same big-endian.
  const std::string le = Binario("\xFF\xFE[\0S\0]\0\r\0\n\0A\0=\0a\0\xF1\0o\0\r\0\n\0");
  const std::string be = Binario("\xFE\xFF\0[\0S\0]\0\r\0\n\0A\0=\0a\0\xF1\0o\0\r\0\n");
  EscribirFichero("le.ini", Bytes(le));
  EscribirFichero("be.ini", Bytes(be));
  EXPECT_EQ(os::ProfileString(L"S", L"A", L"", 256, "le.ini"), L"a\u00F1o");
  EXPECT_EQ(os::ProfileString(L"S", L"A", L"", 256, "be.ini"), L"a\u00F1o");
  ASSERT_TRUE(os::WriteProfileString(L"S", L"B", L"\u03A9", "le.ini"));  // Greek omega, U+03A9
  ASSERT_TRUE(os::WriteProfileString(L"S", L"B", L"\u03A9", "be.ini"));
  EXPECT_EQ(Texto(LeerFichero("le.ini")), le + Binario("B\0=\0\xA9\x03\r\0\n\0"));
  EXPECT_EQ(Texto(LeerFichero("be.ini")), be + Binario("\0B\0=\x03\xA9\0\r\0\n"));
  EXPECT_EQ(os::ProfileString(L"S", L"B", L"", 256, "be.ini"), L"\u03A9");
}

TEST(ProfileTest, SavesKeepThePermissionsAndSymbolicLinks) {
  DirectorioTemporal dir;
  namespace fs = std::filesystem;
  EscribirFichero("secreto.ini", Bytes("[S]\nA=1\n"));
  fs::permissions("secreto.ini", fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(os::WriteProfileString(L"S", L"A", L"2", "secreto.ini"));
  EXPECT_EQ(fs::status("secreto.ini").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(Texto(LeerFichero("secreto.ini")), "[S]\nA=2\n");

  // A link to a link to a file in another folder, given relative to each link's folder.
  fs::create_directories("datos/real");
  EscribirFichero("datos/real/perfil.ini", Bytes("[S]\nA=1\n"));
  fs::permissions("datos/real/perfil.ini",
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_symlink("real/perfil.ini", "datos/enlace.ini");
  fs::create_symlink("datos/enlace.ini", "enlace.ini");
  ASSERT_TRUE(os::WriteProfileString(L"S", L"A", L"2", "enlace.ini"));
  EXPECT_TRUE(fs::is_symlink("enlace.ini"));
  EXPECT_TRUE(fs::is_symlink("datos/enlace.ini"));
  EXPECT_EQ(Texto(LeerFichero("datos/real/perfil.ini")), "[S]\nA=2\n");
  EXPECT_EQ(fs::status("datos/real/perfil.ini").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // The new file was written beside the target, and nothing was left there or beside the link.
  EXPECT_EQ(std::distance(fs::directory_iterator("datos/real"), fs::directory_iterator()), 1);
  EXPECT_TRUE(FicherosQueEmpiezan("enlace.ini.").empty());

  // A link to a file not there yet: the file is created where the link leads.
  fs::create_symlink("datos/real/nuevo.ini", "colgante.ini");
  ASSERT_TRUE(os::WriteProfileString(L"S", L"A", L"3", "colgante.ini"));
  EXPECT_TRUE(fs::is_symlink("colgante.ini"));
  EXPECT_EQ(Texto(LeerFichero("datos/real/nuevo.ini")), "[S]\nA=3\n");

  // A loop of links is refused without touching anything.
  fs::create_symlink("bucle2.ini", "bucle1.ini");
  fs::create_symlink("bucle1.ini", "bucle2.ini");
  EXPECT_FALSE(os::WriteProfileString(L"S", L"A", L"4", "bucle1.ini"));
  EXPECT_TRUE(fs::is_symlink("bucle1.ini"));
  EXPECT_TRUE(fs::is_symlink("bucle2.ini"));
}

TEST(ProfileTest, ChangesOnDiskAreSeenByTheNextLookup) {
  DirectorioTemporal dir;
  namespace fs = std::filesystem;
  EscribirFichero("p.ini", Bytes("[S]\nA=1\n"));
  EXPECT_EQ(os::ProfileInt(L"S", L"A", 0, "p.ini"), 1);
  EXPECT_EQ(os::ProfileInt(L"S", L"A", 0, "p.ini"), 1);
  // Rewritten in place with the same size and its old modification time.
  const fs::file_time_type antes = fs::last_write_time("p.ini");
  EscribirFichero("p.ini", Bytes("[S]\nA=2\n"));
  fs::last_write_time("p.ini", antes);
  EXPECT_EQ(os::ProfileInt(L"S", L"A", 0, "p.ini"), 2);
  // Replaced by another file of the same size and time.
  EscribirFichero("q.ini", Bytes("[S]\nA=3\n"));
  fs::last_write_time("q.ini", antes);
  fs::rename("q.ini", "p.ini");
  EXPECT_EQ(os::ProfileInt(L"S", L"A", 0, "p.ini"), 3);
  // Written by us under another name of the same file.
  ASSERT_TRUE(os::WriteProfileString(L"S", L"A", L"4", "./p.ini"));
  EXPECT_EQ(os::ProfileInt(L"S", L"A", 0, "p.ini"), 4);
  // Removed, then made again in another working directory under the same name.
  fs::remove("p.ini");
  EXPECT_EQ(os::ProfileInt(L"S", L"A", 0, "p.ini"), 0);
  fs::create_directory("otra");
  EscribirFichero("otra/p.ini", Bytes("[S]\nA=5\n"));
  fs::current_path("otra");
  EXPECT_EQ(os::ProfileInt(L"S", L"A", 0, "p.ini"), 5);
  fs::current_path("..");
}

}  // namespace
