// An object's stored bytes and key rows written straight from its members, and stored bytes read
// straight into them, against the neutral way through Value and Record: byte for byte, row for row,
// refusal for refusal, over every kind of member.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "platform/objectdb/engine.h"
#include "platform/objectdb/objectdb.h"
#include "platform/objectdb/record.h"
#include "platform/objectdb/record_keys.h"
#include "platform/objectdb/record_load.h"
#include "platform/objectdb/record_members.h"
#include "tests/platform/objectdb/fixture.h"

namespace {

enum class Tono : int8_t { kClaro = 1, kOscuro = 2 };

struct Cantidad {
  double valor_ = 0;
  int16_t decimales_ = 2;
  static constexpr auto PtFields() { return std::make_tuple(&Cantidad::valor_, &Cantidad::decimales_); }
};

// A type whose codec gives only the neutral value: stored as its name.
struct Rumbo {
  int grados = 0;
};

}  // namespace

namespace pt {
template <>
struct Codec<Rumbo> {
  static Value Get(const Rumbo& r) { return Value(r.grados == 90 ? "este" : "norte"); }
  static void Set(Rumbo& r, const Value& v, PtBase*) { r.grados = v.AsText() == "este" ? 90 : 0; }
  static bool Fits(const Value& v) { return v.kind == Value::Kind::Text; }
};
}  // namespace pt

namespace {

class Surtido;
#define PT_MEMBERS_Surtido(X)                      \
  X(kPequeno, pequeno_, 1)                         \
  X(kSinSigno, sin_signo_, 2)                      \
  X(kEntero, entero_, 7, .Key())                   \
  X(kLargo, largo_, 7)                             \
  X(kEnorme, enorme_, 7)                           \
  X(kTono, tono_, 1)                               \
  X(kMarca, marca_, 1)                             \
  X(kRealCorto, real_corto_, 3, .Key())            \
  X(kReal, real_, 3)                               \
  X(kTexto, texto_, 11, .Index("textoSurtidoIX_")) \
  X(kAncho, ancho_, 11, .Key())                    \
  X(kFecha, fecha_, 12)                            \
  X(kHora, hora_, 13)                              \
  X(kMomento, momento_, 19)                        \
  X(kTabla, tabla_, 2)                             \
  X(kPareja, pareja_, 3)                           \
  X(kCantidad, cantidad_, 0)                       \
  X(kClaves, claves_, 11)                          \
  X(kNumeros, numeros_, 7)                         \
  X(kCantidades, cantidades_, 0)                   \
  X(kRumbo, rumbo_, 11)                            \
  X(kReferencia, referencia_, 0)                   \
  X(kLista, lista_, 0)                             \
  X(kPropias, propias_, 0)

class Surtido : public PtObject {
  PT_CLASS(Surtido)
 public:
  int8_t pequeno_ = 0;
  uint16_t sin_signo_ = 0;
  int32_t entero_ = 0;
  int64_t largo_ = 0;
  uint64_t enorme_ = 0;
  Tono tono_ = Tono::kClaro;
  bool marca_ = false;
  float real_corto_ = 0;
  double real_ = 0;
  PtString texto_;
  PtString ancho_;
  PtDate fecha_;
  PtTime hora_;
  PtDateTime momento_;
  int16_t tabla_[3] = {};
  std::array<float, 2> pareja_ = {};
  Cantidad cantidad_;
  PtStringLSet claves_;
  PtLSetOf<int32_t> numeros_;
  PtCSetOf<Cantidad> cantidades_;
  Rumbo rumbo_;
  PtOnDemandOf<Surtido> referencia_;
  PtOnDemandSetOf<Surtido> lista_;
  PtObjectSetOf<Surtido> propias_;
};

#define PT_MEMBERS_SurtidoDerivado(X) \
  X(kNota, nota_, 11)                 \
  X(kOtra, otra_, 0)

class SurtidoDerivado : public Surtido {
  PT_CLASS(SurtidoDerivado)
 public:
  PtString nota_;
  PtOnDemandOf<Surtido> otra_;
};

// A level whose every member's type knows its default: a level at its defaults is written as the
// bytes its class made once and read without reading them. Its constructor leaves some members off
// their defaults.
#define PT_MEMBERS_Corriente(X)     \
  X(kEnteroC, entero_c_, 7)         \
  X(kMarcaC, marca_c_, 1)           \
  X(kTonoC, tono_c_, 1)             \
  X(kRealCortoC, real_corto_c_, 3)  \
  X(kRealC, real_c_, 3)             \
  X(kTextoC, texto_c_, 11)          \
  X(kClavesC, claves_c_, 11)        \
  X(kNumerosC, numeros_c_, 7)       \
  X(kReferenciaC, referencia_c_, 0) \
  X(kListaC, lista_c_, 0)

class Corriente : public SurtidoDerivado {
  PT_CLASS(Corriente)
 public:
  Corriente() { claves_c_.Append("construida"); }
  // Every member of this level at its default.
  void Predeterminar() {
    entero_c_ = 0;
    real_c_ = 0;
    texto_c_ = PtString();
    claves_c_.Clear();
  }
  int64_t entero_c_ = 5;
  bool marca_c_ = false;
  Tono tono_c_ = Tono{};
  float real_corto_c_ = 0;
  double real_c_ = 0.5;
  PtString texto_c_ = "construida";
  PtStringLSet claves_c_;
  PtLSetOf<int32_t> numeros_c_;
  PtOnDemandOf<Surtido> referencia_c_;
  PtOnDemandSetOf<Surtido> lista_c_;
};

}  // namespace

PT_DEFINE_CLASS(Surtido, PtObject, 9301, 2);
PT_DEFINE_CLASS(SurtidoDerivado, Surtido, 9302, 1);
PT_DEFINE_CLASS(Corriente, SurtidoDerivado, 9303, 3);

namespace {

constexpr uint64_t kA = uint64_t{9301} << 40 | 7;
constexpr uint64_t kB = uint64_t{9301} << 40 | 3;

std::string Neutral(const PtObject& o) { return ptdb::Encode(ptdb::Engine::BuildRecord(o)); }

// What the neutral load makes of stored bytes: Decode, RecordFits, ApplyRecord, stored again.
// Empty when it refuses them.
std::string NeutralReadAndStore(const std::string& bytes, const pt::ClassDef& def) {
  ptdb::Record record;
  if (!ptdb::Decode(bytes, record) || !ptdb::RecordFits(def, record)) return {};
  PtObject* o = def.factory();
  ptdb::ApplyRecord(*o, record, nullptr);
  std::string again = Neutral(*o);
  o->Forget();
  return again;
}

// A layout as the bytes kept for a later load carry it; empty when it is not kept.
std::string Packed(const ptdb::RecordLevels& levels, size_t size) {
  std::string packed;
  levels.Pack(packed, size);
  return packed;
}

// The same through the direct read; empty when it refuses them. A load's walk, which checks the
// bytes as it reads them, refuses and makes the same and finds the check's layout, and the layout
// packed for a later load reads the bytes again to the same object.
std::string DirectReadAndStore(const std::string& bytes, const pt::ClassDef& def) {
  PtObject* walked = nullptr;
  ptdb::RecordLevels walked_levels;
  const int walk = ptdb::CheckAndReadObject(bytes, &def, nullptr, walked, walked_levels);
  PtObject* o = nullptr;
  const int status = ptdb::ReadStoredObject(bytes, &def, nullptr, o);
  EXPECT_EQ(walk, status) << "read as it is checked";
  if (status != pt::kOk) {
    EXPECT_EQ(walked, nullptr);
    return {};
  }
  std::string again = ptdb::EncodeObject(*o);
  EXPECT_EQ(again, Neutral(*o));
  o->Forget();
  if (!walked) return again;
  EXPECT_EQ(ptdb::EncodeObject(*walked), again) << "read as it is checked";
  walked->Forget();
  ptdb::RecordLevels checked;
  EXPECT_TRUE(checked.Check(bytes));
  const std::string packed = Packed(checked, bytes.size());
  EXPECT_EQ(Packed(walked_levels, bytes.size()), packed);
  ptdb::RecordLevels unpacked;
  if (packed.empty() || !unpacked.Unpack(packed)) return again;
  EXPECT_EQ(Packed(unpacked, bytes.size()), packed);
  PtObject* later = nullptr;
  EXPECT_EQ(ptdb::ReadCheckedObject(bytes, unpacked, &def, nullptr, later), pt::kOk);
  if (later) {
    EXPECT_EQ(ptdb::EncodeObject(*later), again) << "read with the packed layout";
    later->Forget();
  }
  return again;
}

struct Relleno {
  const char* name;
  std::function<void(SurtidoDerivado&)> fill;
};

// Every kind of member, each with values at its edges: stored bytes, key rows and what a load makes
// of the bytes are the same the direct way and the neutral way.
TEST(CodecTest, DirectAndNeutralBytesAndKeyRowsAgreeForEveryKindOfMember) {
  const double inf = std::numeric_limits<double>::infinity();
  const Relleno casos[] = {
      {"constructed values", [](SurtidoDerivado&) {}},
      {"integers at their limits",
       [](SurtidoDerivado& s) {
         s.pequeno_ = -128;
         s.sin_signo_ = 65535;
         s.entero_ = std::numeric_limits<int32_t>::min();
         s.largo_ = std::numeric_limits<int64_t>::max();
         s.enorme_ = std::numeric_limits<uint64_t>::max();
         s.tono_ = Tono::kOscuro;
         s.marca_ = true;
       }},
      {"reals",
       [inf](SurtidoDerivado& s) {
         s.real_corto_ = -0.0f;
         s.real_ = 1.0 / 3.0;
         s.pareja_ = {static_cast<float>(inf), 1.5f};
         s.cantidad_ = {std::nan(""), -3};
       }},
      {"narrow and wide texts",
       [](SurtidoDerivado& s) {
         s.texto_ = "A\xF1o \x80";
         s.ancho_ = PtString(L"\u4E2D \u20AC");
         s.nota_ = PtString(std::u16string());  // wide and empty
         s.claves_.Append("uno");
         s.claves_.Append(PtString(L"dos \u00E1"));
         s.claves_.Append("");
       }},
      {"dates and times",
       [](SurtidoDerivado& s) {
         s.fecha_ = PtDate(29, 2, 2024);
         s.hora_ = PtTime(23, 59, 59, 99);
         s.momento_ = PtDateTime(PtDate(31, 12, 1999), PtTime(0, 0, 1, 0));
       }},
      {"arrays, value sets and embedded values",
       [](SurtidoDerivado& s) {
         s.tabla_[0] = -1;
         s.tabla_[2] = 32767;
         for (int32_t n : {5, -5, 0}) s.numeros_.Append(n);
         s.cantidades_.Append({2.5, 1});
         s.cantidades_.Append({-0.25, 4});
         s.rumbo_.grados = 90;
       }},
      {"references and lists of stored objects, repeated and out of order",
       [](SurtidoDerivado& s) {
         s.referencia_.FromValue(pt::Value::RefId(kA), nullptr);
         s.otra_.FromValue(pt::Value::RefId(kB), nullptr);
         s.lista_.FromValue(
             pt::Value::List({pt::Value::RefId(kA), pt::Value::RefId(kB), pt::Value::RefId(kA)}), nullptr);
         s.propias_.FromValue(pt::Value::List({pt::Value::RefId(kB)}), nullptr);
       }},
      {"texts and lists longer than a one-byte length",
       [](SurtidoDerivado& s) {
         s.texto_ = std::string(200, 'x');
         s.nota_ = PtString(std::u16string(130, u'\u00E9'));
         std::vector<pt::Value> refs;
         for (uint64_t k = 300; k > 0; --k) refs.push_back(pt::Value::RefId(uint64_t{9301} << 40 | k));
         s.lista_.FromValue(pt::Value::List(std::move(refs)), nullptr);
         for (int32_t n = 0; n < 140; ++n) s.numeros_.Append(n * 1000);
       }},
      {"lists still in the bytes a load left, one written loosely",
       [](SurtidoDerivado& s) {
         // References 7 and 3 (this one as a varint of two bytes), a null and a text: the null and
         // the text read as empty entries, and the list is written as its entries give it.
         s.lista_.FromStoredList(std::string_view("\x06\x04\x05\x07\x05\x83\x00\x00\x03\x01x", 11), nullptr);
         s.propias_.FromStoredList(std::string_view("\x06\x01\x05\x07", 4), nullptr);
       }},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.name);
    auto* s = new SurtidoDerivado();
    caso.fill(*s);
    // The direct way first: it leaves lists in their stored bytes as they are.
    const bool unread = s->lista_.Unread();
    const std::string bytes = ptdb::EncodeObject(*s);
    const ptdb::KeyList rows = ptdb::KeysOf(static_cast<const PtObject&>(*s));
    EXPECT_EQ(s->lista_.Unread(), unread);
    const ptdb::Record record = ptdb::Engine::BuildRecord(*s);
    EXPECT_EQ(bytes, ptdb::Encode(record));
    EXPECT_TRUE(ptdb::SameRows(rows, ptdb::KeysOf(record))) << "object against record";
    ptdb::KeyList stored_rows;
    ASSERT_TRUE(ptdb::KeysOfStored(bytes, stored_rows));
    EXPECT_TRUE(ptdb::SameRows(stored_rows, rows)) << "stored bytes against object";
    for (const pt::ClassDef* def : {&Surtido::PtClass(), &SurtidoDerivado::PtClass()}) {
      const std::string neutral = NeutralReadAndStore(bytes, *def);
      EXPECT_FALSE(neutral.empty()) << def->name;
      EXPECT_EQ(DirectReadAndStore(bytes, *def), neutral) << def->name;
    }
    EXPECT_EQ(DirectReadAndStore(bytes, SurtidoDerivado::PtClass()), bytes);
    s->Forget();
  }
}

struct Cambio {
  const char* name;
  std::function<void(Corriente&)> change;
};

// Levels at their defaults and one member away from them, with values whose bytes differ from the
// defaults' though they compare equal or look empty: the stored bytes and what a load makes of them
// (into an object constructed off the defaults) are those of the neutral way.
// A number's stored bytes are its seven-bit groups, least significant first, each byte but the
// last with its top bit set, for every length (the one- and two-byte values, the word-at-a-time
// values of three to eight bytes, an identifier's seven, and the longest); a list of references
// and a string written the same way agree, every value reads back, and a text of any length is
// its length and its bytes, whole.
TEST(CodecTest, NumbersAreStoredAsTheirSevenBitGroupsAtEveryLength) {
  const auto groups = [](uint64_t v) {
    std::string bytes;
    do {
      const auto group = static_cast<char>(v & 0x7F);
      v >>= 7;
      bytes.push_back(static_cast<char>(v ? group | 0x80 : group));
    } while (v);
    return bytes;
  };
  std::vector<uint64_t> values = {0, 1, 0x7F, (uint64_t{41} << 40) | 12345, UINT64_MAX};
  for (int bits = 7; bits < 64; bits += 7)
    for (const uint64_t v : {(uint64_t{1} << bits) - 1, uint64_t{1} << bits, (uint64_t{1} << bits) + 1,
                             (uint64_t{0x5A5A5A5A5A5A5A5A} >> (64 - bits))})
      values.push_back(v);
  for (const uint64_t v : values) {
    SCOPED_TRACE(v);
    std::string room;
    ptdb::StoredOut out(room);
    ptdb::PutRef(out, v);
    ptdb::PutVarint(out, v);
    ptdb::PutReferenceList(out, std::vector<uint64_t>{v, 3, v}, [](uint64_t oid) { return oid; });
    const std::string expected = char(ptdb::kTagRef) + groups(v) + groups(v) + char(ptdb::kTagList) +
                                 groups(3) + char(ptdb::kTagRef) + groups(v) + char(ptdb::kTagRef) +
                                 groups(3) + char(ptdb::kTagRef) + groups(v);
    EXPECT_EQ(out.Written(), expected);
    std::string plain;
    ptdb::PutRef(plain, v);
    ptdb::PutVarint(plain, v);
    EXPECT_EQ(plain, expected.substr(0, plain.size()));
    ptdb::StoredReader r(out.Written());
    uint64_t read = 0;
    EXPECT_TRUE(r.ItemReference(read, 0));
    EXPECT_EQ(read, v);
    EXPECT_TRUE(r.Varint(read));
    EXPECT_EQ(read, v);
  }
  for (const size_t size : {0, 1, 7, 16, 17, 32, 33, 64, 65, 0x7F, 0x80, 0x3FFF, 0x4000, 0x12345}) {
    SCOPED_TRACE(size);
    std::string text;
    for (size_t k = 0; k < size; ++k) text.push_back(static_cast<char>('a' + k % 26));
    std::string room;
    ptdb::StoredOut out(room);
    ptdb::PutText(out, text);
    std::string plain;
    ptdb::PutText(plain, text);
    EXPECT_EQ(out.Written(), char(ptdb::kTagText) + groups(size) + text);
    EXPECT_EQ(plain, out.Written());
  }
}

TEST(CodecTest, ALevelAtItsDefaultsWritesAndReadsAsTheNeutralWay) {
  const Cambio casos[] = {
      {"every member at its default", [](Corriente&) {}},
      {"as constructed", [](Corriente& c) { c.claves_c_.Append("construida"); }},
      {"an integer", [](Corriente& c) { c.entero_c_ = -1; }},
      {"a bool", [](Corriente& c) { c.marca_c_ = true; }},
      {"an enum", [](Corriente& c) { c.tono_c_ = Tono::kOscuro; }},
      {"a negative zero float", [](Corriente& c) { c.real_corto_c_ = -0.0f; }},
      {"a negative zero", [](Corriente& c) { c.real_c_ = -0.0; }},
      {"not a number", [](Corriente& c) { c.real_c_ = std::nan(""); }},
      {"a text", [](Corriente& c) { c.texto_c_ = " "; }},
      {"an empty wide text", [](Corriente& c) { c.texto_c_ = PtString(std::u16string()); }},
      {"an empty text in a list", [](Corriente& c) { c.claves_c_.Append(""); }},
      {"a zero in a list", [](Corriente& c) { c.numeros_c_.Append(0); }},
      {"a reference", [](Corriente& c) { c.referencia_c_.FromValue(pt::Value::RefId(kA), nullptr); }},
      {"a list of references",
       [](Corriente& c) { c.lista_c_.FromValue(pt::Value::List({pt::Value::RefId(kB)}), nullptr); }},
      {"a list of no reference",
       [](Corriente& c) { c.lista_c_.FromValue(pt::Value::List({pt::Value()}), nullptr); }},
      {"a list still in its stored bytes",
       [](Corriente& c) { c.lista_c_.FromStoredList(std::string_view("\x06\x01\x05\x07", 4), nullptr); }},
      {"a member of the level below", [](Corriente& c) { c.nota_ = "N"; }},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.name);
    auto* c = new Corriente();
    c->Predeterminar();
    caso.change(*c);
    const bool unread = c->lista_c_.Unread();
    const std::string bytes = ptdb::EncodeObject(*c);
    EXPECT_EQ(c->lista_c_.Unread(), unread);
    EXPECT_EQ(bytes, Neutral(*c));
    c->Forget();
    for (const pt::ClassDef* def : {&SurtidoDerivado::PtClass(), &Corriente::PtClass()})
      EXPECT_EQ(DirectReadAndStore(bytes, *def), NeutralReadAndStore(bytes, *def)) << def->name;
    EXPECT_EQ(DirectReadAndStore(bytes, Corriente::PtClass()), bytes);
  }
}

// A level loaded at its defaults leaves its lists and references of the base it was loaded from,
// as reading them does.
TEST_F(ObjectDbTest, ALevelLoadedAtItsDefaultsKeepsItsListsOfItsBase) {
  auto* c = new Corriente();
  c->Predeterminar();
  c->Assign(base_);
  ASSERT_EQ(c->Store(), 0);
  c->Forget();
  Reopen();
  PtAllSetOf<Corriente> extent(base_);
  Corriente* loaded = nullptr;
  ASSERT_EQ(extent.Get(loaded, 0), 0);
  EXPECT_EQ(loaded->lista_c_.GetBase(), base_);
  EXPECT_EQ(loaded->claves_c_.GetNum(), 0);
  EXPECT_TRUE(loaded->texto_c_.IsEmpty());
  EXPECT_EQ(loaded->entero_c_, 0);
  loaded->Forget();
}

// A number inside `depth` lists, each inside the next.
pt::Value Anidado(int depth) {
  pt::Value v(1);
  for (int k = 0; k < depth; ++k) v = pt::Value::List(std::vector<pt::Value>{v});
  return v;
}

struct Almacenado {
  const char* name;
  int member;  // of Surtido's level
  pt::Value value;
  bool fits;
};

// Stored values that are not what the member writes: conversions a load makes (a real into an
// integer, a null, a short or long list, a struct with more fields) and values that do not fit.
// The direct read takes and refuses what the neutral one does, and leaves the same members.
TEST(CodecTest, ADirectReadTakesAndRefusesWhatTheNeutralReadDoes) {
  using pt::Value;
  using V = std::vector<Value>;
  const Almacenado casos[] = {
      {"a real into an integer", Surtido::kEntero, Value(-7.9), true},
      {"a real beyond an integer", Surtido::kEntero, Value(3e9), false},
      {"an integer beyond its type", Surtido::kPequeno, Value(300), false},
      {"an enum beyond its type", Surtido::kTono, Value(-129), false},
      {"a negative into an unsigned", Surtido::kSinSigno, Value(-1), false},
      {"any whole number into a bool", Surtido::kMarca, Value(7), true},
      {"a null into an integer", Surtido::kLargo, Value(), true},
      {"a text into an integer", Surtido::kLargo, Value("1"), false},
      {"an integer into a real", Surtido::kReal, Value(12), true},
      {"a real beyond a float", Surtido::kRealCorto, Value(1e300), false},
      {"infinity into a float", Surtido::kRealCorto, Value(-std::numeric_limits<double>::infinity()), true},
      {"a reference into a real", Surtido::kReal, Value::RefId(5), false},
      {"a wide text into a text", Surtido::kTexto, Value(PtString(L"\u00F1")), true},
      {"a null into a text", Surtido::kTexto, Value(), true},
      {"a number into a text", Surtido::kTexto, Value(1), false},
      {"a date beyond 32 bits", Surtido::kFecha, Value(int64_t{1} << 40), false},
      {"a time whose hour overflows", Surtido::kHora, Value(300000000), false},
      {"a date and time", Surtido::kMomento, Value(int64_t{20240229} * 100000000 + 10000000), true},
      {"a date of a date and time beyond 32 bits", Surtido::kMomento, Value(int64_t{1} << 60), false},
      {"a short list into an array", Surtido::kTabla, Value::List(V{Value(4)}), true},
      {"a long list into an array", Surtido::kTabla, Value::List(V{Value(1), Value(2), Value(3), Value(4)}),
       true},
      {"an item beyond the array that does not fit", Surtido::kTabla,
       Value::List(V{Value(1), Value(2), Value(3), Value(70000)}), false},
      {"a struct into an array", Surtido::kPareja, Value::Struct(V{Value(1.0)}), false},
      {"a null into an array", Surtido::kPareja, Value(), true},
      {"a struct with a field more", Surtido::kCantidad,
       Value::Struct(V{Value(1.5), Value(3), Value(PtString(L"x"))}), true},
      {"a struct with a field less", Surtido::kCantidad, Value::Struct(V{Value(1.5)}), true},
      {"a field that does not fit", Surtido::kCantidad, Value::Struct(V{Value(1.5), Value(70000)}), false},
      {"a list into an embedded value", Surtido::kCantidad, Value::List(V{Value(1.5)}), false},
      {"a field more nested as deep as stored values go", Surtido::kCantidad,
       Value::Struct(V{Value(1.5), Value(3), Anidado(15)}), true},
      {"a field more nested deeper than stored values go", Surtido::kCantidad,
       Value::Struct(V{Value(1.5), Value(3), Anidado(16)}), false},
      {"embedded items nested deeper than stored values go", Surtido::kCantidades,
       Value::List(V{Value::Struct(V{Value(2.0), Value(1), Anidado(15)})}), false},
      {"a null into a value set", Surtido::kNumeros, Value(), true},
      {"an item of a value set that does not fit", Surtido::kNumeros, Value::List(V{Value(1), Value(5e9)}),
       false},
      {"a struct into a value set", Surtido::kClaves, Value::Struct(V{Value("a")}), false},
      {"embedded items of a value set", Surtido::kCantidades,
       Value::List(V{Value::Struct(V{Value(2.0), Value(1)}), Value()}), true},
      {"a neutral-only codec's value", Surtido::kRumbo, Value("este"), true},
      {"a neutral-only codec's misfit", Surtido::kRumbo, Value(2), false},
      {"a number into a reference", Surtido::kReferencia, Value(12), true},
      {"a struct of references into a list", Surtido::kLista,
       Value::Struct(V{Value::RefId(kA), Value(1), Value::RefId(kB)}), true},
      {"a reference into a list", Surtido::kPropias, Value::RefId(kA), true},
      {"nested lists into a list", Surtido::kPropias,
       Value::List(V{Value::List(V{Value::RefId(kA)}), Value::RefId(kB)}), true},
  };
  const pt::ClassDef& def = SurtidoDerivado::PtClass();
  auto* plantilla = new SurtidoDerivado();
  const ptdb::Record original = ptdb::Engine::BuildRecord(*plantilla);
  plantilla->Forget();
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.name);
    ptdb::Record record = original;
    ASSERT_EQ(record.levels[1].class_number, Surtido::PtClass().number);
    record.levels[1].members[caso.member] = caso.value;
    const std::string bytes = ptdb::Encode(record);
    const std::string neutral = NeutralReadAndStore(bytes, def);
    EXPECT_EQ(!neutral.empty(), caso.fits);
    EXPECT_EQ(DirectReadAndStore(bytes, def), neutral);
    // Values nested deeper than the format allows make bytes that are no record.
    ptdb::Record decoded;
    const bool whole = ptdb::Decode(bytes, decoded);
    ptdb::KeyList stored_rows;
    ASSERT_EQ(ptdb::KeysOfStored(bytes, stored_rows), whole);
    if (whole) {
      EXPECT_TRUE(ptdb::SameRows(stored_rows, ptdb::KeysOf(record))) << "stored bytes against record";
    }
  }
}

// The same for levels read by their class's own checked read (every member's codec reads checked
// values): each value checked as it is read, with the check's layout, long values included.
TEST(CodecTest, ALevelReadCheckedByItsClassTakesAndRefusesWhatTheNeutralReadDoes) {
  using pt::Value;
  using V = std::vector<Value>;
  ASSERT_NE(SurtidoDerivado::PtClass().level.read_checked, nullptr);
  ASSERT_NE(Corriente::PtClass().level.read_checked, nullptr);
  ASSERT_EQ(Surtido::PtClass().level.read_checked, nullptr) << "a set of structs is checked whole first";
  struct Caso {
    const char* name;
    const pt::ClassDef* def;
    int member;  // of the class's own level
    Value value;
    bool fits;
  };
  const pt::ClassDef* derivado = &SurtidoDerivado::PtClass();
  const pt::ClassDef* corriente = &Corriente::PtClass();
  const Caso casos[] = {
      {"a reference into a text", derivado, SurtidoDerivado::kNota, Value::RefId(5), false},
      {"lists nested too deep into a text", derivado, SurtidoDerivado::kNota, Anidado(17), false},
      {"a struct into a reference", derivado, SurtidoDerivado::kOtra, Value::Struct(V{Value(1), Value(2)}),
       true},
      {"lists as deep as stored values go into a reference", derivado, SurtidoDerivado::kOtra, Anidado(16),
       true},
      {"lists deeper than stored values go into a reference", derivado, SurtidoDerivado::kOtra, Anidado(17),
       false},
      {"a real into an integer", corriente, Corriente::kEnteroC, Value(-7.9), true},
      {"a text into an integer", corriente, Corriente::kEnteroC, Value("1"), false},
      {"an enum beyond its type", corriente, Corriente::kTonoC, Value(-129), false},
      {"a real beyond a float", corriente, Corriente::kRealCortoC, Value(1e300), false},
      {"a number into a text", corriente, Corriente::kTextoC, Value(1), false},
      {"a wide text into a text", corriente, Corriente::kTextoC, Value(PtString(L"\u00F1")), true},
      {"a text long enough to be noted", corriente, Corriente::kTextoC, Value(std::string(100, 'x')), true},
      {"a struct into a value set", corriente, Corriente::kClavesC, Value::Struct(V{Value("a")}), false},
      {"a list inside a value set", corriente, Corriente::kNumerosC, Value::List(V{Value::List(V{Value(1)})}),
       false},
      {"an item of a value set that does not fit", corriente, Corriente::kNumerosC,
       Value::List(V{Value(1), Value(5e9)}), false},
      {"a null into a value set", corriente, Corriente::kNumerosC, Value(), true},
      {"a text into a list of references", corriente, Corriente::kListaC, Value("x"), true},
      {"nested lists into a list of references", corriente, Corriente::kListaC,
       Value::List(V{Value::List(V{Value::RefId(kA)}), Value::RefId(kB)}), true},
      {"a list of references long enough to be noted", corriente, Corriente::kListaC,
       Value::List(V(20, Value::RefId(kA))), true},
      {"an item of a list of references nested deeper than stored values go", corriente, Corriente::kListaC,
       Value::List(V{Anidado(16)}), false},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.name);
    auto* plantilla = caso.def->factory();
    ptdb::Record record = ptdb::Engine::BuildRecord(*plantilla);
    plantilla->Forget();
    ASSERT_EQ(record.levels[0].class_number, caso.def->number);
    record.levels[0].members[caso.member] = caso.value;
    const std::string bytes = ptdb::Encode(record);
    const std::string neutral = NeutralReadAndStore(bytes, *caso.def);
    EXPECT_EQ(!neutral.empty(), caso.fits);
    EXPECT_EQ(DirectReadAndStore(bytes, *caso.def), neutral);
  }
}

// Records of another shape than the class: levels missing, stored by an older version with fewer
// members, with members the class no longer has, of unknown classes, repeated, and more levels than
// the direct read keeps track of; bytes that are no record.
TEST(CodecTest, RecordsOfAnotherShapeReadTheSameBothWays) {
  auto* plantilla = new SurtidoDerivado();
  plantilla->texto_ = "T";
  plantilla->nota_ = "N";
  plantilla->referencia_.FromValue(pt::Value::RefId(kA), nullptr);
  const ptdb::Record original = ptdb::Engine::BuildRecord(*plantilla);
  plantilla->Forget();
  auto without_level = [&](size_t k) {
    ptdb::Record r = original;
    r.levels.erase(r.levels.begin() + static_cast<long>(k));
    return r;
  };
  ptdb::Record older = original;
  older.levels[1].version = 1;
  older.levels[1].members.resize(3);
  ptdb::Record longer = original;
  longer.levels[0].members.push_back(pt::Value("sobrante"));
  ptdb::Record unknown = original;
  unknown.levels.insert(unknown.levels.begin(), ptdb::Level{4242, 1, {pt::Value(1)}, {}});
  ptdb::Record repeated = original;
  repeated.levels.push_back(repeated.levels[0]);
  repeated.levels.back().members[0] = pt::Value("repetido");
  repeated.levels.back().members.resize(1);
  ptdb::Record many = original;
  for (int k = 0; k < 10; ++k) many.levels.push_back(ptdb::Level{5000 + k, 1, {pt::Value(k)}, {}});
  ptdb::Record misfit_among_many = many;
  misfit_among_many.levels[1].members[Surtido::kPequeno] = pt::Value(1000);
  const std::pair<const char*, ptdb::Record> casos[] = {
      {"without the derived level", without_level(0)},
      {"without the base level", without_level(1)},
      {"an older version", older},
      {"a member more", longer},
      {"an unknown class", unknown},
      {"a level twice", repeated},
      {"more levels than kept", many},
      {"a misfit among many levels", misfit_among_many},
  };
  for (const auto& [name, record] : casos) {
    SCOPED_TRACE(name);
    const std::string bytes = ptdb::Encode(record);
    for (const pt::ClassDef* def : {&Surtido::PtClass(), &SurtidoDerivado::PtClass()})
      EXPECT_EQ(DirectReadAndStore(bytes, *def), NeutralReadAndStore(bytes, *def)) << def->name;
    ptdb::KeyList stored_rows;
    ASSERT_TRUE(ptdb::KeysOfStored(bytes, stored_rows));
    EXPECT_TRUE(ptdb::SameRows(stored_rows, ptdb::KeysOf(record))) << "stored bytes against record";
  }

  // Bytes that are no record are refused before the class is looked at; a class without a factory
  // is refused after.
  const std::string bytes = ptdb::Encode(original);
  PtObject* o = nullptr;
  ptdb::KeyList rows;
  for (size_t n = 0; n < bytes.size(); n += 7) {
    EXPECT_EQ(ptdb::ReadStoredObject(bytes.substr(0, n), nullptr, nullptr, o), pt::kDamaged) << n;
    EXPECT_FALSE(ptdb::KeysOfStored(bytes.substr(0, n), rows)) << n;
  }
  EXPECT_EQ(ptdb::ReadStoredObject(bytes, nullptr, nullptr, o), pt::kNoFactory);
  EXPECT_EQ(ptdb::ReadStoredObject(bytes, &PtObject::PtClass(), nullptr, o), pt::kNoFactory);
  EXPECT_EQ(o, nullptr);
}

// A key member that changes between "not a number" (a value the key table refuses) and a number
// keeps the table's rows right: a query on the member finds exactly the objects that hold it.
TEST_F(ObjectDbTest, AKeyThatWasNotANumberAndIsOneIsFoundByItsValue) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  auto found = [&](float value) {
    PtAllSetOf<Surtido> extent(base_);
    PtQueryOf<Surtido> q(base_);
    q.PutMember(Surtido::PtClass().Identifier(), Surtido::kRealCorto, 3, 1, pt::Value(double{value}), 1);
    PtOnDemandSet result(base_);
    return extent.Query(&q, &result) == pt::kNothingFound ? 0 : result.GetNum();
  };
  auto* s = new Surtido;
  s->Assign(base_);
  s->real_corto_ = nan;
  ASSERT_EQ(s->Store(), 0);
  s->real_corto_ = 2;
  ASSERT_EQ(s->Store(), 0);
  EXPECT_EQ(found(2), 1) << "a number after not a number";
  s->real_corto_ = nan;
  ASSERT_EQ(s->Store(), 0);
  EXPECT_EQ(found(2), 0) << "not a number after a number";
  s->Forget();
}

}  // namespace
