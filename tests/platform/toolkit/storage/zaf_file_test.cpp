// Value encodings of storage objects, checked byte for byte on an object's buffer.
#include "platform/toolkit/storage/zaf_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/toolkit/storage/zaf_storage.h"
#include "tests/platform/toolkit/storage/bytes_almacen.h"
#include "tests/support/directorio_temporal.h"

namespace {

// dir_ is declared before almacen_, so the temporary folder exists when the storage file is
// created. Nuevo opens a new object named "x" in that storage.
class ZafFileTest : public ::testing::Test {
 protected:
  ZafStorageFile* Nuevo() { return almacen_.AbrirObjeto(L"x", ZAF_FILE_CREATE); }
  // Copies the object's buffer up to its length, to compare byte for byte.
  static Bytes Contenido(const ZafStorageFile* o) { return Bytes(o->Datos(), o->Datos() + o->Longitud()); }

  DirectorioTemporal dir_;
  ZafStorage almacen_{L"valores.znc", ZAF_FILE_CREATE};
};

TEST_F(ZafFileTest, NumbersAreLittleEndianAndDoublesHighWordFirst) {
  struct Caso {
    const char* nombre;
    std::function<int(ZafFile&)> escribir;
    Bytes esperado;
  };
  // The write must return the byte count. A text starts with a 16-bit count; the top bit 0x8000
  // marks the wide form. "añ" fits one byte per character: 2,0,'a',0xF1. "€" (U+20AC) needs the
  // wide form: count 1|0x8000 gives 1,0x80, then 0xAC,0x20. -0.0 is written as all zero bytes.
  const Caso casos[] = {
      {"int 1", [](ZafFile& f) { return f.EscribirEntero(1); }, {1, 0, 0, 0}},
      {"int -2", [](ZafFile& f) { return f.EscribirEntero(-2); }, {0xFE, 0xFF, 0xFF, 0xFF}},
      {"short", [](ZafFile& f) { return f.EscribirCorto(0x05AF); }, {0xAF, 0x05}},
      {"byte", [](ZafFile& f) { return f.EscribirByte(0x1A); }, {0x1A}},
      // -3.0 is 0xC008000000000000: the high word 0xC0080000, then the low word 0.
      {"-3.0", [](ZafFile& f) { return f.EscribirReal(-3.0); }, {0, 0, 0x08, 0xC0, 0, 0, 0, 0}},
      {"0.0", [](ZafFile& f) { return f.EscribirReal(0.0); }, {0, 0, 0, 0, 0, 0, 0, 0}},
      {"-0.0", [](ZafFile& f) { return f.EscribirReal(-0.0); }, {0, 0, 0, 0, 0, 0, 0, 0}},
      // 0.1 is 0x3FB999999999999A.
      {"0.1",
       [](ZafFile& f) { return f.EscribirReal(0.1); },
       {0x99, 0x99, 0xB9, 0x3F, 0x9A, 0x99, 0x99, 0x99}},
      {"text", [](ZafFile& f) { return f.EscribirTexto(L"a\u00F1"); }, {2, 0, 'a', 0xF1}},
      {"wide text", [](ZafFile& f) { return f.EscribirTexto(L"\u20AC"); }, {1, 0x80, 0xAC, 0x20}},
      {"empty text", [](ZafFile& f) { return f.EscribirTexto(L""); }, {0, 0}},
  };
  for (const Caso& c : casos) {
    ZafStorageFile* o = Nuevo();
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(c.escribir(*o), static_cast<int>(c.esperado.size())) << c.nombre;
    EXPECT_EQ(Contenido(o), c.esperado) << c.nombre;
    almacen_.CerrarObjeto(o);
  }
}

TEST_F(ZafFileTest, DoublesReadBackExactlyAndZeroLosesItsSign) {
  // The range covers large and small magnitudes and the subnormal 4.9e-324. Each value must read
  // back equal to what was written.
  for (double v : {-3.0, 0.1, 1e300, -2.5e-300, 4.9e-324, 123456.789}) {
    ZafStorageFile* o = Nuevo();
    o->EscribirReal(v);
    o->Posicionar(0, ZAF_SEEK_START);
    double leido = 0;
    EXPECT_EQ(o->LeerReal(leido), 8);
    EXPECT_EQ(leido, v);
    almacen_.CerrarObjeto(o);
  }
  ZafStorageFile* o = Nuevo();
  o->EscribirReal(-0.0);
  o->Posicionar(0, ZAF_SEEK_START);
  double leido = 1;
  o->LeerReal(leido);
  EXPECT_EQ(leido, 0.0);
  // The sign of -0.0 is lost, since it was written as all zeros.
  EXPECT_FALSE(std::signbit(leido));
}

TEST_F(ZafFileTest, TextsTakeTheOneByteFormUnlessACharacterIsAboveFF) {
  const std::wstring estrecho(200, L'\u00E9');
  std::wstring ancho = estrecho;
  ancho[100] = L'\u0100';
  struct Caso {
    std::wstring texto;
    std::size_t bytes;
    std::uint16_t cuenta;
  };
  // 200 copies of é take 2+200 = 202 bytes. The single U+0100 turns the whole text wide: 2+2*200 =
  // 402 bytes, with count 0x8000|200.
  const Caso casos[] = {{estrecho, 202, 200}, {ancho, 402, 0x8000 | 200}};
  for (const Caso& c : casos) {
    ZafStorageFile* o = Nuevo();
    EXPECT_EQ(o->EscribirTexto(c.texto), static_cast<int>(c.bytes));
    ASSERT_EQ(o->Longitud(), static_cast<std::int64_t>(c.bytes));
    // The count is read as a little-endian 16-bit value from the first two bytes.
    EXPECT_EQ(o->Datos()[0] | (o->Datos()[1] << 8), c.cuenta);
    o->Posicionar(0, ZAF_SEEK_START);
    std::wstring leido;
    EXPECT_EQ(o->LeerTexto(leido), static_cast<int>(c.bytes));
    EXPECT_EQ(leido, c.texto);
    almacen_.CerrarObjeto(o);
  }
}

TEST_F(ZafFileTest, CharactersBeyondTheBasicPlaneTravelAsSurrogatePairs) {
  ZafStorageFile* o = Nuevo();
  const std::wstring texto = L"a\U0001F600";
  // U+1F600 becomes the pair D83D DE00. With "a" that makes 3 units, so the count is 3|0x8000
  // (3,0x80) and the text takes 2+3*2 = 8 bytes.
  EXPECT_EQ(o->EscribirTexto(texto), 2 + 3 * 2);
  EXPECT_EQ(Contenido(o), (Bytes{3, 0x80, 'a', 0, 0x3D, 0xD8, 0x00, 0xDE}));
  o->Posicionar(0, ZAF_SEEK_START);
  std::wstring leido;
  o->LeerTexto(leido);
  EXPECT_EQ(leido, texto);
}

TEST_F(ZafFileTest, TooLongTextsAreRefusedWhole) {
  ZafStorageFile* o = Nuevo();
  // One character over ZAF_MAX_TEXT writes nothing, returns 0 and sets ZAF_ERROR_READ. Exactly
  // ZAF_MAX_TEXT is accepted.
  EXPECT_EQ(o->EscribirTexto(std::wstring(ZAF_MAX_TEXT + 1, L'a')), 0);
  EXPECT_EQ(o->Estado(), ZAF_ERROR_READ);
  EXPECT_EQ(o->Longitud(), 0);
  EXPECT_EQ(o->EscribirTexto(std::wstring(ZAF_MAX_TEXT, L'a')), 2 + ZAF_MAX_TEXT);
}

TEST_F(ZafFileTest, ShortReadsAnswerTheBytesTheyGot) {
  ZafStorageFile* o = Nuevo();
  o->EscribirEntero(42);
  o->Posicionar(0, ZAF_SEEK_START);
  double d = 5;
  // Only the 4 bytes of the integer remain, so the read returns 4 and leaves d as it was.
  EXPECT_EQ(o->LeerReal(d), 4);
  EXPECT_EQ(d, 5);

  // A count of 10 with only 3 characters behind it.
  ZafStorageFile* t = Nuevo();
  const Bytes corto = {10, 0, 'a', 'b', 'c'};
  t->EscribirBloque(corto.data(), static_cast<int>(corto.size()));
  t->Posicionar(0, ZAF_SEEK_START);
  std::wstring texto;
  // The 5 bytes consumed are returned, the 3 characters present are kept and the status marks the
  // short read.
  EXPECT_EQ(t->LeerTexto(texto), 5);
  EXPECT_EQ(texto, L"abc");
  EXPECT_EQ(t->Estado(), ZAF_ERROR_READ);
}

TEST_F(ZafFileTest, TextIntoABufferChecksItsCapacity) {
  ZafStorageFile* o = Nuevo();
  o->EscribirTexto(L"hola");
  o->Posicionar(0, ZAF_SEEK_START);
  wchar_t buffer[8] = {L'z', L'z', L'z', L'z', L'z', 0};
  // "hola" needs room for its terminator, so a capacity of 4 fails with -1, leaves the position at
  // 0 and the buffer untouched. A capacity of 5 succeeds and returns the 6 bytes read: 2 for the
  // count and 4 for the characters.
  EXPECT_EQ(o->LeerTextoEn(buffer, 4), -1);
  EXPECT_EQ(o->Estado(), ZAF_ERROR_READ);
  EXPECT_EQ(o->Posicion(), 0);
  EXPECT_STREQ(buffer, L"zzzzz");
  EXPECT_EQ(o->LeerTextoEn(buffer, 5), 6);
  EXPECT_STREQ(buffer, L"hola");
}

TEST_F(ZafFileTest, WritingInsideAnObjectKeepsTheRestAndSeeksStayInside) {
  ZafStorageFile* o = Nuevo();
  o->EscribirTexto(L"abcdef");
  o->Posicionar(0, ZAF_SEEK_START);
  o->EscribirEntero(0x00636104);  // 04 61 63 00
  // "abcdef" was 6,0,'a'..'f'. The integer overwrites only the first four bytes and the length
  // stays 8.
  EXPECT_EQ(Contenido(o), (Bytes{4, 'a', 'c', 0, 'c', 'd', 'e', 'f'}));
  // Seeking past the end is refused with -1 and ZAF_ERROR_SEEK. A seek inside returns 0; here -2
  // from the end of 8 lands on 6.
  EXPECT_EQ(o->Posicionar(1, ZAF_SEEK_END), -1);
  EXPECT_EQ(o->Estado(), ZAF_ERROR_SEEK);
  EXPECT_EQ(o->Posicionar(-2, ZAF_SEEK_END), 0);
  EXPECT_EQ(o->Posicion(), 6);
}

}  // namespace
