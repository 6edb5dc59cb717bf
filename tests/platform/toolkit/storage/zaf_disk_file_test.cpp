// Disk files: the search path for read-only opens, exclusive creation and the existence test.
#include "platform/toolkit/storage/zaf_disk_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/toolkit/storage/zaf_path.h"
#include "platform/toolkit/storage/zaf_storage.h"
#include "tests/platform/toolkit/storage/bytes_almacen.h"
#include "tests/support/directorio_temporal.h"

namespace {

namespace fs = std::filesystem;

// Installs a search path of two folders, uno and dos, inside the temporary folder.
// ZafPath::Defecto() is shared default state, so TearDown restores the value saved in SetUp.
class ZafDiskFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    anterior_ = ZafPath::Defecto();
    fs::create_directories("uno");
    fs::create_directories("dos");
    const std::wstring base = dir_.Ruta().wstring();
    // The empty element between the two folders is dropped. ZafPathTest shows this for the
    // ZAF_PATH list.
    ZafPath::Defecto() = ZafPath::Construir(L"", L"", base + L"/uno;;" + base + L"/dos");
  }
  void TearDown() override { ZafPath::Defecto() = anterior_; }

  // dir_ is declared first, so it is built before SetUp creates uno and dos relative to it.
  DirectorioTemporal dir_;
  ZafPath anterior_;
};

TEST_F(ZafDiskFileTest, ReadOnlyOpensOfBareNamesUseTheSearchPath) {
  EscribirFichero("dos/recursos.znc", AlmacenPequeno());
  ZafDiskFile f(L"recursos.znc", ZAF_FILE_READ | ZAF_FILE_BINARY);
  ASSERT_TRUE(f.Abierto());
  // The name found is the full path in dos, the only folder holding the file.
  EXPECT_EQ(f.Nombre(), (dir_.Ruta() / "dos" / "recursos.znc").wstring());

  // A storage name without extension still reaches recursos.znc through the same search.
  ZafStorage recursos(L"recursos", ZAF_FILE_READ);
  EXPECT_EQ(recursos.Estado(), ZAF_ERROR_NONE);
  // AlmacenPequeno puts the integer 7 at A~x.
  ZafStorageFile* x = recursos.AbrirObjeto(L"~A~x", ZAF_FILE_READ);
  ASSERT_NE(x, nullptr);
  std::int32_t v = 0;
  x->LeerEntero(v);
  EXPECT_EQ(v, 7);

  // Writing opens and names with a folder never search.
  const std::pair<const wchar_t*, int> sinBusqueda[] = {
      {L"recursos.znc", ZAF_FILE_READWRITE},
      {L"./recursos.znc", ZAF_FILE_READ},
      {L"uno/recursos.znc", ZAF_FILE_READ},
  };
  for (const auto& [nombre, banderas] : sinBusqueda) {
    ZafDiskFile g(nombre, banderas);
    EXPECT_FALSE(g.Abierto()) << fs::path(nombre).string();
    EXPECT_EQ(g.Estado(), ZAF_ERROR_OPEN);
  }
  // A read-write storage open does not search and does not create the file either.
  EXPECT_EQ(ZafStorage(L"recursos", ZAF_FILE_READWRITE).Estado(), ZAF_ERROR_OPEN);
  EXPECT_FALSE(fs::exists("recursos.znc"));
}

TEST_F(ZafDiskFileTest, TheFirstDirectoryThatHoldsTheFileWins) {
  EscribirFichero("uno/r.znc", AlmacenVacio());
  EscribirFichero("dos/r.znc", AlmacenPequeno());
  // uno comes before dos in the path, so its empty storage is found and the root has no children.
  EXPECT_EQ(ZafStorage(L"r", ZAF_FILE_READ).Raiz().hijos.size(), 0u);
  EscribirFichero("r.znc", AlmacenPequeno());
  EXPECT_EQ(ZafStorage(L"r", ZAF_FILE_READ).Raiz().hijos.size(), 2u);  // as named, before the path
}

TEST(ZafPathTest, ElementsComeFromStartDirectoryProgramAndVariable) {
  // The start directory comes first, then the program's folder, then the semicolon list. Empty and
  // trailing items of the list are dropped.
  const ZafPath ruta = ZafPath::Construir(L"/inicio", L"/opt/k/bin/kalvio", L"/a;;/b;");
  std::wstring lista;
  for (const auto& e : ruta.Elementos()) lista += e.etiqueta + L"=" + e.directorio + L" ";
  EXPECT_EQ(lista, L"cwd=/inicio pwd=/opt/k/bin ZAF_PATH=/a ZAF_PATH=/b ");
  // A program name without a folder is kept whole as the directory.
  EXPECT_EQ(ZafPath::Construir(L"", L"kalvio", L"").Elementos().at(0).directorio, L"kalvio");
  // Joining to the root adds no second slash.
  EXPECT_EQ(ZafPath::Unir(L"/", L"x"), L"/x");
  EXPECT_EQ(ZafPath::Unir(L"/a", L"x"), L"/a/x");
}

TEST(ZafDiskFileSystemTest, ExclusiveCreationAndTheExistenceTest) {
  DirectorioTemporal dir;
  EscribirFichero("hay", {'1'});
  // Exclusive creation fails on a taken name, reports NombreOcupado and leaves the file's single
  // byte intact.
  ZafDiskFile nuevo(L"hay", ZAF_FILE_CREATE | ZAF_FILE_READWRITE | ZAF_FILE_EXCLUSIVE);
  EXPECT_FALSE(nuevo.Abierto());
  EXPECT_TRUE(nuevo.NombreOcupado());
  EXPECT_EQ(LeerFichero("hay"), Bytes{'1'});

  EXPECT_TRUE(ExisteFichero(L"hay", false));
  EXPECT_FALSE(ExisteFichero(L"falta", false));
  // With true, an absent name in an existing folder answers true, and the check leaves no file
  // behind. A missing folder or a directory of that name answers false.
  EXPECT_TRUE(ExisteFichero(L"falta", true));
  EXPECT_FALSE(fs::exists("falta"));
  EXPECT_FALSE(ExisteFichero(L"no/hay/carpeta", true));
  fs::create_directories("carpeta");
  EXPECT_FALSE(ExisteFichero(L"carpeta", true));
  EXPECT_TRUE(fs::is_directory("carpeta"));
  // A name the program's code page cannot hold never reaches the system.
  EXPECT_FALSE(ExisteFichero(L"\u4E2D", true));
  EXPECT_FALSE(ZafDiskFile(L"\u4E2D", ZAF_FILE_CREATE | ZAF_FILE_READWRITE).Abierto());
  // Names in the code page arrive as UTF-8.
  ZafDiskFile enie(L"a\u00F1o", ZAF_FILE_CREATE | ZAF_FILE_READWRITE);
  EXPECT_TRUE(enie.Abierto());
  EXPECT_TRUE(fs::exists(u8"a\u00F1o"));
}

}  // namespace
