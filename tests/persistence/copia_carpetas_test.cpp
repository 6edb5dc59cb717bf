#include "persistence/copia_carpetas.h"

#include <filesystem>
#include <fstream>

#include "tests/support/directorio_temporal.h"

namespace fs = std::filesystem;

TEST(CopiaCarpetas, CopiesATreeIntoANewFolderOnly) {
  DirectorioTemporal directorio;
  fs::create_directories("a/b/c");
  std::ofstream("a/uno.txt") << "1";
  std::ofstream("a/b/c/dos.bin", std::ios::binary) << std::string("\0\xFF\x80", 3);
  CopiarCarpeta("a", "", "x", "");
  EXPECT_EQ(LeerFichero("x/uno.txt"), LeerFichero("a/uno.txt"));
  EXPECT_EQ(LeerFichero("x/b/c/dos.bin"), LeerFichero("a/b/c/dos.bin"));

  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(CopiarDirectorio("a", "x"));
  EXPECT_FALSE(CopiarDirectorio("no", "y"));
  std::ofstream("fichero") << "f";
  EXPECT_FALSE(CopiarDirectorio("fichero", "z"));
  EXPECT_FALSE(CopiarDirectorio("a", "no/hay"));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "Destination directory x already exists.\n"
            "Source directory no does not exist or is not a directory.\n"
            "Source directory fichero does not exist or is not a directory.\n"
            "Unable to create destination directoryno/hay\n");
  EXPECT_FALSE(fs::exists("y"));
  EXPECT_FALSE(fs::exists("z"));
}

TEST(CopiaCarpetas, ADestinationInsideTheSourceIsNotCopiedIntoItself) {
  DirectorioTemporal directorio;
  fs::create_directories("a/b");
  std::ofstream("a/b/f") << "f";
  EXPECT_TRUE(CopiarDirectorio("a", "a/copia"));
  EXPECT_TRUE(fs::exists("a/copia/b/f"));
  EXPECT_FALSE(fs::exists("a/copia/copia"));
}

TEST(CopiaCarpetas, ProtectionMakesTheThreeFilesReadOnlyAndBack) {
  DirectorioTemporal directorio;
  fs::create_directories("d/n");
  for (const char* f : {"d/n/objects.dat", "d/n/objects.idx", "d/n/titulo.txt", "d/n/otro"})
    std::ofstream(f) << "x";
  const auto escritura = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  auto soloLectura = [&](const char* f) {
    return (fs::status(f).permissions() & escritura) == fs::perms::none;
  };
  ProtegerBaseDatos("d/", "n");
  EXPECT_TRUE(soloLectura("d/n/objects.dat"));
  EXPECT_TRUE(soloLectura("d/n/objects.idx"));
  EXPECT_TRUE(soloLectura("d/n/titulo.txt"));
  EXPECT_FALSE(soloLectura("d/n/otro"));
  DesprotegerBaseDatos("d", "n");
  EXPECT_FALSE(soloLectura("d/n/objects.dat"));
  EXPECT_FALSE(soloLectura("d/n/titulo.txt"));
  ProtegerBaseDatos("d", "..");  // not a database name: nothing is touched
  EXPECT_FALSE(soloLectura("d/n/objects.dat"));
}
