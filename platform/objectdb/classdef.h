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
// struct of those fields without further code.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "platform/objectdb/ptvalues.h"
#include "platform/objectdb/value.h"

class PtObject;
class PtBase;
struct PtPtr2SurrTuple;  // the loading constructor's third argument; always null here

namespace pt {

class RefHolder;

// Conversion of a member type to and from Value. `Set` receives the base the owner is loaded from.
// A codec may also give `static bool Fits(const Value&)`: whether a stored value can become a
// member of its type (the database checks every member of a record before it sets any, and a
// value that does not fit makes the record damaged); without it every value is taken.
template <class T, class Enable = void>
struct Codec;

template <class T>
bool Fits(const Value& v) {
  if constexpr (requires { Codec<T>::Fits(v); })
    return Codec<T>::Fits(v);
  else
    return true;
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
    if (!WholeNumber(v, n)) return false;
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
    if (v.kind != Value::Kind::Real) return false;
    if constexpr (sizeof(T) < sizeof(double))
      return !std::isfinite(v.d) || (v.d <= double{std::numeric_limits<T>::max()} &&
                                     v.d >= double{std::numeric_limits<T>::lowest()});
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
};

template <>
struct Codec<PtDate> {
  static Value Get(const PtDate& v) { return Value(v); }
  static void Set(PtDate& m, const Value& v, PtBase*) { m = PtDate(static_cast<int32_t>(v.AsInt())); }
  static bool Fits(const Value& v) {
    int64_t n = 0;
    return WholeNumber(v, n) && HoldsInteger<int32_t>(n);
  }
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
    return WholeNumber(v, n) && HoldsInteger<int32_t>(n) &&
           PtTime::FromInt(static_cast<int32_t>(n)).ToInt() == n;
  }
};

template <>
struct Codec<PtDateTime> {
  static Value Get(const PtDateTime& v) { return Value(v); }
  static void Set(PtDateTime& m, const Value& v, PtBase*) {
    const int64_t packed = v.AsInt();
    m = PtDateTime(PtDate(static_cast<int32_t>(packed / 100000000)),
                   PtTime::FromInt(static_cast<int32_t>(packed % 100000000)));
  }
  static bool Fits(const Value& v) {
    int64_t n = 0;
    return WholeNumber(v, n) && HoldsInteger<int32_t>(n / 100000000) &&
           Codec<PtTime>::Fits(Value(static_cast<long long>(n % 100000000)));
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

// One persistent member of a class.
struct MemberDef {
  int number = 0;
  int type_code = 0;
  bool key = false;        // equality and order answered through an SQL index
  std::string index_name;  // named index over this member ("" when none)
  std::function<Value(const PtObject&)> get;
  std::function<void(PtObject&, const Value&, PtBase*)> set;
  bool (*fits)(const Value&) = nullptr;       // whether a stored value can become this member
  std::function<RefHolder*(PtObject&)> refs;  // the member's references, null when it has none
  // A list of references that can take its stored bytes and read them on first use; null otherwise.
  std::function<void(PtObject&, std::string_view, PtBase*)> set_stored_list;
  bool is_reference = false;  // a single reference: its identifier is indexed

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

  PtClassIdentifier Identifier() const { return PtClassIdentifier(version, number); }
  // Whether this class is the given class or derives from it.
  bool IsA(int class_number) const;
  // Class chain from this class up to its first persistent ancestor.
  const std::vector<const ClassDef*>& Chain() const;

 private:
  mutable std::vector<const ClassDef*> chain_;  // filled on first use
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

template <class T, class M>
MemberDef Member(M T::*field, int type_code) {
  MemberDef def;
  def.type_code = type_code;
  def.get = [field](const PtObject& o) { return Codec<M>::Get(static_cast<const T&>(o).*field); };
  def.set = [field](PtObject& o, const Value& v, PtBase* base) {
    Codec<M>::Set(static_cast<T&>(o).*field, v, base);
  };
  def.fits = &Fits<M>;
  if constexpr (std::is_base_of_v<RefHolder, M>) {
    def.refs = [field](PtObject& o) -> RefHolder* { return &(static_cast<T&>(o).*field); };
    def.is_reference = M::kSingleReference;
  }
  if constexpr (requires(M & m, std::string_view bytes, PtBase * base) { m.FromStoredList(bytes, base); })
    def.set_stored_list = [field](PtObject& o, std::string_view bytes, PtBase* base) {
      (static_cast<T&>(o).*field).FromStoredList(bytes, base);
    };
  return def;
}

template <class T, class Base>
ClassDef DefineClass(int number, int version, const char* name, std::vector<MemberDef> members) {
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
  ::pt::Member(&PtSelf::field, type_code) __VA_ARGS__,

// In the class body: the member numbers (enum Miembro, from PT_MEMBERS_<Class>) and the class's
// declaration accessors.
#define PT_CLASS(Class)                                                           \
 public:                                                                          \
  static_assert(PT_MEMBERS_##Class(PT_MEMBER_NOTHING_) true);                     \
  enum Miembro { PT_MEMBERS_##Class(PT_MEMBER_ENUMERATOR_) };                     \
  static const ::pt::ClassDef& PtClass();                                         \
  const ::pt::ClassDef& GetClassDef() const override { return Class::PtClass(); } \
                                                                                  \
 private:

// Inside Class::PtClass(): the static `def` built from the class's member table.
#define PT_CLASS_DEFINITION_(Class, Base, number, version) \
  using PtSelf [[maybe_unused]] = Class;                   \
  static const ::pt::ClassDef def =                        \
      ::pt::DefineClass<Class, Base>(number, version, #Class, {PT_MEMBERS_##Class(PT_MEMBER_DEFINITION_)})

// In one source file: the class's base, number and version; the members come from its table. The
// class registers itself when the program starts.
#define PT_DEFINE_CLASS(Class, Base, number, version)   \
  const ::pt::ClassDef& Class::PtClass() {              \
    PT_CLASS_DEFINITION_(Class, Base, number, version); \
    return def;                                         \
  }                                                     \
  static const ::pt::Registrar pt_registrar_##Class(Class::PtClass())
