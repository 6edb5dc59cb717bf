// Members kept apart: the members that almost every object of a class leaves at their defaults all
// its life live in a block the object makes on their first write (Apartado); an object without it
// reads the defaults of one block shared by every object. A class so laid out declares its members
// with a table of descriptors (TablaApartados), so that their numbers, stored bytes, keys and
// lists of references stay those of its member table: the level is written, read, checked at its
// defaults and set to them as a table of plain members would be, and reading a level whose kept
// apart members all hold their defaults makes no block.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/objectdb/classdef.h"
#include "platform/objectdb/sets.h"
#include "platform/objectdb/stored_bytes.h"

// The block of an object. `Bloque` is a struct of members; its lists of references take, when the
// block is made, the base the object's members were last read from, as they would have had they
// been read then (`void PonerBase(const ptdb::BaseLink&)`), and `const ptdb::BaseLink& Base() const`
// answers that base back when a block made by a load is let go of again.
template <class Bloque>
class Apartado {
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

  // The members to read: those of an object without block are the defaults.
  const Bloque& Leer() const { return bloque_ ? *bloque_ : Vacio(); }
  // The members to write, the block made when the object has none yet.
  Bloque& Escribir() {
    if (!bloque_) [[unlikely]]
      Hacer();
    return *bloque_;
  }
  // Sets a member; its default value on an object without block changes nothing.
  template <class T, class V>
  void Poner(T Bloque::*campo, const V& valor) {
    if (!bloque_ && pt::MemberAtDefault(static_cast<const T&>(valor))) return;
    Escritos(campo) = valor;
  }
  bool Hecho() const { return bloque_ != nullptr; }
  Bloque* Puntero() const { return bloque_.get(); }
  // Lets go of the block, its lists' base kept for the next one.
  void Soltar() {
    base_ = bloque_->Base();
    bloque_.reset();
  }
  // The base a block made later gives its lists.
  void PonerBase(PtBase* base) { base_ = ptdb::BaseLink(base); }

  static const Bloque& Vacio() {
    // Never destroyed: objects given up while the program ends still read it.
    static const Bloque* const vacio = new Bloque();
    return *vacio;
  }

 private:
  template <class T>
  T& Escritos(T Bloque::*campo) {
    return Escribir().*campo;
  }
  [[gnu::noinline]] void Hacer() {
    bloque_ = std::make_unique<Bloque>();
    bloque_->PonerBase(base_);
  }

  std::unique_ptr<Bloque> bloque_;
  ptdb::BaseLink base_;
};

namespace apartados {

// A member of the object itself: `Campo` (M Clase::*) with its type code.
template <auto Campo, int kCodigo>
struct EnObjeto {
  using Clase = typename pt::FieldOf<decltype(Campo)>::Class;
  using Tipo = typename pt::FieldOf<decltype(Campo)>::Type;

  static const Tipo& Leer(const Clase& o) { return o.*Campo; }
  static bool Decodificar(ptdb::StoredReader& in, Clase& o, PtBase* base) {
    return pt::DecodeMember(in, o.*Campo, base);
  }
  static bool EnDefecto(const Clase& o) { return pt::MemberAtDefault(o.*Campo); }
  static bool BloqueEnDefecto(const Clase&) { return true; }
  static void LeerDefecto(Clase& o, PtBase* base) { pt::ReadMemberDefault(o.*Campo, base); }
  static pt::MemberDef Definicion() { return pt::Member<Campo>(kCodigo); }
};

// A member of the object's block `Bloque_` (Apartado<B> Clase::*): `Campo` (M B::*) with its type
// code. Read from the defaults when the object has no block, written into the block made then; a
// list of references of an object without block holds none.
template <auto Bloque_, auto Campo, int kCodigo>
struct EnApartado {
  using Clase = typename pt::FieldOf<decltype(Bloque_)>::Class;
  using Tipo = typename pt::FieldOf<decltype(Campo)>::Type;
  static_assert(pt::DefaultKnown<Tipo>, "a member kept apart must know its default");

  static const Tipo& Leer(const Clase& o) { return (o.*Bloque_).Leer().*Campo; }
  static Tipo& Escribir(Clase& o) { return (o.*Bloque_).Escribir().*Campo; }
  // The default's stored bytes on an object without block are stepped over: no block is made.
  static bool Decodificar(ptdb::StoredReader& in, Clase& o, PtBase* base) {
    if (!(o.*Bloque_).Hecho()) {
      const std::string_view defecto = BytesDefecto();
      const size_t inicio = in.Position();
      std::string_view leidos;
      if (in.Bytes(defecto.size(), leidos) && leidos == defecto) {
        if constexpr (std::is_base_of_v<PtObjectSet, Tipo>) (o.*Bloque_).PonerBase(base);
        return true;
      }
      in.MoveTo(inicio);
    }
    return pt::DecodeMember(in, Escribir(o), base);
  }
  static bool EnDefecto(const Clase& o) {
    const auto* bloque = (o.*Bloque_).Puntero();
    return !bloque || pt::MemberAtDefault(bloque->*Campo);
  }
  static bool BloqueEnDefecto(const Clase& o) { return EnDefecto(o); }
  static void LeerDefecto(Clase& o, PtBase* base) {
    if (auto* bloque = (o.*Bloque_).Puntero()) pt::ReadMemberDefault(bloque->*Campo, base);
  }

  static pt::MemberDef Definicion() {
    pt::MemberDef def;
    def.type_code = kCodigo;
    def.get = [](const PtObject& o) { return pt::Codec<Tipo>::Get(Leer(De(o))); };
    def.set = [](PtObject& o, const pt::Value& v, PtBase* base) {
      pt::Codec<Tipo>::Set(Escribir(De(o)), v, base);
    };
    def.fits = &pt::Fits<Tipo>;
    def.encode = [](ptdb::StoredOut& out, const PtObject& o) { pt::EncodeMember(out, Leer(De(o))); };
    def.decode = [](ptdb::StoredReader& in, PtObject& o, PtBase* base) {
      return pt::DecodeMember(in, Escribir(De(o)), base);
    };
    if constexpr (std::is_base_of_v<pt::RefHolder, Tipo>) {
      static_assert(!Tipo::kSingleReference, "a single reference is not kept apart");
      def.refs = [](PtObject& o) -> pt::RefHolder* {
        auto* bloque = (De(o).*Bloque_).Puntero();
        return bloque ? &(bloque->*Campo) : nullptr;
      };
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
  static std::string_view BytesDefecto() {
    static const std::string bytes = [] {
      std::string sitio;
      ptdb::StoredOut out(sitio);
      pt::EncodeMemberDefault<Tipo>(out);
      sitio.resize(out.Size());
      return sitio;
    }();
    return bytes;
  }
};

// A class's level from its members in schema order (EnObjeto and EnApartado over the block
// `Bloque_`): the member definitions and the level's functions.
template <auto Bloque_, class... Miembros>
struct TablaApartados {
  using Clase = typename pt::FieldOf<decltype(Bloque_)>::Class;
  static_assert((pt::DefaultKnown<typename Miembros::Tipo> && ...));
  static constexpr size_t kMiembros = sizeof...(Miembros);

  static std::vector<pt::MemberDef> Definiciones() { return {Miembros::Definicion()...}; }

  static pt::LevelCodec Nivel() {
    pt::LevelCodec nivel;
    nivel.encode = &Escribir;
    nivel.decode = &Leer;
    nivel.at_default = &EnDefecto;
    nivel.encode_default = &EscribirDefecto;
    nivel.read_default = &LeerDefecto;
    return nivel;
  }

 private:
  static void Escribir(ptdb::StoredOut& out, const PtObject& o) {
    const Clase& c = static_cast<const Clase&>(o);
    (pt::EncodeMember(out, Miembros::Leer(c)), ...);
  }
  // Reads the first `count` members; a block made for the reading and left with every member at
  // its default is let go of again.
  static bool Leer(ptdb::StoredReader& in, PtObject& o, PtBase* base, uint64_t count) {
    Clase& c = static_cast<Clase&>(o);
    const bool nuevo = !(c.*Bloque_).Hecho();
    uint64_t k = 0;
    const bool leido = ((k++ >= count || Miembros::Decodificar(in, c, base)) && ...);
    if (leido && nuevo && (c.*Bloque_).Hecho() && (Miembros::BloqueEnDefecto(c) && ...))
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
