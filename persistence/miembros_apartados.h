// Members that almost every object of a class leaves as made all its life, kept apart in a block
// the object makes on their first write (as Turno keeps its shared texts): an object without the
// block reads the members as made. The class's declaration is written out from a list of its
// members, each kept in the object (Propio) or in the block (EnBloque); the members, their numbers
// and the stored bytes are those of the class's member table.
#pragma once

#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/dinero.h"
#include "persistence/tabla_clases.h"
#include "persistence/turno.h"
#include "platform/objectdb/refs.h"
#include "platform/objectdb/sets.h"
#include "platform/objectdb/stored_bytes.h"
#include "platform/objectdb/valuesets.h"

namespace miembros {

template <class M>
bool EscritosIguales(const M& a, const M& b) {
  thread_local std::string sala_a;
  thread_local std::string sala_b;
  ptdb::StoredOut ea(sala_a);
  pt::EncodeMember(ea, a);
  ptdb::StoredOut eb(sala_b);
  pt::EncodeMember(eb, b);
  return ea.Size() == eb.Size() && sala_a.compare(0, ea.Size(), sala_b, 0, eb.Size()) == 0;
}

// Whether two values of a member store the same bytes: compared as the values for the kinds whose
// bytes are their value's (numbers bit by bit, times, amounts, references, empty lists), else as
// the bytes written.
template <class M>
bool MismosBytes(const M& a, const M& b) {
  if constexpr (std::is_floating_point_v<M>) {
    return std::bit_cast<uint64_t>(static_cast<double>(a)) == std::bit_cast<uint64_t>(static_cast<double>(b));
  } else if constexpr (std::is_integral_v<M>) {
    return a == b;
  } else if constexpr (std::is_same_v<M, PtTime>) {
    return a.ToInt() == b.ToInt();
  } else if constexpr (std::is_same_v<M, Dinero>) {
    return a.Decimales() == b.Decimales() && MismosBytes(a.Valor(), b.Valor());
  } else if constexpr (std::is_base_of_v<PtRef, M>) {
    return a.StoredId() == b.StoredId();
  } else {
    if constexpr (std::is_base_of_v<PtObjectSet, M>) {
      if (a.WritesEmptyList() && b.WritesEmptyList()) return true;
    } else if constexpr (std::is_base_of_v<PtValueSet, M>) {
      if (a.Items().empty() && b.Items().empty()) return true;
    }
    return EscritosIguales(a, b);
  }
}

}  // namespace miembros

// The block of a class's seldom-written members: absent until the first write; a copy copies it.
// A block whose lists of objects are made after a load takes the base the load gave the object's
// lists (B::TomarBase, when the block has such lists).
template <class B>
class Apartados {
 public:
  Apartados() = default;
  Apartados(const Apartados& otro) : bloque_(otro.bloque_ ? std::make_unique<B>(*otro.bloque_) : nullptr) {}
  Apartados& operator=(const Apartados& otro) {
    if (this != &otro) bloque_ = otro.bloque_ ? std::make_unique<B>(*otro.bloque_) : nullptr;
    return *this;
  }
  ~Apartados() = default;

  // The members to read: those of the empty block when the object has none.
  const B& Leidos() const { return bloque_ ? *bloque_ : Vacios(); }
  // The members to write, the block made first when the object has none.
  B& Escritos(const Turno& dueno) {
    if (!bloque_) [[unlikely]]
      Crear(dueno);
    return *bloque_;
  }
  // Changes a member by `cambio`; without a block, one is made only when the change leaves the
  // member storing other bytes than as made.
  template <class M, class F>
  void Cambiar(const Turno& dueno, M B::*campo, F cambio) {
    if (!bloque_) {
      M cambiado = Vacios().*campo;
      cambio(cambiado);
      if (miembros::MismosBytes(cambiado, Vacios().*campo)) return;
    }
    cambio(Escritos(dueno).*campo);
  }
  // Assigns a member (its type's own assignment) the same way.
  template <class M, class V>
  void Poner(const Turno& dueno, M B::*campo, const V& valor) {
    Cambiar(dueno, campo, [&valor](M& m) { m = valor; });
  }
  B* Bloque() const { return bloque_.get(); }
  void Soltar() { bloque_.reset(); }
  // The members as made; never destroyed (objects given up while the program ends still read it).
  static const B& Vacios() {
    static const B* const vacios = new B();
    return *vacios;
  }

 private:
  void Crear(const Turno& dueno) {
    bloque_ = std::make_unique<B>();
    if constexpr (requires(B & b) { b.TomarBase(dueno.BaseDeListas()); })
      bloque_->TomarBase(dueno.BaseDeListas());
  }

  std::unique_ptr<B> bloque_;
};

namespace miembros {

// A member kept in the object itself.
template <auto Campo>
struct Propio {
  using T = typename pt::FieldOf<decltype(Campo)>::Class;
  using M = typename pt::FieldOf<decltype(Campo)>::Type;
  static constexpr bool kEnBloque = false;
  static const M& Leer(const PtObject& o) { return static_cast<const T&>(o).*Campo; }
  static M& Escribir(PtObject& o) { return static_cast<T&>(o).*Campo; }
  static pt::MemberDef Definir(int tipo) { return pt::Member<Campo>(tipo); }
  static bool Decodificar(ptdb::StoredReader& in, PtObject& o, PtBase* base) {
    return pt::DecodeMember(in, Escribir(o), base);
  }
  static void LeerDefecto(PtObject& o, PtBase* base) { pt::ReadMemberDefault(Escribir(o), base); }
};

// A member of the block `Bloque` (the object's Apartados<B>) of the class.
template <auto Bloque, auto Campo>
struct EnBloque {
  using T = typename pt::FieldOf<decltype(Bloque)>::Class;
  using M = typename pt::FieldOf<decltype(Campo)>::Type;
  static constexpr bool kEnBloque = true;
  static const M& Leer(const PtObject& o) { return (static_cast<const T&>(o).*Bloque).Leidos().*Campo; }
  static M& Escribir(PtObject& o) {
    T& t = static_cast<T&>(o);
    return (t.*Bloque).Escritos(t).*Campo;
  }
  static M* SiHay(PtObject& o) {
    auto* bloque = (static_cast<T&>(o).*Bloque).Bloque();
    return bloque ? &(bloque->*Campo) : nullptr;
  }
  static const M& ComoHecho() {
    using A = std::remove_cvref_t<decltype(std::declval<T&>().*Bloque)>;
    return A::Vacios().*Campo;
  }
  // Reads a stored value: an object without the block reads it into a copy of the member as made
  // first, and makes the block (reading the value again into it) only when the value stores other
  // bytes: most loads then make and let go of no block.
  static bool Decodificar(ptdb::StoredReader& in, PtObject& o, PtBase* base) {
    if (M* m = SiHay(o)) return pt::DecodeMember(in, *m, base);
    ptdb::StoredReader otraVez = in;
    M leido = ComoHecho();
    if (!pt::DecodeMember(in, leido, base)) return false;
    return MismosBytes(leido, ComoHecho()) || pt::DecodeMember(otraVez, Escribir(o), base);
  }
  // The type's default is written into a block there is; without one, into the block made then
  // unless the member as made already is that default.
  static void LeerDefecto(PtObject& o, PtBase* base) {
    if (SiHay(o) || !pt::MemberAtDefault(Leer(o))) pt::ReadMemberDefault(Escribir(o), base);
  }
  static pt::MemberDef Definir(int tipo) {
    pt::MemberDef def;
    def.type_code = tipo;
    def.get = [](const PtObject& o) { return pt::Codec<M>::Get(Leer(o)); };
    def.set = [](PtObject& o, const pt::Value& v, PtBase* base) { pt::Codec<M>::Set(Escribir(o), v, base); };
    def.fits = &pt::Fits<M>;
    def.encode = [](ptdb::StoredOut& out, const PtObject& o) { pt::EncodeMember(out, Leer(o)); };
    def.decode = &Decodificar;
    if constexpr (std::is_base_of_v<pt::RefHolder, M>) {
      // Without a block the member refers to nothing.
      def.refs = [](PtObject& o) -> pt::RefHolder* { return SiHay(o); };
      def.is_reference = M::kSingleReference;
      if constexpr (M::kSingleReference) def.stored_id = [](const PtObject& o) { return Leer(o).StoredId(); };
    }
    if constexpr (requires(M & m, std::string_view bytes, PtBase * base) { m.FromStoredList(bytes, base); })
      def.set_stored_list = [](PtObject& o, std::string_view bytes, PtBase* base) {
        Escribir(o).FromStoredList(bytes, base);
      };
    return def;
  }
};

// The declaration of class T (derived from Base) from its members in table order and their type
// codes.
template <class T, class Base, auto Bloque, class... Ms, size_t N>
pt::ClassDef Declarar(const FilaClase& fila, const int (&tipos)[N]) {
  static_assert(N == sizeof...(Ms), "one member for each row of the member table");
  size_t n = 0;
  std::vector<pt::MemberDef> definiciones{Ms::Definir(tipos[n++])...};
  pt::LevelCodec nivel;
  nivel.encode = [](ptdb::StoredOut& out, const PtObject& o) { (pt::EncodeMember(out, Ms::Leer(o)), ...); };
  nivel.decode = [](ptdb::StoredReader& in, PtObject& o, PtBase* base, uint64_t count) {
    uint64_t k = 0;
    return ((k++ >= count || Ms::Decodificar(in, o, base)) && ...);
  };
  if constexpr ((pt::DefaultKnown<typename Ms::M> && ...)) {
    nivel.at_default = [](const PtObject& o) { return (pt::MemberAtDefault(Ms::Leer(o)) && ...); };
    nivel.encode_default = [](ptdb::StoredOut& out) { (pt::EncodeMemberDefault<typename Ms::M>(out), ...); };
    nivel.read_default = [](PtObject& o, PtBase* base) { (Ms::LeerDefecto(o, base), ...); };
  }
  return pt::DefineClass<T, Base>(fila.numero, fila.version, fila.nombre, std::move(definiciones), nivel);
}

}  // namespace miembros

// In the class's source file, instead of KALVIO_CLASE: the declaration of a class whose block is
// its member `apartados_` (an Apartados<Clase::Apartado>), from its members in the order of its
// member table, each KALVIO_PROPIO(field) or KALVIO_APARTADO(field of the block); the type codes
// come from the table, and the build fails when the list and the table differ in length.
#define KALVIO_PROPIO(campo) ::miembros::Propio<&PtSelf::campo>
#define KALVIO_APARTADO(campo) ::miembros::EnBloque<&PtSelf::apartados_, &PtSelf::Apartado::campo>
#define KALVIO_TIPO_MIEMBRO_(name, field, type_code, ...) type_code,
#define KALVIO_CLASE_CON_APARTADOS(Clase, Base, ...)                                                 \
  static_assert(::clases::Clase.tipo == TipoClase::Persistente, #Clase " is no class row");          \
  static_assert(ClaseEnListaDeRegistro<Clase>::value, #Clase                                         \
                " is in no registration list: add it to its layer's list and include that "          \
                "list's header here");                                                               \
  const ::pt::ClassDef& Clase::PtClass() {                                                           \
    using PtSelf [[maybe_unused]] = Clase;                                                           \
    static constexpr int kTipos[] = {PT_MEMBERS_##Clase(KALVIO_TIPO_MIEMBRO_)};                      \
    static const ::pt::ClassDef def =                                                                \
        ::miembros::Declarar<Clase, Base, &Clase::apartados_, __VA_ARGS__>(::clases::Clase, kTipos); \
    static const bool registrada = (::pt::RegisterClass(&def), true);                                \
    (void)registrada;                                                                                \
    return def;                                                                                      \
  }                                                                                                  \
  static_assert(true)
