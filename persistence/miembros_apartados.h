// Members kept apart: the members that almost every object of a class leaves as made all its life
// live in a block the object makes on the first write that changes one (Apartado); an object
// without it reads the members as made from one block shared by every object. A class so laid out
// is declared from the list of its members in the order of its member table, each kept in the
// object (KALVIO_PROPIO) or in the block (KALVIO_APARTADO): their numbers, type codes, stored bytes,
// keys and lists of references stay those of the member table, so that the level is written, read,
// checked at its defaults and set to them as a table of plain members would be, and reading a level
// whose kept apart members all store the bytes of their made values makes no block.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/dinero.h"
#include "persistence/tabla_clases.h"
#include "platform/objectdb/classdef.h"
#include "platform/objectdb/refs.h"
#include "platform/objectdb/sets.h"
#include "platform/objectdb/stored_bytes.h"
#include "platform/objectdb/valuesets.h"

namespace apartados {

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

// Whether `valor` stores the bytes of the member as made (`hecho`): a made value at its type's
// default is told by the type's own check.
template <class M>
bool ComoHecho(const M& valor, const M& hecho) {
  if constexpr (pt::DefaultKnown<M>)
    if (pt::MemberAtDefault(hecho)) return pt::MemberAtDefault(valor);
  return MismosBytes(valor, hecho);
}

// The base of a block without lists: none kept.
struct SinBase {
  SinBase() = default;
  explicit SinBase(PtBase*) {}
};

}  // namespace apartados

// The block of an object. `Bloque` is a struct of members with their made values; when it holds
// lists of references, they take, when the block is made, the base the object's members were last
// read from, as they would have had they been read then (`void PonerBase(const ptdb::BaseLink&)`),
// and `const ptdb::BaseLink& Base() const` answers that base back when a block made by a load is
// let go of again.
template <class Bloque>
class Apartado {
  static constexpr bool kConListas = requires(Bloque & b, const ptdb::BaseLink& base) { b.PonerBase(base); };
  using Base = std::conditional_t<kConListas, ptdb::BaseLink, apartados::SinBase>;

 public:
  Apartado() = default;
  Apartado(const Apartado& otro) : base_(otro.base_) {
    if (otro.bloque_) bloque_ = std::make_unique<Bloque>(*otro.bloque_);
  }
  // As the members would be assigned one by one (the lists keep their own base): a block of its
  // own when the other has one; without blocks on either side nothing changes.
  Apartado& operator=(const Apartado& otro) {
    if (this != &otro && (bloque_ || otro.bloque_)) Escribir() = otro.Leer();
    return *this;
  }
  ~Apartado() = default;

  // The members to read: those of an object without block are the members as made.
  const Bloque& Leer() const { return bloque_ ? *bloque_ : Vacio(); }
  // The members to write, the block made when the object has none yet.
  Bloque& Escribir() {
    if (!bloque_) [[unlikely]]
      Hacer();
    return *bloque_;
  }
  // Changes a member by `cambio`; on an object without block, a block is made only when the change
  // leaves the member storing other bytes than as made.
  template <class T, class F>
  void Cambiar(T Bloque::*campo, F cambio) {
    if (!bloque_) {
      T cambiado = Vacio().*campo;
      cambio(cambiado);
      if (apartados::ComoHecho(cambiado, Vacio().*campo)) return;
    }
    cambio(Escribir().*campo);
  }
  // Sets a member (its type's own assignment); its value as made on an object without block
  // changes nothing.
  template <class T, class V>
  void Poner(T Bloque::*campo, const V& valor) {
    if (!bloque_ && apartados::ComoHecho(static_cast<const T&>(valor), Vacio().*campo)) return;
    Escribir().*campo = valor;
  }
  bool Hecho() const { return bloque_ != nullptr; }
  Bloque* Puntero() const { return bloque_.get(); }
  // Lets go of the block, its lists' base kept for the next one.
  void Soltar() {
    if constexpr (kConListas) base_ = bloque_->Base();
    bloque_.reset();
  }
  // The base a block made later gives its lists.
  void PonerBase(PtBase* base) {
    if constexpr (kConListas) base_ = ptdb::BaseLink(base);
  }

  // The members as made; never destroyed: objects given up while the program ends still read it.
  static const Bloque& Vacio() {
    static const Bloque* const vacio = new Bloque();
    return *vacio;
  }

 private:
  [[gnu::noinline]] void Hacer() {
    bloque_ = std::make_unique<Bloque>();
    if constexpr (kConListas) bloque_->PonerBase(base_);
  }

  std::unique_ptr<Bloque> bloque_;
  [[no_unique_address]] Base base_;
};

namespace apartados {

// A member of the object itself: `Campo` (M Clase::*).
template <auto Campo>
struct EnObjeto {
  using Clase = typename pt::FieldOf<decltype(Campo)>::Class;
  using Tipo = typename pt::FieldOf<decltype(Campo)>::Type;
  static constexpr bool kEnApartado = false;

  static const Tipo& Leer(const Clase& o) { return o.*Campo; }
  static bool Decodificar(ptdb::StoredReader& in, Clase& o, PtBase* base) {
    return pt::DecodeMember(in, o.*Campo, base);
  }
  static bool DecodificarComprobado(ptdb::StoredReader& in, Clase& o, PtBase* base,
                                    ptdb::RecordLevels& niveles) {
    return pt::ReadCheckedOrNot(in, o.*Campo, base, niveles);
  }
  static bool EnDefecto(const Clase& o) { return pt::MemberAtDefault(o.*Campo); }
  static bool BloqueComoHecho(const Clase&) { return true; }
  static void LeerDefecto(Clase& o, PtBase* base) { pt::ReadMemberDefault(o.*Campo, base); }
  static pt::MemberDef Definicion(int tipo) { return pt::Member<Campo>(tipo); }
};

// A member of the object's block `Bloque_` (Apartado<B> Clase::*): `Campo` (M B::*). Read as made
// when the object has no block, written into the block made then; a list or reference of an
// object without block refers to nothing.
template <auto Bloque_, auto Campo>
struct EnApartado {
  using Clase = typename pt::FieldOf<decltype(Bloque_)>::Class;
  using Tipo = typename pt::FieldOf<decltype(Campo)>::Type;
  static constexpr bool kEnApartado = true;

  static const Tipo& Leer(const Clase& o) { return (o.*Bloque_).Leer().*Campo; }
  static Tipo& Escribir(Clase& o) { return (o.*Bloque_).Escribir().*Campo; }
  static const Tipo& ComoSeHace() {
    using A = std::remove_cvref_t<decltype(std::declval<const Clase&>().*Bloque_)>;
    return A::Vacio().*Campo;
  }
  // The stored bytes of the member as made, on an object without block, are stepped over: no
  // block is made.
  static bool Decodificar(ptdb::StoredReader& in, Clase& o, PtBase* base) {
    if (!(o.*Bloque_).Hecho() && in.SkipIfNext(BytesHechos())) {
      if constexpr (std::is_base_of_v<PtObjectSet, Tipo>) (o.*Bloque_).PonerBase(base);
      return true;
    }
    return pt::DecodeMember(in, Escribir(o), base);
  }
  // The same from bytes nobody checked yet (the bytes of the member as made are sound).
  static bool DecodificarComprobado(ptdb::StoredReader& in, Clase& o, PtBase* base,
                                    ptdb::RecordLevels& niveles) {
    const size_t inicio = in.Position();
    if (!(o.*Bloque_).Hecho() && in.SkipIfNext(BytesHechos())) {
      if constexpr (std::is_base_of_v<PtObjectSet, Tipo>) (o.*Bloque_).PonerBase(base);
      niveles.AddValue(inicio, in.Position());
      return true;
    }
    return pt::ReadCheckedOrNot(in, Escribir(o), base, niveles);
  }
  static bool EnDefecto(const Clase& o) { return pt::MemberAtDefault(Leer(o)); }
  static bool BloqueComoHecho(const Clase& o) {
    const auto* bloque = (o.*Bloque_).Puntero();
    return !bloque || ComoHecho(bloque->*Campo, ComoSeHace());
  }
  // The type's default is read into a block there is; without one, into the block made then
  // unless the member as made already is that default.
  static void LeerDefecto(Clase& o, PtBase* base) {
    if (auto* bloque = (o.*Bloque_).Puntero())
      pt::ReadMemberDefault(bloque->*Campo, base);
    else if (!pt::MemberAtDefault(ComoSeHace()))
      pt::ReadMemberDefault(Escribir(o), base);
  }

  static pt::MemberDef Definicion(int tipo) {
    pt::MemberDef def;
    def.type_code = tipo;
    def.get = [](const PtObject& o) { return pt::Codec<Tipo>::Get(Leer(De(o))); };
    def.set = [](PtObject& o, const pt::Value& v, PtBase* base) {
      pt::Codec<Tipo>::Set(Escribir(De(o)), v, base);
    };
    def.fits = &pt::Fits<Tipo>;
    def.encode = [](ptdb::StoredOut& out, const PtObject& o) { pt::EncodeMember(out, Leer(De(o))); };
    def.decode = [](ptdb::StoredReader& in, PtObject& o, PtBase* base) {
      return Decodificar(in, De(o), base);
    };
    if constexpr (std::is_base_of_v<pt::RefHolder, Tipo>) {
      def.refs = [](PtObject& o) -> pt::RefHolder* {
        auto* bloque = (De(o).*Bloque_).Puntero();
        return bloque ? &(bloque->*Campo) : nullptr;
      };
      def.is_reference = Tipo::kSingleReference;
      if constexpr (Tipo::kSingleReference)
        def.stored_id = [](const PtObject& o) { return Leer(De(o)).StoredId(); };
    }
    if constexpr (requires(Tipo & m, std::string_view bytes, PtBase * base) {
                    m.FromStoredList(bytes, base);
                  })
      def.set_stored_list = [](PtObject& o, std::string_view bytes, PtBase* base) {
        Escribir(De(o)).FromStoredList(bytes, base);
      };
    return def;
  }

 private:
  static const Clase& De(const PtObject& o) { return static_cast<const Clase&>(o); }
  static Clase& De(PtObject& o) { return static_cast<Clase&>(o); }
  static std::string_view BytesHechos() {
    static const std::string bytes = [] {
      std::string sitio;
      ptdb::StoredOut out(sitio);
      pt::EncodeMember(out, ComoSeHace());
      sitio.resize(out.Size());
      return sitio;
    }();
    return bytes;
  }
};

// A class's level from its members in table order (EnObjeto and EnApartado over the block
// `Bloque_`): the member definitions and the level's functions.
template <auto Bloque_, class... Miembros>
struct TablaApartados {
  using Clase = typename pt::FieldOf<decltype(Bloque_)>::Class;
  static constexpr bool kDefectosConocidos = (pt::DefaultKnown<typename Miembros::Tipo> && ...);
  static constexpr bool kLeidosComprobados =
      ((pt::ReadsOf<typename Miembros::Tipo>() != pt::Reads::kUnknown) && ...);

  // The definitions with the member table's type codes.
  template <size_t N>
  static std::vector<pt::MemberDef> Definiciones(const int (&tipos)[N]) {
    static_assert(N == sizeof...(Miembros), "one member for each row of the member table");
    size_t n = 0;
    return {Miembros::Definicion(tipos[n++])...};
  }

  static pt::LevelCodec Nivel() {
    pt::LevelCodec nivel;
    nivel.encode = &Escribir;
    nivel.decode = &Leer;
    if constexpr (kLeidosComprobados) nivel.read_checked = &LeerComprobado;
    if constexpr (kDefectosConocidos) {
      nivel.at_default = &EnDefecto;
      nivel.encode_default = &EscribirDefecto;
      nivel.read_default = &LeerDefecto;
    }
    return nivel;
  }

 private:
  // An object without block (nearly every one) writes each run of block members as the bytes of
  // their made values, made once.
  static void Escribir(ptdb::StoredOut& out, const PtObject& o) {
    const Clase& c = static_cast<const Clase&>(o);
    if ((c.*Bloque_).Hecho()) {
      (pt::EncodeMember(out, Miembros::Leer(c)), ...);
      return;
    }
    EscribirSinBloque(out, c, std::index_sequence_for<Miembros...>{});
  }
  template <size_t I>
  using Miembro = std::tuple_element_t<I, std::tuple<Miembros...>>;
  template <size_t I>
  static constexpr bool kEnApartado =
      I < sizeof...(Miembros) && Miembro<(I < sizeof...(Miembros) ? I : 0)>::kEnApartado;
  template <size_t... I>
  static void EscribirSinBloque(ptdb::StoredOut& out, const Clase& c, std::index_sequence<I...>) {
    (EscribirSinBloque<I>(out, c), ...);
  }
  template <size_t I>
  static void EscribirSinBloque(ptdb::StoredOut& out, const Clase& c) {
    if constexpr (!kEnApartado<I>)
      pt::EncodeMember(out, Miembro<I>::Leer(c));
    else if constexpr (I == 0 || !kEnApartado<(I > 0 ? I - 1 : 0)>)
      out.Append(Tramo<I>());
  }
  // The stored bytes of the run of block members from member I on, as made.
  template <size_t I>
  static std::string_view Tramo() {
    static const std::string bytes = [] {
      std::string sitio;
      ptdb::StoredOut out(sitio);
      EscribirTramo<I>(out);
      sitio.resize(out.Size());
      return sitio;
    }();
    return bytes;
  }
  template <size_t I>
  static void EscribirTramo(ptdb::StoredOut& out) {
    if constexpr (kEnApartado<I>) {
      pt::EncodeMember(out, Miembro<I>::ComoSeHace());
      EscribirTramo<I + 1>(out);
    }
  }
  // Reads the first `count` members; a block made for the reading and left with every member as
  // made is let go of again.
  static bool Leer(ptdb::StoredReader& in, PtObject& o, PtBase* base, uint64_t count) {
    Clase& c = static_cast<Clase&>(o);
    const bool nuevo = !(c.*Bloque_).Hecho();
    uint64_t k = 0;
    const bool leido = ((k++ >= count || Miembros::Decodificar(in, c, base)) && ...);
    if (leido && nuevo && (c.*Bloque_).Hecho() && (Miembros::BloqueComoHecho(c) && ...))
      (c.*Bloque_).Soltar();
    return leido;
  }
  // The same for every member from bytes nobody checked yet, each value checked as it is read.
  static bool LeerComprobado(ptdb::StoredReader& in, PtObject& o, PtBase* base, ptdb::RecordLevels& niveles) {
    Clase& c = static_cast<Clase&>(o);
    const bool nuevo = !(c.*Bloque_).Hecho();
    const bool leido = (Miembros::DecodificarComprobado(in, c, base, niveles) && ...);
    if (leido && nuevo && (c.*Bloque_).Hecho() && (Miembros::BloqueComoHecho(c) && ...))
      (c.*Bloque_).Soltar();
    return leido;
  }
  static bool EnDefecto(const PtObject& o) {
    const Clase& c = static_cast<const Clase&>(o);
    return (Miembros::EnDefecto(c) && ...);
  }
  static void EscribirDefecto(ptdb::StoredOut& out) {
    (pt::EncodeMemberDefault<typename Miembros::Tipo>(out), ...);
  }
  static void LeerDefecto(PtObject& o, PtBase* base) {
    Clase& c = static_cast<Clase&>(o);
    if (!(c.*Bloque_).Hecho()) (c.*Bloque_).PonerBase(base);
    (Miembros::LeerDefecto(c, base), ...);
  }
};

}  // namespace apartados

// In the class's source file, instead of KALVIO_CLASE: the declaration of a class whose block is
// its member `ocasionales_` (an Apartado<Clase::Ocasionales>), from its members in the order of its
// member table, each KALVIO_PROPIO(field) or KALVIO_APARTADO(field of the block); the type codes
// and the members' further settings (an index) come from the table, and the build fails when the
// list and the table differ in length.
#define KALVIO_PROPIO(campo) ::apartados::EnObjeto<&PtSelf::campo>
#define KALVIO_APARTADO(campo) ::apartados::EnApartado<&PtSelf::ocasionales_, &PtSelf::Ocasionales::campo>
#define KALVIO_TIPO_APARTADOS_(name, field, type_code, ...) type_code,
#define KALVIO_AJUSTE_APARTADOS_(name, field, type_code, ...) \
  (void)(miembros[static_cast<size_t>(name)] __VA_ARGS__);
#define KALVIO_CLASE_CON_APARTADOS(Clase, Base, ...)                                                     \
  KALVIO_COMPROBAR_CLASE_(Clase);                                                                        \
  const ::pt::ClassDef& Clase::PtClassFirst() {                                                          \
    using PtSelf [[maybe_unused]] = Clase;                                                               \
    using Tabla = ::apartados::TablaApartados<&Clase::ocasionales_, __VA_ARGS__>;                        \
    static constexpr int kTipos[] = {PT_MEMBERS_##Clase(KALVIO_TIPO_APARTADOS_)};                        \
    static const ::pt::ClassDef def = [] {                                                               \
      std::vector<::pt::MemberDef> miembros = Tabla::Definiciones(kTipos);                               \
      PT_MEMBERS_##Clase(KALVIO_AJUSTE_APARTADOS_) return ::pt::DefineClass<Clase, Base>(                \
          ::clases::Clase.numero, ::clases::Clase.version, #Clase, std::move(miembros), Tabla::Nivel()); \
    }();                                                                                                 \
    KALVIO_REGISTRAR_CLASE_(def);                                                                        \
  }                                                                                                      \
  static_assert(true)
