// Storage files: the bytes on disk, opening statuses, the directory tree and its operations,
// scratch files and saving.
#include "platform/toolkit/storage/zaf_storage.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/platform/toolkit/storage/bytes_almacen.h"
#include "tests/support/directorio_temporal.h"

namespace {

namespace fs = std::filesystem;

// The two sentinels tell apart an object that did not open (-999) from one whose integer read left
// v untouched (-998).
std::int32_t LeerEnteroDe(ZafStorage& s, std::wstring_view ruta) {
  ZafStorageFile* o = s.AbrirObjeto(ruta, ZAF_FILE_READ);
  if (!o) return -999;
  std::int32_t v = -998;
  o->LeerEntero(v);
  s.CerrarObjeto(o);
  return v;
}

// OPENCREATE opens an existing object or creates a new one, and writing starts at its beginning.
// An existing longer object therefore keeps its tail, as the replacement test shows.
void EscribirEnteroEn(ZafStorage& s, std::wstring_view ruta, std::int32_t v) {
  ZafStorageFile* o = s.AbrirObjeto(ruta, ZAF_FILE_OPENCREATE);
  ASSERT_NE(o, nullptr);
  o->EscribirEntero(v);
  s.CerrarObjeto(o);
}

TEST(ZafStorageTest, SavedEmptyStorageIsTheNinetyOneByteFile) {
  DirectorioTemporal dir;
  {
    ZafStorage s(L"vacio.znc", ZAF_FILE_CREATE);
    ASSERT_EQ(s.Estado(), ZAF_ERROR_NONE);
    // The argument is the number of backups to keep, and 0 means success.
    EXPECT_EQ(s.Guardar(0), 0);
  }
  EXPECT_EQ(LeerFichero("vacio.znc"), AlmacenVacio());
  EXPECT_EQ(AlmacenVacio().size(), 91u);
}

TEST(ZafStorageTest, SavedTreeHasItsDataInPreOrderAndItsRecordsAfter) {
  DirectorioTemporal dir;
  {
    ZafStorage s(L"pequeno", ZAF_FILE_CREATE);
    // With no extension on the name, ".znc" is appended.
    EXPECT_EQ(s.Nombre(), L"pequeno.znc");
    ASSERT_EQ(s.CrearDirectorio(L"A"), 0);
    // A leading "~" makes the path absolute from the root, while "B~y" below is relative to the
    // current directory, which is still the root.
    ASSERT_EQ(s.CrearDirectorio(L"~B"), 0);
    ZafStorageFile* y = s.AbrirObjeto(L"B~y", ZAF_FILE_CREATE);  // written first, stored second
    y->EscribirTexto(L"hola");
    s.CerrarObjeto(y);
    ZafStorageFile* x = s.AbrirObjeto(L"A~x", ZAF_FILE_CREATE, L"x");
    x->EscribirEntero(7);
    s.CerrarObjeto(x);
    // Object data is saved in pre-order of the tree, so x under A precedes y under B even though y
    // was written first. The directory records follow the data.
    EXPECT_EQ(s.Guardar(0), 0);
  }
  EXPECT_EQ(LeerFichero("pequeno.znc"), AlmacenPequeno());
}

TEST(ZafStorageTest, HandBuiltFileOpensAndReads) {
  DirectorioTemporal dir;
  EscribirFichero("p.znc", AlmacenPequeno());
  ZafStorage s(L"p.znc", ZAF_FILE_READ);
  ASSERT_EQ(s.Estado(), ZAF_ERROR_NONE);
  // The major version is in the high byte and the minor in the low: 5 × 256 + 6 = 1286.
  EXPECT_EQ(s.Version(), 5 * 256 + 6);
  EXPECT_EQ(LeerEnteroDe(s, L"~A~x"), 7);
  ZafStorageFile* y = s.AbrirObjeto(L"B~y", ZAF_FILE_READ);
  std::wstring texto;
  EXPECT_EQ(y->LeerTexto(texto), 6);
  EXPECT_EQ(texto, L"hola");
}

TEST(ZafStorageTest, OpeningStatuses) {
  DirectorioTemporal dir;
  Bytes marca = AlmacenVacio();
  // Byte 66 is checked when opening; byte 64 (the major version) must be 5.
  marca[66] = 0xB0;
  Bytes mayor = AlmacenVacio();
  mayor[64] = 4;
  Bytes menor = AlmacenVacio();
  menor[65] = 9;  // the minor version is not checked
  Bytes textoCabecera = AlmacenVacio();
  textoCabecera[0] = 'X';  // neither is the header text
  EscribirFichero("marca.znc", marca);
  EscribirFichero("mayor.znc", mayor);
  EscribirFichero("menor.znc", menor);
  EscribirFichero("texto.znc", textoCabecera);
  // Forty bytes are shorter than the header, so the file is rejected by format rather than by a
  // read error.
  EscribirFichero("corto.znc", Bytes(40, 'x'));
  struct Caso {
    const wchar_t* nombre;
    int banderas;
    int estado;
  };
  const Caso casos[] = {
      {L"marca.znc", ZAF_FILE_READ, ZAF_ERROR_FORMAT},
      {L"mayor.znc", ZAF_FILE_READWRITE, ZAF_ERROR_FORMAT},
      {L"corto.znc", ZAF_FILE_READ, ZAF_ERROR_FORMAT},
      {L"menor.znc", ZAF_FILE_READ, ZAF_ERROR_NONE},
      {L"texto.znc", ZAF_FILE_READ, ZAF_ERROR_NONE},
      {L"falta.znc", ZAF_FILE_READ, ZAF_ERROR_OPEN},
      {L"falta.znc", ZAF_FILE_READWRITE, ZAF_ERROR_OPEN},
      {L"falta.znc", ZAF_FILE_OPENCREATE, ZAF_ERROR_NONE},
  };
  for (const Caso& c : casos) {
    ZafStorage s(c.nombre, c.banderas);
    EXPECT_EQ(s.Estado(), c.estado) << fs::path(c.nombre).string();
    // Even the cases that open hold an empty tree, since they all start from the empty fixture.
    EXPECT_TRUE(s.Raiz().hijos.empty());
  }
  EXPECT_EQ(ZafStorage(L"menor.znc", ZAF_FILE_READ).Version(), 5 * 256 + 9);
  // Opening with OPENCREATE creates nothing on disk until a save.
  EXPECT_FALSE(fs::exists("falta.znc"));
}

TEST(ZafStorageTest, CreateWhenAbsentMakesTheFileOnlyAtTheFirstSave) {
  DirectorioTemporal dir;
  ZafStorage s(L"nuevo", ZAF_FILE_OPENCREATE);
  EXPECT_EQ(s.Estado(), ZAF_ERROR_NONE);
  EXPECT_FALSE(fs::exists("nuevo.znc"));
  EXPECT_EQ(s.Guardar(), 0);
  EXPECT_EQ(LeerFichero("nuevo.znc"), AlmacenVacio());
}

TEST(ZafStorageTest, ExtensionIsAddedWhenTheLastComponentHasNone) {
  // Only a final component without a dot gets the extension, and both "/" and "\" end a component.
  // So "d.x/a" becomes "d.x/a.znc", while "d/a.b" stays as it is.
  const std::pair<const wchar_t*, const wchar_t*> casos[] = {
      {L"a", L"a.znc"},     {L"a.cfg", L"a.cfg"},       {L"d.x/a", L"d.x/a.znc"},
      {L"d/a.b", L"d/a.b"}, {L"d.x\\a", L"d.x\\a.znc"}, {L"config.bkn", L"config.bkn"},
  };
  DirectorioTemporal dir;
  for (const auto& [nombre, esperado] : casos)
    EXPECT_EQ(ZafStorage(nombre, ZAF_FILE_READ).Nombre(), esperado);
}

TEST(ZafStorageTest, ChangingDirectoryChecksTheIdsAndStatusesStick) {
  DirectorioTemporal dir;
  ZafStorage s(L"ids", ZAF_FILE_CREATE);
  // The string ID "uno" and number ID 5 are stored on A and checked by CambiarDirectorio below.
  ASSERT_EQ(s.CrearDirectorio(L"A", L"uno", 5), 0);
  ASSERT_EQ(s.CrearDirectorio(L"A~B"), 0);
  EXPECT_EQ(s.CambiarDirectorio(L"A", L"uno", 5), 0);
  EXPECT_EQ(s.Estado(), ZAF_ERROR_NONE);
  EXPECT_EQ(s.CambiarDirectorio(L"~A", L"dos"), -1);
  EXPECT_EQ(s.Estado(), ZAF_ERROR_ID_MISMATCH);
  EXPECT_EQ(s.CambiarDirectorio(L"~A", std::nullopt, 6), -1);
  EXPECT_EQ(s.DirectorioActual(), L"~A");
  EXPECT_EQ(s.CambiarDirectorio(L"B"), 0);  // good operations leave the status as it was
  EXPECT_EQ(s.Estado(), ZAF_ERROR_ID_MISMATCH);
  EXPECT_EQ(s.CambiarDirectorio(L"C"), -1);
  EXPECT_EQ(s.Estado(), ZAF_ERROR_NOT_FOUND);
  // A storage with a failing status still saves, and says so.
  EXPECT_EQ(s.Guardar(), -1);
  ZafStorage otra(L"ids", ZAF_FILE_READ);
  EXPECT_EQ(otra.CambiarDirectorio(L"A~B"), 0);
}

TEST(ZafStorageTest, PathsWalkTheTree) {
  DirectorioTemporal dir;
  ZafStorage s(L"rutas", ZAF_FILE_CREATE);
  for (const wchar_t* d : {L"A", L"A~B", L"A~B~C", L"A~Bx", L"D"}) ASSERT_EQ(s.CrearDirectorio(d), 0) << d;
  struct Caso {
    const wchar_t* ruta;
    const wchar_t* actual;  // null: the change fails
  };
  // Traced from the root: A~B~C goes three down, ".." climbs to ~A~B, "." stays, and "~" returns
  // to the root. "A~B?" needs one more character after B, so it reaches Bx. "~*~B" matches A, the
  // only first-level directory holding B. ".." above the root fails.
  const Caso casos[] = {
      {L"A~B~C", L"~A~B~C"}, {L"..", L"~A~B"},       {L".", L"~A~B"},          {L"~", L"~"},
      {L"A~B?", L"~A~Bx"},   {L"~*~B", L"~A~B"},     {L"~A~B~..~..~D", L"~D"}, {L"~..", nullptr},
      {L"a", nullptr},       {L"~A~B~C~D", nullptr},
  };
  for (const Caso& c : casos) {
    const int r = s.CambiarDirectorio(c.ruta);
    if (c.actual) {
      EXPECT_EQ(r, 0) << fs::path(c.ruta).string();
      EXPECT_EQ(s.DirectorioActual(), c.actual) << fs::path(c.ruta).string();
    } else {
      EXPECT_EQ(r, -1) << fs::path(c.ruta).string();
    }
  }
  // A 256-character path is refused.
  EXPECT_EQ(s.CambiarDirectorio(std::wstring(256, L'A')), -1);
  s.CambiarDirectorio(L"~A~B");
  wchar_t pequeno[4];
  // "~A~B" needs five characters with its terminator. With room for only four the call fails and
  // leaves an empty string.
  EXPECT_EQ(s.DirectorioActual(pequeno, 4), -1);
  EXPECT_STREQ(pequeno, L"");
  wchar_t justo[5];
  EXPECT_EQ(s.DirectorioActual(justo, 5), 0);
  EXPECT_STREQ(justo, L"~A~B");
}

TEST(ZafStorageTest, DirectoriesAreCreatedOnceAndRemovedUnderRules) {
  DirectorioTemporal dir;
  ZafStorage s(L"borrar", ZAF_FILE_CREATE);
  for (const wchar_t* d : {L"A", L"A~B", L"C", L"E"}) ASSERT_EQ(s.CrearDirectorio(d), 0);
  EscribirEnteroEn(s, L"~C~k", 1);
  EXPECT_EQ(s.CrearDirectorio(L"A"), -1);      // already there
  EXPECT_EQ(s.CrearDirectorio(L"X~Y"), -1);    // no such directory
  EXPECT_EQ(s.CrearDirectorio(L"C~k~Z"), -1);  // an object is no directory
  EXPECT_EQ(s.CrearDirectorio(L"~"), -1);      // an empty name would end the list on disk
  EXPECT_EQ(s.CrearDirectorio(L"A~*"), -1);
  s.CambiarDirectorio(L"~A~B");
  // The second argument lets a directory with children be removed, but an ancestor of the current
  // directory is refused even with it.
  EXPECT_EQ(s.BorrarDirectorio(L"~A", true), -1);     // an ancestor of the current directory
  EXPECT_EQ(s.BorrarDirectorio(L"~A~B", false), -1);  // the current directory
  s.CambiarDirectorio(L"~");
  EXPECT_EQ(s.BorrarDirectorio(L"~", true), -1);
  EXPECT_EQ(s.BorrarDirectorio(L"A", false), -1);   // has children
  EXPECT_EQ(s.BorrarDirectorio(L"C~k", true), -1);  // an object
  EXPECT_EQ(s.BorrarDirectorio(L"E", false), 0);
  EXPECT_EQ(s.BorrarDirectorio(L"A", true), 0);
  // BorrarObjeto reports a directory as not found, the same as an absent object.
  EXPECT_EQ(s.BorrarObjeto(L"C"), ZAF_ERROR_NOT_FOUND);
  EXPECT_EQ(s.BorrarObjeto(L"C~k"), 0);
  EXPECT_EQ(s.BorrarObjeto(L"C~k"), ZAF_ERROR_NOT_FOUND);
  // After removing E, A with its subtree, and k, only C remains under the root.
  ASSERT_EQ(s.Raiz().hijos.size(), 1u);
  EXPECT_EQ(s.Raiz().hijos[0]->nombre, L"C");
}

TEST(ZafStorageTest, RenamingMovesEntriesButNeverBelowThemselves) {
  DirectorioTemporal dir;
  ZafStorage s(L"mover", ZAF_FILE_CREATE);
  for (const wchar_t* d : {L"A", L"A~B", L"C"}) ASSERT_EQ(s.CrearDirectorio(d), 0);
  EscribirEnteroEn(s, L"A~k", 3);
  EscribirEnteroEn(s, L"C~j", 4);
  // Moving a directory into itself or below itself is refused, and so is taking a name another
  // entry already has.
  EXPECT_EQ(s.RenombrarObjeto(L"A", L"A~B~A"), ZAF_ERROR_NOT_FOUND);
  EXPECT_EQ(s.RenombrarObjeto(L"A", L"A~A"), ZAF_ERROR_NOT_FOUND);
  EXPECT_EQ(s.RenombrarObjeto(L"A~k", L"C~j"), ZAF_ERROR_NOT_FOUND);  // another entry has the name
  EXPECT_EQ(s.RenombrarObjeto(L"falta", L"x"), ZAF_ERROR_NOT_FOUND);
  EXPECT_EQ(s.RenombrarObjeto(L"A~k", L"C~k2", L"id", 9), 0);
  EXPECT_EQ(LeerEnteroDe(s, L"C~k2"), 3);
  EXPECT_EQ(s.AbrirObjeto(L"A~k", ZAF_FILE_READ), nullptr);
  // Renaming a directory moves its whole subtree: B is found under Z afterwards.
  EXPECT_EQ(s.RenombrarObjeto(L"A", L"~Z"), 0);
  EXPECT_EQ(s.CambiarDirectorio(L"Z~B"), 0);
  EXPECT_EQ(s.Guardar(), -1);  // the refused renames left status 2; the file is written all the same
  ZafStorage leida(L"mover", ZAF_FILE_READ);
  ZafStorageSearch b;
  ASSERT_EQ(leida.BuscarPrimero(b, L"C~k2"), 0);
  EXPECT_EQ(b.stringID, L"id");
  EXPECT_EQ(b.numberID, 9);
  EXPECT_EQ(LeerEnteroDe(leida, L"~C~k2"), 3);
}

TEST(ZafStorageTest, SearchesWalkADirectoryWithWildcardsAndIds) {
  DirectorioTemporal dir;
  ZafStorage s(L"buscar", ZAF_FILE_CREATE);
  s.CrearDirectorio(L"D", L"sid", 7);
  EscribirEnteroEn(s, L"ab", 1);
  s.AbrirObjeto(L"ac", ZAF_FILE_CREATE, L"sid", 3);
  EscribirEnteroEn(s, L"b", 2);
  // A null string ID and a number ID of 0 filter nothing. D (number 7) and ac (number 3) both
  // match with 0, but only ac matches with 3.
  const auto nombres = [&](std::wstring_view patron, ZafStorage::Id id, std::uint16_t numero) {
    std::wstring lista;
    ZafStorageSearch b;
    for (int r = s.BuscarPrimero(b, patron, id, numero); r == 0; r = s.BuscarSiguiente(b))
      lista += b.nombre + L",";
    return lista;
  };
  EXPECT_EQ(nombres(L"*", std::nullopt, 0), L"D,ab,ac,b,");
  EXPECT_EQ(nombres(L"a?", std::nullopt, 0), L"ab,ac,");
  EXPECT_EQ(nombres(L"~*", L"sid", 0), L"D,ac,");
  EXPECT_EQ(nombres(L"*", std::nullopt, 3), L"ac,");
  ZafStorageSearch b;
  ASSERT_EQ(s.BuscarPrimero(b, L"b"), 0);
  // A single integer makes an object 4 bytes long.
  EXPECT_EQ(b.longitud, 4);
  // A search below a missing directory fails and leaves a read error as the storage's status.
  EXPECT_EQ(s.BuscarPrimero(b, L"falta~*"), -1);
  EXPECT_EQ(s.Estado(), ZAF_ERROR_READ);
}

TEST(ZafStorageTest, UnsavedObjectsAreSeenInsideButNotOnDiskAndScratchFilesGo) {
  DirectorioTemporal dir;
  EscribirFichero("p.znc", AlmacenPequeno());
  {
    ZafStorage s(L"p.znc", ZAF_FILE_READWRITE);
    ASSERT_EQ(s.Estado(), ZAF_ERROR_NONE);
    // Opening read-write creates the scratch file ZTMP0.$$$ at once.
    EXPECT_EQ(FicherosQueEmpiezan("ZTMP"), std::vector<std::string>{"ZTMP0.$$$"});
    EscribirEnteroEn(s, L"A~x", 99);
    EscribirEnteroEn(s, L"A~nuevo", 5);
    EXPECT_EQ(LeerEnteroDe(s, L"A~x"), 99);
    EXPECT_EQ(LeerEnteroDe(s, L"A~nuevo"), 5);
    ZafStorage otra(L"p.znc", ZAF_FILE_READ);
    // A second storage on the same file sees only what is on disk, where x is still 7 and nuevo
    // does not exist.
    EXPECT_EQ(LeerEnteroDe(otra, L"A~x"), 7);
    EXPECT_EQ(otra.AbrirObjeto(L"A~nuevo", ZAF_FILE_READ), nullptr);
  }
  // Closing without saving removes the scratch file and leaves the storage file as it was.
  EXPECT_TRUE(FicherosQueEmpiezan("ZTMP").empty());
  EXPECT_EQ(LeerFichero("p.znc"), AlmacenPequeno());
}

TEST(ZafStorageTest, ScratchFilesNeverTakeAnExistingName) {
  DirectorioTemporal dir;
  EscribirFichero("ZTMP0.$$$", {'m', 'i', 'o'});
  EscribirFichero("ZTMP1.$$$", {'t', 'u', 'y', 'o'});
  {
    ZafStorage s(L"t", ZAF_FILE_CREATE);
    EscribirEnteroEn(s, L"k", 1);
    EXPECT_EQ(s.Guardar(), 0);
    // ZTMP0 and ZTMP1 are taken, so the storage creates a third scratch name rather than writing
    // over either.
    EXPECT_EQ(FicherosQueEmpiezan("ZTMP").size(), 3u);
  }
  EXPECT_EQ(LeerFichero("ZTMP0.$$$"), (Bytes{'m', 'i', 'o'}));
  EXPECT_EQ(LeerFichero("ZTMP1.$$$"), (Bytes{'t', 'u', 'y', 'o'}));
  // Only the two pre-existing files remain, with their bytes untouched.
  EXPECT_EQ(FicherosQueEmpiezan("ZTMP").size(), 2u);
}

TEST(ZafStorageTest, SavingAgainKeepsObjectsAndBackups) {
  DirectorioTemporal dir;
  ZafStorage s(L"copias.cfg", ZAF_FILE_CREATE);
  EscribirEnteroEn(s, L"k", 1);
  ASSERT_EQ(s.Guardar(2), 0);
  const Bytes primero = LeerFichero("copias.cfg");
  EscribirEnteroEn(s, L"k", 2);
  ASSERT_EQ(s.Guardar(2), 0);
  const Bytes segundo = LeerFichero("copias.cfg");
  EscribirEnteroEn(s, L"j", 3);
  ASSERT_EQ(s.Guardar(2), 0);
  // With two backups, .bk1 holds the most recent previous save and .bk2 the one before it.
  EXPECT_EQ(LeerFichero("copias.bk1"), segundo);
  EXPECT_EQ(LeerFichero("copias.bk2"), primero);
  // The objects stay readable in the storage after each save.
  EXPECT_EQ(LeerEnteroDe(s, L"k"), 2);
  EXPECT_EQ(LeerEnteroDe(s, L"j"), 3);
  ZafStorage leida(L"copias.cfg", ZAF_FILE_READ);
  EXPECT_EQ(LeerEnteroDe(leida, L"k"), 2);
}

TEST(ZafStorageTest, SavesKeepThePermissionsAndSymbolicLinks) {
  DirectorioTemporal dir;
  const fs::perms propias = fs::perms::owner_read | fs::perms::owner_write;
  {
    ZafStorage s(L"secreto.cfg", ZAF_FILE_CREATE);
    EscribirEnteroEn(s, L"k", 1);
    ASSERT_EQ(s.Guardar(), 0);
    fs::permissions("secreto.cfg", propias);
    EscribirEnteroEn(s, L"k", 2);
    ASSERT_EQ(s.Guardar(1), 0);
  }
  EXPECT_EQ(fs::status("secreto.cfg").permissions() & fs::perms::all, propias);
  // The backup gets the same restricted permissions as the file.
  EXPECT_EQ(fs::status("secreto.bk1").permissions() & fs::perms::all, propias);
  {
    ZafStorage leida(L"secreto.cfg", ZAF_FILE_READ);
    EXPECT_EQ(LeerEnteroDe(leida, L"k"), 2);
  }

  // Saved through a link into another folder: the link stays, its target and the backup beside
  // the target take the contents, and no scratch or new file is left anywhere.
  fs::create_directory("datos");
  fs::copy_file("secreto.bk1", "datos/real.cfg");
  fs::permissions("datos/real.cfg", propias);
  fs::create_symlink("datos/real.cfg", "enlace.cfg");
  {
    ZafStorage s(L"enlace.cfg", ZAF_FILE_READWRITE);
    ASSERT_EQ(s.Estado(), ZAF_ERROR_NONE);
    EXPECT_EQ(LeerEnteroDe(s, L"k"), 1);
    EscribirEnteroEn(s, L"k", 3);
    ASSERT_EQ(s.Guardar(1), 0);
    EXPECT_EQ(LeerEnteroDe(s, L"k"), 3);
  }
  EXPECT_TRUE(fs::is_symlink("enlace.cfg"));
  EXPECT_EQ(fs::status("datos/real.cfg").permissions() & fs::perms::all, propias);
  {
    ZafStorage leida(L"datos/real.cfg", ZAF_FILE_READ);
    EXPECT_EQ(LeerEnteroDe(leida, L"k"), 3);
    ZafStorage copia(L"datos/real.bk1", ZAF_FILE_READ);
    EXPECT_EQ(LeerEnteroDe(copia, L"k"), 1);
  }
  EXPECT_FALSE(fs::exists("enlace.bk1"));
  EXPECT_TRUE(FicherosQueEmpiezan("ZTMP").empty());
  // The folder holds exactly real.cfg and its backup real.bk1.
  EXPECT_EQ(std::distance(fs::directory_iterator("datos"), fs::directory_iterator()), 2);
}

// A number of backups outside 0..9 never stops the save: it is held to that range.
TEST(ZafStorageTest, BackupCountsAreHeldToNine) {
  DirectorioTemporal dir;
  ZafStorage s(L"n.cfg", ZAF_FILE_CREATE);
  EscribirEnteroEn(s, L"k", 1);
  // -5 is held to 0, so no backup is made.
  ASSERT_EQ(s.Guardar(-5), 0);
  EXPECT_TRUE(FicherosQueEmpiezan("n.bk").empty());
  for (int i = 0; i < 11; ++i) ASSERT_EQ(s.Guardar(2147483647), 0);
  // The first save made none. Eleven more saves, each held to 9 backups, leave .bk1 through .bk9,
  // which is nine files.
  EXPECT_EQ(FicherosQueEmpiezan("n.bk").size(), 9u);
  EXPECT_EQ(LeerEnteroDe(s, L"k"), 1);
}

// An object handed to a storage that did not open it is left alone; its own storage closes it.
TEST(ZafStorageTest, ClosingAnObjectOfAnotherStorageChangesNothing) {
  DirectorioTemporal dir;
  ZafStorage a(L"a", ZAF_FILE_CREATE);
  ZafStorage b(L"b", ZAF_FILE_CREATE);
  ZafStorageFile* o = a.AbrirObjeto(L"k", ZAF_FILE_CREATE);
  o->EscribirEntero(7);
  b.CerrarObjeto(o);
  // A null object is accepted without a status change.
  b.CerrarObjeto(nullptr);
  EXPECT_EQ(b.Estado(), ZAF_ERROR_NONE);
  a.CerrarObjeto(o);
  EXPECT_EQ(LeerEnteroDe(a, L"k"), 7);
}

TEST(ZafStorageTest, CreatingAnExistingObjectReplacesIt) {
  DirectorioTemporal dir;
  ZafStorage s(L"r", ZAF_FILE_CREATE);
  ZafStorageFile* o = s.AbrirObjeto(L"k", ZAF_FILE_CREATE);
  o->EscribirTexto(L"largo");
  s.CerrarObjeto(o);
  // The 4-byte integer overwrites the start of the text. The object keeps the 7 bytes the
  // five-character text took.
  EscribirEnteroEn(s, L"k", 1);  // opens the existing one: the rest of the text stays
  ZafStorageFile* leido = s.AbrirObjeto(L"k", ZAF_FILE_READ);
  EXPECT_EQ(leido->Longitud(), 7);
  s.CerrarObjeto(leido);
  // CREATE combined with READWRITE empties the existing object.
  o = s.AbrirObjeto(L"k", ZAF_FILE_CREATE | ZAF_FILE_READWRITE);
  EXPECT_EQ(o->Longitud(), 0);
  s.CerrarObjeto(o);
  // "~" names the root, which is no object.
  EXPECT_EQ(s.AbrirObjeto(L"~", ZAF_FILE_CREATE), nullptr);
  s.CrearDirectorio(L"D");
  EXPECT_EQ(s.AbrirObjeto(L"D", ZAF_FILE_OPENCREATE), nullptr);  // a directory is no object
}

TEST(ZafStorageTest, ReadOnlyStoragesAndForeignFilesAreNeverWritten) {
  DirectorioTemporal dir;
  EscribirFichero("p.znc", AlmacenPequeno());
  {
    ZafStorage s(L"p.znc", ZAF_FILE_READ);
    // A read-only storage answers a save with 10 and keeps its status NONE.
    EXPECT_EQ(s.Guardar(), 10);
    EXPECT_EQ(s.Estado(), ZAF_ERROR_NONE);
    ZafStorageFile* o = s.AbrirObjeto(L"A~x", ZAF_FILE_READWRITE);
    // Writing to an object of a read-only storage returns 0 and sets a write error on the object.
    EXPECT_EQ(o->EscribirEntero(1), 0);
    EXPECT_EQ(o->Estado(), ZAF_ERROR_WRITE);
    ZafStorageFile* nuevo = s.AbrirObjeto(L"A~z", ZAF_FILE_OPENCREATE);
    ASSERT_NE(nuevo, nullptr);
    // The object handle still comes back, but it and the storage both carry a not-found status,
    // and no scratch file is made.
    EXPECT_EQ(nuevo->Estado(), ZAF_ERROR_NOT_FOUND);
    EXPECT_EQ(s.Estado(), ZAF_ERROR_NOT_FOUND);
    EXPECT_TRUE(FicherosQueEmpiezan("ZTMP").empty());
  }
  const Bytes ajeno = {'P', 'K', 3, 4, 'n', 'o', ' ', 'e', 's'};
  EscribirFichero("ajeno.znc", ajeno);
  {
    ZafStorage s(L"ajeno.znc", ZAF_FILE_READWRITE);
    EXPECT_EQ(s.Estado(), ZAF_ERROR_FORMAT);
    EXPECT_EQ(s.Guardar(), 10);
  }
  EXPECT_EQ(LeerFichero("ajeno.znc"), ajeno);
  EXPECT_EQ(LeerFichero("p.znc"), AlmacenPequeno());
}

TEST(ZafStorageTest, ObjectsOfRemovedEntriesCloseHarmlessly) {
  DirectorioTemporal dir;
  ZafStorage s(L"q", ZAF_FILE_CREATE);
  s.CrearDirectorio(L"D");
  EscribirEnteroEn(s, L"D~k", 1);
  ZafStorageFile* o = s.AbrirObjeto(L"D~k", ZAF_FILE_READWRITE);
  ASSERT_EQ(s.BorrarDirectorio(L"D", true), 0);
  // Removing its directory detaches the open object: Entrada becomes null, and the write below
  // goes nowhere.
  EXPECT_EQ(o->Entrada(), nullptr);
  o->EscribirEntero(2);
  s.CerrarObjeto(o);
  EXPECT_EQ(s.Guardar(), 0);
  // Nothing of D or k reaches disk, so the save equals the empty fixture.
  EXPECT_EQ(LeerFichero("q.znc"), AlmacenVacio());
}

TEST(ZafStorageTest, SaveAsWritesACopyAndGoesOnThere) {
  DirectorioTemporal dir;
  EscribirFichero("p.znc", AlmacenPequeno());
  ZafStorage s(L"p.znc", ZAF_FILE_READ);
  // Although the storage was opened read-only, saving under a new name succeeds, and afterwards
  // Guardar writes to copia.znc. p.znc stays as the fixture.
  EXPECT_EQ(s.GuardarComo(L"copia"), 0);
  EXPECT_EQ(s.Nombre(), L"copia.znc");
  EXPECT_EQ(LeerFichero("copia.znc"), AlmacenPequeno());
  EscribirEnteroEn(s, L"A~x", 8);
  EXPECT_EQ(s.Guardar(), 0);
  EXPECT_EQ(LeerFichero("p.znc"), AlmacenPequeno());
  EXPECT_EQ(LeerEnteroDe(s, L"A~x"), 8);
}

}  // namespace
