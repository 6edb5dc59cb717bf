// Folder copies, their refusals, and the protection of a database's files.
#include "persistence/copia_carpetas.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "tests/support/directorio_temporal.h"

namespace fs = std::filesystem;

// CopiarCarpeta copies nested folders and binary files with zero and high bytes unchanged;
// CopiarDirectorio answers false and writes one stderr line for an existing destination, a missing
// source, a source that is a file, and a destination whose parent doesn't exist.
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
  // Refused copies leave no destination behind.
  EXPECT_FALSE(fs::exists("y"));
  EXPECT_FALSE(fs::exists("z"));
}

// Every path under the working directory, symbolic links not followed.
std::set<std::string> Arbol() {
  std::set<std::string> rutas;
  for (const auto& e : fs::recursive_directory_iterator(".")) rutas.insert(e.path().string());
  return rutas;
}

// Each case runs in a fresh directory holding src/sub/hondo, src/sub/f, enlace pointing to src and
// otra/dentro pointing to ../src/sub relative to otra; the containment check must see through
// '..', trailing slashes and links, and compare whole path components so srccopia is not inside
// src.
TEST(CopiaCarpetas, ADestinationInsideTheSourceIsRefusedBeforeAnythingIsMade) {
  struct Caso {
    const char* nombre;
    const char* origen;
    const char* destino;
    bool copia;  // false: refused, nothing made
  } casos[] = {
      {"one level down", "src", "src/copia", false},
      {"two levels down", "src", "src/sub/copia", false},
      {"deep", "src", "src/sub/hondo/copia", false},
      {"through ..", "src", "otra/../src/sub/copia", false},
      {"trailing slashes", "src/", "src/sub/copia/", false},
      {"through a link to the source", "src", "enlace/sub/copia", false},
      {"source named by a link", "enlace", "src/sub/copia", false},
      {"through a link elsewhere into the source", "src", "otra/dentro/copia", false},
      {"a sibling sharing the name's start", "src", "srccopia", true},
      {"a folder beside it", "src", "otra/copia", true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    DirectorioTemporal directorio;
    fs::create_directories("src/sub/hondo");
    fs::create_directories("otra");
    std::ofstream("src/sub/f") << "f";
    fs::create_directory_symlink("src", "enlace");
    fs::create_directory_symlink("../src/sub", "otra/dentro");
    // The tree is recorded before the call because a refusal must leave it unchanged, so the check
    // has to run before any folder is created.
    const std::set<std::string> antes = Arbol();

    ::testing::internal::CaptureStderr();
    EXPECT_EQ(CopiarDirectorio(c.origen, c.destino), c.copia);
    const std::string errores = ::testing::internal::GetCapturedStderr();
    if (c.copia) {
      EXPECT_EQ(errores, "");
      // A permitted copy must bring src/sub/f across as sub/f under the destination.
      EXPECT_TRUE(fs::exists(std::string(c.destino) + "/sub/f"));
    } else {
      // The message repeats both arguments as they were given, not their resolved forms.
      EXPECT_EQ(errores, std::string("Destination directory ") + c.destino + " is inside source directory " +
                             c.origen + ".\n");
      EXPECT_EQ(Arbol(), antes);
    }
  }
}

// ProtegerBaseDatos clears write permission on objects.dat, objects.idx and titulo.txt under
// folder/name and leaves other files alone; the folder works with or without a trailing slash, and
// DesprotegerBaseDatos gives write permission back.
TEST(CopiaCarpetas, ProtectionMakesTheThreeFilesReadOnlyAndBack) {
  DirectorioTemporal directorio;
  fs::create_directories("d/n");
  for (const char* f : {"d/n/objects.dat", "d/n/objects.idx", "d/n/titulo.txt", "d/n/otro"})
    std::ofstream(f) << "x";
  const auto escritura = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  auto soloLectura = [&](const char* f) {
    // Read-only here means that none of the owner, group or others write bits is set.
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
