// The family's INI profile: where it lives and how its values read and write.
#include "core/perfil_familia.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/directorio_temporal.h"

namespace {

// Turns the file's bytes into a string for comparison.
std::string Texto(const std::vector<unsigned char>& b) { return std::string(b.begin(), b.end()); }

TEST(PerfilFamiliaTest, PathJoinsDirectoryFamilyWordAndExtension) {
  DirectorioTemporal dir;
  // Without the flag the profile is the family name plus .CFG in the working directory; with it,
  // the file sits beside the running executable.
  EXPECT_EQ(PerfilFamilia(false).Ruta(), (dir.Ruta() / "BORKAN.CFG").wstring());
  const std::wstring programa = PerfilFamilia(true).Ruta();
  EXPECT_TRUE(programa.ends_with(L"/BORKAN.CFG"));
  EXPECT_EQ(std::filesystem::path(programa).parent_path(),
            std::filesystem::canonical("/proc/self/exe").parent_path());
  // PerfilConNombre appends .CFG to the base it is given, keeping the base relative.
  EXPECT_EQ(PerfilFamilia::PerfilConNombre(L"otra/base").Ruta(), L"otra/base.CFG");
  PonerNombreFamilia(L"OTRA");
  EXPECT_EQ(PerfilFamilia(false).Ruta(), (dir.Ruta() / "OTRA.CFG").wstring());
  // Puts the default family name back for the checks that follow.
  PonerNombreFamilia(L"BORKAN");

  std::filesystem::current_path("/");
  // From the root directory the path gets a single slash.
  EXPECT_EQ(PerfilFamilia(false).Ruta(), L"/BORKAN.CFG");
}

TEST(PerfilFamiliaTest, ValuesReadAndWriteInTheWorkingDirectory) {
  DirectorioTemporal dir;
  const PerfilFamilia perfil(false);
  EXPECT_EQ(perfil.LeerTexto(L"BORKAN", L"IDIOMA", "es"), "es");
  perfil.EscribirEntero(L"BORKAN", L"N", -12);
  perfil.EscribirTexto(L"BORKAN", L"IDIOMA", "en");
  perfil.EscribirTexto(L"BORKAN", L"LARGO", std::string(300, 'x'));
  perfil.EscribirTexto(L"BORKAN", L"ENIE", "a\xF1o");  // "año"
  // Keys keep the order in which they were written, the integer is written in decimal with its
  // sign, and the text is stored as UTF-8.
  EXPECT_EQ(Texto(LeerFichero("BORKAN.CFG")),
            "[BORKAN]\nN=-12\nIDIOMA=en\nLARGO=" + std::string(300, 'x') + "\nENIE=a\xC3\xB1o\n");
  // Section and key match without regard to case.
  EXPECT_EQ(perfil.LeerEntero(L"borkan", L"n", 0), -12);
  EXPECT_EQ(perfil.LeerTexto(L"BORKAN", L"IDIOMA", ""), "en");
  // Reading gives back at most 255 of the 300 characters stored.
  EXPECT_EQ(perfil.LeerTexto(L"BORKAN", L"LARGO", ""), std::string(255, 'x'));
  EXPECT_EQ(perfil.LeerTexto(L"BORKAN", L"ENIE", ""), "a\xF1o");
  // A missing key gives the default that was passed, empty or not.
  EXPECT_EQ(perfil.LeerTexto(L"BORKAN", L"FALTA", ""), "");
  EXPECT_EQ(perfil.LeerTexto(L"BORKAN", L"FALTA", "d"), "d");
}

}  // namespace
