// Damaged and hostile storage files: each opens with a failing status and an empty tree, or as a
// valid tree whose every object reads within bounds; never a crash or an unbounded allocation.
#include <gtest/gtest.h>

#include <random>

#include "platform/toolkit/storage/zaf_storage.h"
#include "tests/platform/toolkit/storage/bytes_almacen.h"
#include "tests/support/directorio_temporal.h"

namespace {

// Opens every object and reads its bytes, walks every directory, and for a writable storage
// saves it under another name and opens that again.
void Recorrer(ZafStorage& s, const ZafDirectoryElement& directorio, const std::wstring& ruta, int nivel) {
  // The fatal assertion stops the walk once an opened tree nests deeper than the storage's own
  // depth limit. It only returns from this helper, which is why the fuzz loops check
  // HasFatalFailure after each file.
  ASSERT_LE(nivel, ZafStorage::kProfundidadMaxima);
  for (const auto& h : directorio.hijos) {
    const std::wstring hijo = ruta + L"~" + h->nombre;
    if (hijo.size() > 255) continue;
    // AbrirObjeto gives null for directories and for entries it will not open, so only objects are
    // read here.
    if (ZafStorageFile* o = s.AbrirObjeto(hijo, ZAF_FILE_READ)) {
      // The buffer is sized from the object's stated length. A file that claims an impossible
      // length must already have failed to open, so this allocation stays bounded.
      std::vector<std::uint8_t> bytes(static_cast<std::size_t>(o->Longitud()));
      // Reading exactly the stated length proves that the data the directory points at lies inside
      // the file.
      EXPECT_EQ(o->LeerBloque(bytes.data(), static_cast<int>(bytes.size())), static_cast<int>(bytes.size()));
      std::wstring texto;
      // Rewinding makes LeerTexto parse arbitrary bytes from the start of the object, and that
      // parse must also stay within the object.
      o->Posicionar(0, ZAF_SEEK_START);
      o->LeerTexto(texto);
      s.CerrarObjeto(o);
    }
    // Every child is walked one level deeper, objects included, so an over-deep tree trips the
    // assertion above.
    Recorrer(s, *h, hijo, nivel + 1);
  }
}

// Each damaged file is opened twice, read-only and then read-write. Whatever the read-write
// storage accepts must also save under another name as a file that reopens without error.
void Ejercitar(const Bytes& contenido) {
  EscribirFichero("h.znc", contenido);
  for (int banderas : {ZAF_FILE_READ, ZAF_FILE_READWRITE}) {
    ZafStorage s(L"h.znc", banderas);
    if (s.Estado() != ZAF_ERROR_NONE) {
      EXPECT_TRUE(s.Raiz().hijos.empty());
      // A storage that failed to open answers a save with 10, the same value that read-only and
      // foreign storages return in the other tests.
      EXPECT_EQ(s.Guardar(), 10);
      continue;
    }
    Recorrer(s, s.Raiz(), L"", 0);
    if (banderas == ZAF_FILE_READWRITE) {
      s.GuardarComo(L"copia.znc");
      ZafStorage copia(L"copia.znc", ZAF_FILE_READ);
      EXPECT_EQ(copia.Estado(), ZAF_ERROR_NONE);
    }
  }
}

// The small fixture with one named change.
Bytes Con(std::size_t posicion, const Bytes& nuevos) {
  Bytes b = AlmacenPequeno();
  // Con overwrites bytes in place and never grows the fixture, so posicion plus the length of
  // nuevos must stay within it.
  std::copy(nuevos.begin(), nuevos.end(), b.begin() + static_cast<std::ptrdiff_t>(posicion));
  return b;
}

// Offsets inside the small fixture.
constexpr std::size_t kDirectorio = 68;
constexpr std::size_t kRaiz = 82;                    // the root's record
// 82 + 17 + 17 = 116.
constexpr std::size_t kRegistroX = kRaiz + 17 + 17;  // after the fields of the root and of A
// 116 + 3 + 3 + 2 = 124.
constexpr std::size_t kDesplazamientoX = kRegistroX + 3 + 3 + 2;
// 124 + 4 = 128.
constexpr std::size_t kLongitudX = kDesplazamientoX + 4;

TEST(ZafStorageHostileTest, DamagedDirectoriesFailWithAnEmptyTree) {
  DirectorioTemporal dir;
  // These guards tie the offsets to the fixture's layout. If the layout moves, the test stops here
  // instead of patching the wrong bytes.
  ASSERT_EQ(AlmacenPequeno()[kRegistroX + 2], 'x');
  ASSERT_EQ(AlmacenPequeno()[kDesplazamientoX], 72);
  struct Caso {
    const char* nombre;
    Bytes contenido;
    int estado;
  };
  // Four hundred directory records, each nesting inside the one before, are closed by 401 end
  // markers. This nests past the limit while staying well-formed otherwise.
  Bytes profundo = Cabecera(72);
  for (int i = 0; i < 400; ++i) Anadir(profundo, Registro("d", "", 0, -1, 0, 1));
  for (int i = 0; i < 401; ++i) Anadir(profundo, kFin);
  // A single record named "~" is given children, but its list never gets an end marker because the
  // file simply ends.
  Bytes sinFin = Cabecera(72);
  Anadir(sinFin, Registro("~", "", 0, -1, 0, 1));
  // Offsets that land outside the file (5000, -1, exactly at its size, or inside the header at 10)
  // fail with a seek error. Offset 72 points into the object data, which then reads as a broken
  // directory and fails with a read error.
  const Caso casos[] = {
      {"directory offset past the end", Con(kDirectorio, Entero(5000)), ZAF_ERROR_SEEK},
      {"directory offset inside the header", Con(kDirectorio, Entero(10)), ZAF_ERROR_SEEK},
      {"negative directory offset", Con(kDirectorio, Entero(-1)), ZAF_ERROR_SEEK},
      {"directory offset at the end",
       Con(kDirectorio, Entero(static_cast<std::int32_t>(AlmacenPequeno().size()))), ZAF_ERROR_SEEK},
      {"directory offset into the data", Con(kDirectorio, Entero(72)), ZAF_ERROR_READ},
      {"absurd name count", Con(kRegistroX, Corto(0x7FFF)), ZAF_ERROR_READ},
      {"absurd wide name count", Con(kRegistroX, Corto(0xFFFF)), ZAF_ERROR_READ},
      {"data past the end", Con(kLongitudX, Entero(0x7FFFFFF0)), ZAF_ERROR_READ},
      {"negative data length", Con(kLongitudX, Entero(-4)), ZAF_ERROR_READ},
      {"negative data offset", Con(kDesplazamientoX, Entero(-8)), ZAF_ERROR_READ},
      {"empty root name", Con(kRaiz, Corto(0)), ZAF_ERROR_READ},
      {"nesting deeper than the limit", profundo, ZAF_ERROR_READ},
      {"children never ended", sinFin, ZAF_ERROR_READ},
  };
  // Every case opens read-only. No partial tree may survive a failed open, so the root's children
  // must be empty.
  for (const Caso& c : casos) {
    EscribirFichero("h.znc", c.contenido);
    ZafStorage s(L"h.znc", ZAF_FILE_READ);
    EXPECT_EQ(s.Estado(), c.estado) << c.nombre;
    EXPECT_TRUE(s.Raiz().hijos.empty()) << c.nombre;
  }
}

TEST(ZafStorageHostileTest, TruncatedFilesNeverOpenAsStorages) {
  DirectorioTemporal dir;
  const Bytes entero = AlmacenPequeno();
  // Every prefix is tried, from the empty file up to one byte short of the whole. A file missing
  // even its last byte must not open.
  for (std::size_t n = 0; n < entero.size(); ++n) {
    EscribirFichero("h.znc", Bytes(entero.begin(), entero.begin() + static_cast<std::ptrdiff_t>(n)));
    ZafStorage s(L"h.znc", ZAF_FILE_READ);
    EXPECT_NE(s.Estado(), ZAF_ERROR_NONE) << n << " bytes";
    EXPECT_TRUE(s.Raiz().hijos.empty());
  }
}

// A richer file than the small fixture: nested directories, IDs, wide texts and doubles.
Bytes FicheroVariado() {
  {
    // Each object gets its own path as string ID and 1 as number ID. It holds two wide texts, a
    // double and an integer, so the fuzzing reaches every kind of field.
    ZafStorage s(L"variado.znc", ZAF_FILE_CREATE);
    s.CrearDirectorio(L"A", L"sa", 3);
    s.CrearDirectorio(L"A~B");
    s.CrearDirectorio(L"C");
    const wchar_t* rutas[] = {L"A~t", L"A~B~d", L"C~w", L"k"};
    for (const wchar_t* r : rutas) {
      ZafStorageFile* o = s.AbrirObjeto(r, ZAF_FILE_CREATE, r, 1);
      o->EscribirTexto(L"\u00F1and\u00FA");
      o->EscribirReal(-3.25);
      o->EscribirTexto(L"\u20AC\u4E2D");
      o->EscribirEntero(-7);
      s.CerrarObjeto(o);
    }
    // The storage is saved and closed at the end of this scope, before its bytes are read back.
    s.Guardar();
  }
  return LeerFichero("variado.znc");
}

TEST(ZafStorageHostileTest, FuzzedFilesOpenCleanlyOrFail) {
  DirectorioTemporal dir;
  const Bytes base = FicheroVariado();
  // Below 200 bytes the fixture would cover too few fields to be worth fuzzing.
  ASSERT_GT(base.size(), 200u);
  // Every single bit flipped in turn, then many files with several random changes and cuts.
  for (std::size_t i = 0; i < base.size(); ++i) {
    for (int bit = 0; bit < 8; ++bit) {
      Bytes b = base;
      // This gives base.size() × 8 files, each of which Ejercitar opens twice.
      b[i] ^= static_cast<unsigned char>(1 << bit);
      Ejercitar(b);
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
  // The fixed seed makes every random round repeat identically from run to run.
  std::mt19937 azar(20261212);
  for (int ronda = 0; ronda < 1500; ++ronda) {
    Bytes b = base;
    // Each round makes 1 to 6 changes. One in three sets a random byte, and the rest set 0xFF to
    // push counts and offsets to extremes.
    const int cambios = 1 + static_cast<int>(azar() % 6);
    for (int k = 0; k < cambios; ++k) {
      const std::size_t i = azar() % b.size();
      b[i] = (azar() % 3 == 0) ? static_cast<unsigned char>(azar()) : static_cast<unsigned char>(0xFF);
    }
    // One round in four also cuts the file to a random length below its size, which may be zero.
    if (azar() % 4 == 0) b.resize(azar() % b.size());
    Ejercitar(b);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

}  // namespace
