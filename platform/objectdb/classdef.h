// Declaration of persistent classes: one declaration per class names its number, version,
// persistent base, factory and its members in schema order with their type codes; the database
// stores, loads, queries and sorts from it. A class's members are written once, in its member
// table, a macro named PT_MEMBERS_<class> defined just before the class:
//
//   // Members in schema order: X(number's name, field, type code[, .Key() or .Index(name)]),
//   // one row a line (each line but the last ends in a backslash).
//   #define PT_MEMBERS_Turno(X) X(kClave, clave_, 2) X(kCodigo, codigo_, 11, .Index("codigoTurnoIX_"))
//
//   class Turno : public PtObject {
//     PT_CLASS(Turno)   // declares enum Miembro { kClave, kCodigo } from the table
//    private:
//     int32_t clave_ = 0;
//     PtString codigo_;
//   };
//
// and once, in its source file (class, persistent base, number, version):
//
//   PT_DEFINE_CLASS(Turno, PtObject, 101, 9);
//
// A row's place in the table is its member's number, both in the enumeration and in the stored
// object, so the two cannot disagree; a member added to or moved in the table changes both.
//
// Member types convert to the neutral Value through Codec<T>; an embedded value type that declares
// `static constexpr auto PtFields() { return std::make_tuple(&T::a_, &T::b_); }` is stored as a
// struct of those fields without further code. The codecs of this layer also write a member's
// stored bytes and read them back straight (Encode, Decode), so that storing and loading an object
// build no neutral values; a codec without them goes through its Value.
//
// A class declared from its table also gets its level written and read by functions made from the
// table (LevelCodec), each member's codec called in place; and when every member's type knows its
// default (0, +0.0, an empty narrow text, an empty list, no reference: DefaultKnown), a level whose
// members all hold their defaults (most of the shared members of the domain classes) is written as
// bytes made once (ClassDef::DefaultLevel) and read by setting the defaults, without reading them.
#pragma once

#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "platform/objectdb/ptvalues.h"
#include "platform/objectdb/record.h"
#include "platform/objectdb/stored_bytes.h"
#include "platform/objectdb/value.h"

class PtObject;
class PtBase;
struct PtPtr2SurrTuple;  // the loading constructor's third argument; always null here

namespace pt {

class RefHolder;

// The class and type of a pointer to a data member.
template <class P>
struct FieldOf;
template <class T, class M>
struct FieldOf<M T::*> {
  using Class = T;
  using Type = M;
};

// Conversion of a member type to and from Value. `Set` receives the base the owner is loaded from.
// A codec may also give `static bool Fits(const Value&)`: whether a stored value can become a
// member of its type (the database checks every member of a record before it sets any, and a
// value that does not fit makes the record damaged); without it every value is taken. It may
// give the stored bytes directly too: `static void Encode(ptdb::StoredOut&, const T&)` appends exactly
// what encoding `Get`'s value appends, and `static bool Decode(ptdb::StoredReader&, T&, PtBase*)`
// reads one stored value into the member as `Set` would, answering false where `Fits` would
// refuse it (the member may then be left partly set: the object being loaded is thrown away).
template <class T, class Enable = void>
struct Codec;

// What a codec's Decode reads of bytes nobody checked yet, when it reads them (it refuses them
// otherwise), as `static constexpr Reads kReads`: a number (a null, an integer or a real, eleven
// bytes at most); one value that is no list or struct; or one value of any kind, checked as
// RecordLevels::Check checks it (its lists and structs no deeper than the format allows). A codec
// that does not say may read anything (a list's items as values nesting anew): its values are
// checked whole before it reads them.
enum class Reads { kUnknown, kNumber, kSingleValue, kOneValue };

template <class T>
constexpr Reads ReadsOf() {
  if constexpr (requires { Codec<T>::kReads; })
    return Codec<T>::kReads;
  else if constexpr (requires(ptdb::StoredReader & in, T & m, PtBase * base) {
                       Codec<T>::Decode(in, m, base);
                     })
    return Reads::kUnknown;
  else
    return Reads::kOneValue;  // read as a Value, which refuses what Check refuses
}
// Whether the codec reads only single values (the items of a list, the fields of a struct that is
// then one checked value).
template <class T>
constexpr bool ReadsSingleValue() {
  return ReadsOf<T>() == Reads::kNumber || ReadsOf<T>() == Reads::kSingleValue;
}
// What a list, array or struct of such items reads.
template <bool kSingleItems>
inline constexpr Reads kReadsOfItems = kSingleItems ? Reads::kOneValue : Reads::kUnknown;

template <class T>
bool Fits(const Value& v) {
  if constexpr (requires { Codec<T>::Fits(v); })
    return Codec<T>::Fits(v);
  else
    return true;
}

// A member type whose codec knows its default value's stored bytes: `AtDefault(const T&)` tells
// whether a member writes exactly those bytes, `EncodeDefault(ptdb::StoredOut&)` appends them, and
// `ReadDefault(T&, PtBase*)` does to a member what reading them (Decode) does.
template <class T>
concept DefaultKnown = requires(const T& v, T& m, ptdb::StoredOut& out, PtBase* base) {
  { Codec<T>::AtDefault(v) } -> std::same_as<bool>;
  Codec<T>::EncodeDefault(out);
  Codec<T>::ReadDefault(m, base);
};

// The same for any member type: a type without a known default never holds it.
template <class T>
bool MemberAtDefault(const T& m) {
  if constexpr (DefaultKnown<T>)
    return Codec<T>::AtDefault(m);
  else
    return false;
}
template <class T>
void EncodeMemberDefault(ptdb::StoredOut& out) {
  if constexpr (DefaultKnown<T>) Codec<T>::EncodeDefault(out);
}
template <class T>
void ReadMemberDefault(T& m, PtBase* base) {
  if constexpr (DefaultKnown<T>) Codec<T>::ReadDefault(m, base);
}

// Appends the stored bytes of a member.
template <class T>
void EncodeMember(ptdb::StoredOut& out, const T& m) {
  if constexpr (requires { Codec<T>::Encode(out, m); }) {
    Codec<T>::Encode(out, m);
  } else {
    ptdb::EncodeValue(out, Codec<T>::Get(m));
  }
}

// Reads one stored value into a member; false when the bytes are no value or the value does not
// fit the member.
template <class T>
bool DecodeMember(ptdb::StoredReader& in, T& m, PtBase* base) {
  if constexpr (requires { Codec<T>::Decode(in, m, base); }) {
    return Codec<T>::Decode(in, m, base);
  } else {
    Value v;
    if (!in.Value(v, 0) || !Fits<T>(v)) return false;
    Codec<T>::Set(m, v, base);
    return true;
  }
}

// Reads one stored value into a member from bytes nobody checked yet (its codec reads checked
// values, ReadsOf), noting in `levels` a value long enough to step over when the bytes are read
// again, as RecordLevels::Check notes it.
template <class T>
bool DecodeCheckedMember(ptdb::StoredReader& in, T& m, PtBase* base, ptdb::RecordLevels& levels) {
  static_assert(ReadsOf<T>() != Reads::kUnknown);
  if constexpr (ReadsOf<T>() == Reads::kNumber) {
    return DecodeMember(in, m, base);
  } else {
    const size_t start = in.Position();
    if (!DecodeMember(in, m, base)) return false;
    levels.AddValue(start, in.Position());
    return true;
  }
}

// Whether an integer type holds n. A 64-bit unsigned member is stored as the signed integer of
// the same bits, so every stored integer fits it.
template <class I>
bool HoldsInteger(int64_t n) {
  using Limits = std::numeric_limits<I>;
  if constexpr (std::is_signed_v<I>)
    return n >= int64_t{Limits::min()} && n <= int64_t{Limits::max()};
  else if constexpr (sizeof(I) < sizeof(int64_t))
    return n >= 0 && static_cast<uint64_t>(n) <= uint64_t{Limits::max()};
  else
    return true;
}

// A stored number for a whole-number member: an integer, or a real inside the range of int64_t
// (truncated toward zero, as a member once declared as a real is read); null reads as 0.
inline bool WholeNumber(const Value& v, int64_t& n) {
  n = 0;
  return v.IsNull() || v.ToInt(n);
}

template <class T>
struct Codec<T, std::enable_if_t<std::is_integral_v<T> || std::is_enum_v<T>>> {
  static Value Get(const T& v) {
    if constexpr (std::is_same_v<T, bool>)
      return Value(v);
    else
      return Value(static_cast<long long>(v));
  }
  static void Set(T& m, const Value& v, PtBase*) { m = static_cast<T>(v.AsInt()); }
  static bool Fits(const Value& v) {
    int64_t n = 0;
    return WholeNumber(v, n) && Holds(n);
  }
  static void Encode(ptdb::StoredOut& out, const T& v) {
    if constexpr (std::is_same_v<T, bool>)
      ptdb::PutInt(out, v ? 1 : 0);
    else
      ptdb::PutInt(out, static_cast<long long>(v));
  }
  static bool Decode(ptdb::StoredReader& in, T& m, PtBase*) {
    int64_t n = 0;
    if (!in.WholeNumber(n) || !Holds(n)) return false;
    m = static_cast<T>(n);
    return true;
  }
  static constexpr Reads kReads = Reads::kNumber;
  // The default is 0 (false, the enumerator of 0).
  static bool AtDefault(const T& v) { return v == T{}; }
  static void EncodeDefault(ptdb::StoredOut& out) { Encode(out, T{}); }
  static void ReadDefault(T& m, PtBase*) { m = T{}; }

 private:
  static bool Holds(int64_t n) {
    if constexpr (std::is_same_v<T, bool>)
      return true;
    else if constexpr (std::is_enum_v<T>)
      return HoldsInteger<std::underlying_type_t<T>>(n);
    else
      return HoldsInteger<T>(n);
  }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static Value Get(const T& v) { return Value(static_cast<double>(v)); }
  static void Set(T& m, const Value& v, PtBase*) { m = static_cast<T>(v.AsReal()); }
  // Any number; a finite real beyond the largest value of a narrower member does not fit.
  static bool Fits(const Value& v) {
    if (v.IsNull() || v.kind == Value::Kind::Int) return true;
    return v.kind == Value::Kind::Real && HoldsReal(v.d);
  }
  static void Encode(ptdb::StoredOut& out, const T& v) { ptdb::PutReal(out, static_cast<double>(v)); }
  static bool Decode(ptdb::StoredReader& in, T& m, PtBase*) {
    double d = 0;
    bool real = false;
    if (!in.Number(d, real) || (real && !HoldsReal(d))) return false;
    m = static_cast<T>(d);
    return true;
  }
  static constexpr Reads kReads = Reads::kNumber;
  // The default is +0.0: a negative zero writes other bytes.
  static bool AtDefault(const T& v) { return std::bit_cast<uint64_t>(static_cast<double>(v)) == 0; }
  static void EncodeDefault(ptdb::StoredOut& out) { ptdb::PutReal(out, 0.0); }
  static void ReadDefault(T& m, PtBase*) { m = T{}; }

 private:
  static bool HoldsReal(double d) {
    if constexpr (sizeof(T) < sizeof(double))
      return !std::isfinite(d) ||
             (d <= double{std::numeric_limits<T>::max()} && d >= double{std::numeric_limits<T>::lowest()});
    else
      return true;
  }
};

template <>
struct Codec<PtString> {
  static Value Get(const PtString& v) { return Value(v); }
  static void Set(PtString& m, const Value& v, PtBase*) { m = v.AsPtString(); }
  static bool Fits(const Value& v) {
    return v.IsNull() || v.kind == Value::Kind::Text || v.kind == Value::Kind::WText;
  }
  static void Encode(ptdb::StoredOut& out, const PtString& v) {
    if (v.IsWide()) [[unlikely]]
      return EncodeWide(out, v);
    ptdb::PutText(out, v.Narrow());
  }
  // Kept apart, so that a narrow text writes without setting up what a wide one needs.
  static void EncodeWide(ptdb::StoredOut& out, const PtString& v);
  static bool Decode(ptdb::StoredReader& in, PtString& m, PtBase*) {
    if (in.PeekTag() == ptdb::kTagWideText) [[unlikely]]
      return DecodeWide(in, m);
    std::string_view narrow;
    if (!in.NarrowText(narrow)) return false;
    // An empty text read into an empty narrow member (most texts of a loaded object) changes nothing.
    if (!narrow.empty() || m.IsWide() || !m.IsEmpty()) m = PtString(narrow);
    return true;
  }
  // Kept apart like EncodeWide: a wide text.
  static bool DecodeWide(ptdb::StoredReader& in, PtString& m);
  static constexpr Reads kReads = Reads::kSingleValue;
  // The default is the empty narrow text (an empty wide text writes other bytes).
  static bool AtDefault(const PtString& v) { return !v.IsWide() && v.IsEmpty(); }
  static void EncodeDefault(ptdb::StoredOut& out) { ptdb::PutText(out, {}); }
  static void ReadDefault(PtString& m, PtBase*) {
    if (m.IsWide() || !m.IsEmpty()) m = PtString();
  }
};

template <>
struct Codec<PtDate> {
  static Value Get(const PtDate& v) { return Value(v); }
  static void Set(PtDate& m, const Value& v, PtBase*) { m = PtDate(static_cast<int32_t>(v.AsInt())); }
  static bool Fits(const Value& v) {
    int64_t n = 0;
    return WholeNumber(v, n) && HoldsInteger<int32_t>(n);
  }
  static void Encode(ptdb::StoredOut& out, const PtDate& v) { ptdb::PutInt(out, v.ToInt()); }
  static bool Decode(ptdb::StoredReader& in, PtDate& m, PtBase*) {
    int64_t n = 0;
    if (!in.WholeNumber(n) || !HoldsInteger<int32_t>(n)) return false;
    m = PtDate(static_cast<int32_t>(n));
    return true;
  }
  static constexpr Reads kReads = Reads::kNumber;
};

template <>
struct Codec<PtTime> {
  static Value Get(const PtTime& v) { return Value(v); }
  static void Set(PtTime& m, const Value& v, PtBase*) {
    m = PtTime::FromInt(static_cast<int32_t>(v.AsInt()));
  }
  // The packed time must come back unchanged (each part inside its field).
  static bool Fits(const Value& v) {
    int64_t n = 0;
    return WholeNumber(v, n) && Packed(n);
  }
  static bool Packed(int64_t n) {
    return HoldsInteger<int32_t>(n) && PtTime::FromInt(static_cast<int32_t>(n)).ToInt() == n;
  }
  static void Encode(ptdb::StoredOut& out, const PtTime& v) { ptdb::PutInt(out, v.ToInt()); }
  static bool Decode(ptdb::StoredReader& in, PtTime& m, PtBase*) {
    int64_t n = 0;
    if (!in.WholeNumber(n) || !Packed(n)) return false;
    m = PtTime::FromInt(static_cast<int32_t>(n));
    return true;
  }
  static constexpr Reads kReads = Reads::kNumber;
};

template <>
struct Codec<PtDateTime> {
  static Value Get(const PtDateTime& v) { return Value(v); }
  static void Set(PtDateTime& m, const Value& v, PtBase*) { m = Unpacked(v.AsInt()); }
  static bool Fits(const Value& v) {
    int64_t n = 0;
    return WholeNumber(v, n) && Packed(n);
  }
  static void Encode(ptdb::StoredOut& out, const PtDateTime& v) { ptdb::PutInt(out, Value(v).i); }
  static bool Decode(ptdb::StoredReader& in, PtDateTime& m, PtBase*) {
    int64_t n = 0;
    if (!in.WholeNumber(n) || !Packed(n)) return false;
    m = Unpacked(n);
    return true;
  }
  static constexpr Reads kReads = Reads::kNumber;

 private:
  static bool Packed(int64_t n) {
    return HoldsInteger<int32_t>(n / 100000000) && Codec<PtTime>::Packed(n % 100000000);
  }
  static PtDateTime Unpacked(int64_t packed) {
    return PtDateTime(PtDate(static_cast<int32_t>(packed / 100000000)),
                      PtTime::FromInt(static_cast<int32_t>(packed % 100000000)));
  }
};

// A stored list whose every item fits an element (extra or missing items are no misfit: the
// member keeps its own count).
template <class T>
bool ItemsFit(const Value& v) {
  if (v.IsNull()) return true;
  if (v.kind != Value::Kind::List) return false;
  for (const auto& item : v.items)
    if (!Fits<T>(item)) return false;
  return true;
}

// The stored bytes of a fixed number of elements, as a list.
template <class T, class Elements>
void EncodeElements(ptdb::StoredOut& out, const Elements& elements) {
  ptdb::PutListHead(out, std::size(elements));
  for (const auto& e : elements) EncodeMember(out, e);
}

// Reads a stored list into the first elements (a null changes none); every item must fit an
// element, also those beyond the member's count.
template <class T, class Elements>
bool DecodeElements(ptdb::StoredReader& in, Elements& elements, PtBase* base) {
  if (in.PeekTag() == ptdb::kTagNull) return in.Skip(0);
  uint64_t n = 0;
  if (!in.Head(ptdb::kTagList, n)) return false;
  for (uint64_t k = 0; k < n; ++k) {
    if (k < std::size(elements)) {
      if (!DecodeMember(in, elements[k], base)) return false;
    } else {
      T beyond{};
      if (!DecodeMember(in, beyond, base)) return false;
    }
  }
  return true;
}

template <class T, size_t N>
struct Codec<T[N]> {
  static Value Get(const T (&v)[N]) {
    std::vector<Value> items;
    for (const auto& e : v) items.push_back(Codec<T>::Get(e));
    return Value::List(std::move(items));
  }
  static void Set(T (&m)[N], const Value& v, PtBase* base) {
    for (size_t k = 0; k < N && k < v.items.size(); ++k) Codec<T>::Set(m[k], v.items[k], base);
  }
  static bool Fits(const Value& v) { return ItemsFit<T>(v); }
  static void Encode(ptdb::StoredOut& out, const T (&v)[N]) { EncodeElements<T>(out, v); }
  static bool Decode(ptdb::StoredReader& in, T (&m)[N], PtBase* base) {
    return DecodeElements<T>(in, m, base);
  }
  static constexpr Reads kReads = kReadsOfItems<ReadsSingleValue<T>()>;
};

template <class T, size_t N>
struct Codec<std::array<T, N>> {
  static Value Get(const std::array<T, N>& v) {
    std::vector<Value> items;
    for (const auto& e : v) items.push_back(Codec<T>::Get(e));
    return Value::List(std::move(items));
  }
  static void Set(std::array<T, N>& m, const Value& v, PtBase* base) {
    for (size_t k = 0; k < N && k < v.items.size(); ++k) Codec<T>::Set(m[k], v.items[k], base);
  }
  static bool Fits(const Value& v) { return ItemsFit<T>(v); }
  static void Encode(ptdb::StoredOut& out, const std::array<T, N>& v) { EncodeElements<T>(out, v); }
  static bool Decode(ptdb::StoredReader& in, std::array<T, N>& m, PtBase* base) {
    return DecodeElements<T>(in, m, base);
  }
  static constexpr Reads kReads = kReadsOfItems<ReadsSingleValue<T>()>;
};

// Embedded value types that list their fields.
template <class T>
struct Codec<T, std::void_t<decltype(T::PtFields())>> {
  static Value Get(const T& v) {
    std::vector<Value> items;
    std::apply([&](auto... field) { (items.push_back(FieldGet(v.*field)), ...); }, T::PtFields());
    return Value::Struct(std::move(items));
  }
  static void Set(T& m, const Value& v, PtBase* base) {
    size_t k = 0;
    std::apply(
        [&](auto... field) {
          (
              [&] {
                if (k < v.items.size()) FieldSet(m.*field, v.items[k], base);
                ++k;
              }(),
              ...);
        },
        T::PtFields());
  }
  static bool Fits(const Value& v) {
    if (v.IsNull()) return true;
    if (v.kind != Value::Kind::Struct) return false;
    size_t k = 0;
    bool fits = true;
    std::apply(
        [&](auto... field) {
          (
              [&] {
                if (k < v.items.size()) fits = fits && FieldFits(field, v.items[k]);
                ++k;
              }(),
              ...);
        },
        T::PtFields());
    return fits;
  }
  static void Encode(ptdb::StoredOut& out, const T& v) {
    ptdb::PutStructHead(out, std::tuple_size_v<decltype(T::PtFields())>);
    std::apply([&](auto... field) { (EncodeMember(out, v.*field), ...); }, T::PtFields());
  }
  // A null sets no field; items beyond the fields are not read.
  static bool Decode(ptdb::StoredReader& in, T& m, PtBase* base) {
    if (in.PeekTag() == ptdb::kTagNull) return in.Skip(0);
    uint64_t n = 0;
    if (!in.Head(ptdb::kTagStruct, n)) return false;
    uint64_t k = 0;
    bool read = true;
    std::apply(
        [&](auto... field) { ((read = read && (k >= n || DecodeMember(in, m.*field, base)), ++k), ...); },
        T::PtFields());
    // Items beyond the fields lie one deeper than the struct, as Check counts them.
    for (; read && k < n; ++k) read = in.Skip(1);
    return read;
  }
  static constexpr Reads kReads = kReadsOfItems<std::apply(
      [](auto... field) { return (ReadsSingleValue<typename FieldOf<decltype(field)>::Type>() && ...); },
      T::PtFields())>;

 private:
  template <class F>
  static Value FieldGet(const F& f) {
    return Codec<std::remove_cv_t<F>>::Get(f);
  }
  template <class F>
  static void FieldSet(F& f, const Value& v, PtBase* base) {
    Codec<F>::Set(f, v, base);
  }
  template <class C, class F>
  static bool FieldFits(F C::*, const Value& v) {
    return pt::Fits<std::remove_cv_t<F>>(v);
  }
};

// One persistent member of a class. Its functions are chosen once, when the class is declared.
struct MemberDef {
  int number = 0;
  int type_code = 0;
  bool key = false;        // equality and order answered through an SQL index
  std::string index_name;  // named index over this member ("" when none)
  Value (*get)(const PtObject&) = nullptr;
  void (*set)(PtObject&, const Value&, PtBase*) = nullptr;
  bool (*fits)(const Value&) = nullptr;     // whether a stored value can become this member
  RefHolder* (*refs)(PtObject&) = nullptr;  // the member's references, null when it has none
  // Appends the member's stored bytes (the bytes of `get`'s value).
  void (*encode)(ptdb::StoredOut&, const PtObject&) = nullptr;
  // Reads one stored value into the member: false for a value that does not fit (see Codec).
  bool (*decode)(ptdb::StoredReader&, PtObject&, PtBase*) = nullptr;
  // A list of references that can take its stored bytes and read them on first use; null otherwise.
  void (*set_stored_list)(PtObject&, std::string_view, PtBase*) = nullptr;
  bool is_reference = false;  // a single reference: its identifier is indexed
  // A single reference's stored identifier (0 for none); null for other members.
  uint64_t (*stored_id)(const PtObject&) = nullptr;

  // Equality and ordering on this member go through an SQL index.
  MemberDef& Key() {
    key = true;
    return *this;
  }
  // A named index over this member, for SortByIndex; implies Key().
  MemberDef& Index(std::string name) {
    index_name = std::move(name);
    key = true;
    return *this;
  }
};

// A class's level written and read by functions made from its member table (PT_CLASS), each
// member's codec called in place rather than through its MemberDef. A class declared otherwise has
// none, and its members are written and read one by one.
struct LevelCodec {
  // Appends the members' stored bytes, in member order.
  void (*encode)(ptdb::StoredOut&, const PtObject&) = nullptr;
  // Reads the first `count` members (those the stored level holds) from their stored values; false
  // at the first value that does not fit its member.
  bool (*decode)(ptdb::StoredReader&, PtObject&, PtBase*, uint64_t count) = nullptr;
  // Only when every member's codec reads checked values (ReadsOf), null otherwise: reads every
  // member of a level stored by this version from bytes nobody checked yet, each value checked as
  // RecordLevels::Check checks it and the long ones noted in `levels`; false at the first bytes that
  // are no value or value that does not fit its member.
  bool (*read_checked)(ptdb::StoredReader&, PtObject&, PtBase*, ptdb::RecordLevels& levels) = nullptr;
  // Only when every member's type knows its default (DefaultKnown), null otherwise: whether every
  // member holds its default, the defaults' bytes member after member, and what reading those
  // bytes does to the members.
  bool (*at_default)(const PtObject&) = nullptr;
  void (*encode_default)(ptdb::StoredOut&) = nullptr;
  void (*read_default)(PtObject&, PtBase*) = nullptr;
};

// A member that gives key rows (a key or one with references) and the identifier of its rows.
struct KeyedMember {
  const MemberDef* member = nullptr;
  int64_t key_id = 0;
};

class ClassDef {
 public:
  int number = 0;
  int version = 0;
  std::string name;
  const ClassDef* base = nullptr;    // persistent base; null for direct PtObject children
  PtObject* (*factory)() = nullptr;  // null for abstract classes
  std::vector<MemberDef> members;
  // Runs after the members of an object stored with an older version of this class were loaded
  // (members the old version lacked keep their constructed values); optional.
  void (*upgrade)(PtObject& object, int stored_version) = nullptr;
  // The level's functions made from the member table; empty for a class declared otherwise.
  LevelCodec level;

  PtClassIdentifier Identifier() const { return PtClassIdentifier(version, number); }
  // Whether this class is the given class or derives from it.
  bool IsA(int class_number) const;
  // Class chain from this class up to its first persistent ancestor.
  const std::vector<const ClassDef*>& Chain() const {
    if (chain_.empty()) MakeChain();
    return chain_;
  }
  // The same classes ordered by class number (the order of their key rows).
  const std::vector<const ClassDef*>& ChainByNumber() const;
  // The members of the chain that give key rows, in the order of their rows (by class number,
  // then member number).
  const std::vector<KeyedMember>& KeyedMembers() const;
  // The reference members of the chain (those KeyedMembers lists with references), in chain
  // order: the class's own first, each class's in declaration order.
  using RefHolderOf = RefHolder* (*)(PtObject&);
  const std::vector<RefHolderOf>& RefHolders() const {
    if (!ref_holders_known_) MakeRefHolders();
    return ref_holders_;
  }
  // The key rows of the last object of this class whose rows were read, what the next reserves.
  size_t KeyRowsHint() const { return key_rows_hint_; }
  void NoteKeyRows(size_t count) const { key_rows_hint_ = count; }
  // The head of a stored record of this class: the format's magic and the number of levels.
  std::string_view RecordHead() const {
    if (record_head_.empty()) MakeRecordHead();
    return record_head_;
  }
  // The record's head followed by this class's level's head: how a record of this class begins
  // when its own level is written member by member.
  std::string_view RecordHeadWithLevel() const {
    if (record_level_head_.empty()) MakeRecordHead();
    return record_level_head_;
  }
  // The head of this class's level in a stored record: its number, version and member count.
  std::string_view LevelHead() const {
    if (level_head_.empty()) MakeLevelHead();
    return level_head_;
  }
  // The whole level of an object whose members all hold their defaults: the head, then the
  // defaults' bytes (DefaultMembers). Empty when the class has no such level (level.at_default null).
  std::string_view DefaultLevel() const {
    if (!default_level_known_) MakeDefaultLevel();
    return default_level_;
  }
  std::string_view DefaultMembers() const { return DefaultLevel().substr(default_head_size_); }

 private:
  void MakeChain() const;
  void MakeRecordHead() const;
  void MakeLevelHead() const;
  void MakeRefHolders() const;
  void MakeDefaultLevel() const;

  mutable std::vector<const ClassDef*> chain_;            // filled on first use
  mutable std::vector<const ClassDef*> chain_by_number_;  // filled on first use
  mutable std::string record_head_;                       // filled on first use
  mutable std::string record_level_head_;                 // filled on first use
  mutable std::string level_head_;                        // filled on first use
  mutable std::string default_level_;                     // filled on first use
  mutable size_t default_head_size_ = 0;
  mutable bool default_level_known_ = false;
  mutable std::vector<KeyedMember> keyed_members_;  // filled on first use
  mutable bool keyed_members_known_ = false;
  mutable std::vector<RefHolderOf> ref_holders_;  // filled on first use
  mutable bool ref_holders_known_ = false;
  mutable size_t key_rows_hint_ = 0;
};

// Registry of declared classes (filled during module initialisation).
void RegisterClass(const ClassDef* def);
const ClassDef* FindClass(int class_number);
// The class and every registered class derived from it.
std::vector<const ClassDef*> ClassAndSubclasses(int class_number);
// The member a named index covers; null when no class declares it.
const ClassDef* FindIndex(const std::string& name, const MemberDef** member);
// Index identifier of (class, member) in the SQL key table.
inline int64_t MemberKeyId(int class_number, int member) { return int64_t{class_number} * 256 + member; }
// The class that declares the member key of the identifier.
inline int KeyClassNumber(int64_t mid) { return static_cast<int>(mid / 256); }

// The member definition of a data member: Member<&Class::field_>(type code).
template <auto Field>
MemberDef Member(int type_code) {
  using T = typename FieldOf<decltype(Field)>::Class;
  using M = typename FieldOf<decltype(Field)>::Type;
  MemberDef def;
  def.type_code = type_code;
  def.get = [](const PtObject& o) { return Codec<M>::Get(static_cast<const T&>(o).*Field); };
  def.set = [](PtObject& o, const Value& v, PtBase* base) {
    Codec<M>::Set(static_cast<T&>(o).*Field, v, base);
  };
  def.fits = &Fits<M>;
  def.encode = [](ptdb::StoredOut& out, const PtObject& o) {
    EncodeMember(out, static_cast<const T&>(o).*Field);
  };
  def.decode = [](ptdb::StoredReader& in, PtObject& o, PtBase* base) {
    return DecodeMember(in, static_cast<T&>(o).*Field, base);
  };
  if constexpr (std::is_base_of_v<RefHolder, M>) {
    def.refs = [](PtObject& o) -> RefHolder* { return &(static_cast<T&>(o).*Field); };
    def.is_reference = M::kSingleReference;
    if constexpr (M::kSingleReference)
      def.stored_id = [](const PtObject& o) { return (static_cast<const T&>(o).*Field).StoredId(); };
  }
  if constexpr (requires(M & m, std::string_view bytes, PtBase * base) { m.FromStoredList(bytes, base); })
    def.set_stored_list = [](PtObject& o, std::string_view bytes, PtBase* base) {
      (static_cast<T&>(o).*Field).FromStoredList(bytes, base);
    };
  return def;
}

// The level's functions of a class from its table's expansions (PT_LEVEL_CODEC_); the functions
// of the defaults are kept only when every member's type knows its default, the checked read only
// when every member's codec reads checked values.
template <bool kEveryDefaultKnown, bool kEveryReadChecked>
LevelCodec MakeLevelCodec(LevelCodec codec) {
  if constexpr (!kEveryDefaultKnown) {
    codec.at_default = nullptr;
    codec.encode_default = nullptr;
    codec.read_default = nullptr;
  }
  if constexpr (!kEveryReadChecked) codec.read_checked = nullptr;
  return codec;
}

// A member read by a level's checked read: with its codec when that reads checked values; a
// member whose codec does not leaves the level's checked read null, and it is never called.
template <class T>
bool ReadCheckedOrNot(ptdb::StoredReader& in, T& m, PtBase* base, ptdb::RecordLevels& levels) {
  if constexpr (ReadsOf<T>() != Reads::kUnknown)
    return DecodeCheckedMember(in, m, base, levels);
  else
    return false;
}

template <class T, class Base>
ClassDef DefineClass(int number, int version, const char* name, std::vector<MemberDef> members,
                     LevelCodec level = {}) {
  ClassDef def;
  def.number = number;
  def.version = version;
  def.name = name;
  if constexpr (!std::is_same_v<Base, PtObject>) def.base = &Base::PtClass();
  // The factory uses the class's loading constructor (base, identifier, surrogate tuple) when it
  // has one, the default constructor otherwise; the database fills the members afterwards.
  if constexpr (!std::is_abstract_v<T>) {
    if constexpr (std::is_constructible_v<T, PtBase*, const PtObjId*, PtPtr2SurrTuple*&>) {
      def.factory = []() -> PtObject* {
        PtPtr2SurrTuple* tuple = nullptr;
        return new T(static_cast<PtBase*>(nullptr), static_cast<const PtObjId*>(nullptr), tuple);
      };
    } else {
      def.factory = []() -> PtObject* { return new T(); };
    }
  }
  for (size_t k = 0; k < members.size(); ++k) members[k].number = static_cast<int>(k);
  def.members = std::move(members);
  def.level = level;
  return def;
}

// Registers a class when constructed (a static object in the class's source file).
struct Registrar {
  explicit Registrar(const ClassDef& def) { RegisterClass(&def); }
};

}  // namespace pt

// One row of a member table as an enumerator and as a member definition (class scope: PtSelf).
#define PT_MEMBER_ENUMERATOR_(name, ...) name,
// A row as nothing; the same name without a row is a constant, so that a class without its table
// fails to build with "PT_MEMBERS_<Class> was not declared".
#define PT_MEMBER_NOTHING_(...)
inline constexpr bool PT_MEMBER_NOTHING_ = true;
#define PT_MEMBER_DEFINITION_(name, field, type_code, ...) \
  ::pt::Member<&PtSelf::field>(type_code) __VA_ARGS__,
// A row as a term of the level's functions (class scope: PtSelf; `s` the object, `out`, `in`,
// `base`, `count` and `k` the function's).
#define PT_MEMBER_ENCODE_(name, field, ...) ::pt::EncodeMember(out, s.field);
#define PT_MEMBER_DECODE_(name, field, ...) &&(k++ >= count || ::pt::DecodeMember(in, s.field, base))
#define PT_MEMBER_READ_CHECKED_(name, field, ...) &&::pt::ReadCheckedOrNot(in, s.field, base, levels)
#define PT_MEMBER_DEFAULT_KNOWN_(name, field, ...) &&::pt::DefaultKnown<decltype(PtSelf::field)>
#define PT_MEMBER_CHECKED_KNOWN_(name, field, ...) \
  &&(::pt::ReadsOf<decltype(PtSelf::field)>() != ::pt::Reads::kUnknown)
#define PT_MEMBER_AT_DEFAULT_(name, field, ...) &&::pt::MemberAtDefault(s.field)
#define PT_MEMBER_ENCODE_DEFAULT_(name, field, ...) ::pt::EncodeMemberDefault<decltype(PtSelf::field)>(out);
#define PT_MEMBER_READ_DEFAULT_(name, field, ...) ::pt::ReadMemberDefault(s.field, base);

// The level's functions of a class from its member table (class scope: PtSelf).
#define PT_LEVEL_CODEC_(Class)                                                                           \
  ::pt::MakeLevelCodec<(true PT_MEMBERS_##Class(PT_MEMBER_DEFAULT_KNOWN_)),                              \
                       (true PT_MEMBERS_##Class(PT_MEMBER_CHECKED_KNOWN_))>({                            \
      .encode =                                                                                          \
          []([[maybe_unused]] ::ptdb::StoredOut& out, const PtObject& o) {                               \
            [[maybe_unused]] const auto& s = static_cast<const PtSelf&>(o);                              \
            PT_MEMBERS_##Class(PT_MEMBER_ENCODE_)                                                        \
          },                                                                                             \
      .decode =                                                                                          \
          []([[maybe_unused]] ::ptdb::StoredReader& in, PtObject& o, [[maybe_unused]] PtBase* base,      \
             [[maybe_unused]] uint64_t count) {                                                          \
            [[maybe_unused]] auto& s = static_cast<PtSelf&>(o);                                          \
            [[maybe_unused]] uint64_t k = 0;                                                             \
            return true PT_MEMBERS_##Class(PT_MEMBER_DECODE_);                                           \
          },                                                                                             \
      .read_checked =                                                                                    \
          []([[maybe_unused]] ::ptdb::StoredReader& in, PtObject& o, [[maybe_unused]] PtBase* base,      \
             [[maybe_unused]] ::ptdb::RecordLevels& levels) {                                            \
            [[maybe_unused]] auto& s = static_cast<PtSelf&>(o);                                          \
            return true PT_MEMBERS_##Class(PT_MEMBER_READ_CHECKED_);                                     \
          },                                                                                             \
      .at_default =                                                                                      \
          [](const PtObject& o) {                                                                        \
            [[maybe_unused]] const auto& s = static_cast<const PtSelf&>(o);                              \
            return true PT_MEMBERS_##Class(PT_MEMBER_AT_DEFAULT_);                                       \
          },                                                                                             \
      .encode_default =                                                                                  \
          []([[maybe_unused]] ::ptdb::StoredOut& out) { PT_MEMBERS_##Class(PT_MEMBER_ENCODE_DEFAULT_) }, \
      .read_default =                                                                                    \
          [](PtObject& o, [[maybe_unused]] PtBase* base) {                                               \
            [[maybe_unused]] auto& s = static_cast<PtSelf&>(o);                                          \
            PT_MEMBERS_##Class(PT_MEMBER_READ_DEFAULT_)                                                  \
          },                                                                                             \
  })

// In the class body: the member numbers (enum Miembro, from PT_MEMBERS_<Class>) and the class's
// declaration accessors. The definition is made (and the class registered) by the first call, in
// the class's source file (PtClassFirst); every later call reads it from a pointer set then, inline
// (every store, load and typed read asks for it).
#define PT_CLASS(Class)                                                              \
 public:                                                                             \
  static_assert(PT_MEMBERS_##Class(PT_MEMBER_NOTHING_) true);                        \
  enum Miembro { PT_MEMBERS_##Class(PT_MEMBER_ENUMERATOR_) };                        \
  static const ::pt::ClassDef& PtClass() {                                           \
    const ::pt::ClassDef* const def = pt_class_def_.load(std::memory_order_acquire); \
    return def != nullptr ? *def : PtClassFirst();                                   \
  }                                                                                  \
  const ::pt::ClassDef& GetClassDef() const override { return Class::PtClass(); }    \
                                                                                     \
 private:                                                                            \
  [[gnu::noinline]] static const ::pt::ClassDef& PtClassFirst();                     \
  static constinit inline std::atomic<const ::pt::ClassDef*> pt_class_def_{nullptr};

// Inside Class::PtClassFirst(): the static `def` built from the class's member table.
#define PT_CLASS_DEFINITION_(Class, Base, number, version)          \
  using PtSelf [[maybe_unused]] = Class;                            \
  static const ::pt::ClassDef def = ::pt::DefineClass<Class, Base>( \
      number, version, #Class, {PT_MEMBERS_##Class(PT_MEMBER_DEFINITION_)}, PT_LEVEL_CODEC_(Class))

// In one source file: the class's base, number and version; the members come from its table. The
// class registers itself when the program starts.
#define PT_DEFINE_CLASS(Class, Base, number, version)     \
  const ::pt::ClassDef& Class::PtClassFirst() {           \
    PT_CLASS_DEFINITION_(Class, Base, number, version);   \
    pt_class_def_.store(&def, std::memory_order_release); \
    return def;                                           \
  }                                                       \
  static const ::pt::Registrar pt_registrar_##Class(Class::PtClass())
