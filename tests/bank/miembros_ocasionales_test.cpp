// The members an element or a unit keeps apart from its other members (made on their first write):
// each is stored as the member the member table names, reads back as it was written, reads its
// default on an object that never had it, and belongs to one object only once copied.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bank/consumo.h"
#include "bank/elemento.h"
#include "bank/proceso.h"
#include "bank/unidad_de_obra.h"
#include "persistence/retenido.h"
#include "platform/objectdb/record_members.h"
#include "tests/bank/conceptos_prueba.h"

namespace {

// The stored bytes of one member, through its own writer and through its neutral value.
std::string Miembro(const PtObject& o, const pt::MemberDef& m) {
  std::string sitio;
  ptdb::StoredOut out(sitio);
  m.encode(out, o);
  ptdb::EncodeValue(out, m.get(o));
  sitio.resize(out.Size());
  return sitio;
}

// The record written member by member through each member's own writer, not the level's: what
// the level's writer must write, for an object without block (whose block members it writes as
// made bytes) as for one with.
std::string PorMiembros(const PtObject& o) {
  const pt::ClassDef& clase = o.GetClassDef();
  std::string sitio;
  ptdb::StoredOut out(sitio);
  out.Append(clase.RecordHead());
  for (const pt::ClassDef* c : clase.Chain()) {
    out.Append(c->LevelHead());
    for (const pt::MemberDef& m : c->members) m.encode(out, o);
  }
  return std::string(out.Written());
}

template <class T>
struct Caso {
  const char* nombre;
  std::function<void(T&)> poner;
  int miembro;  // the only member of the class's own level that the setter changes
};

// Each setter alone: the member it changes is the one the table names (a member read from or
// written into the wrong place shows as another member changed), and the object written and read
// back gives the same bytes and the same members.
template <class T>
void ComprobarCasos(const std::vector<Caso<T>>& casos) {
  const pt::ClassDef& clase = T::PtClass();
  Retenido<T> vacio(new T());
  EXPECT_EQ(ptdb::EncodeObject(*vacio), PorMiembros(*vacio));
  for (const Caso<T>& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    Retenido<T> objeto(new T());
    caso.poner(*objeto);
    for (const pt::MemberDef& m : clase.members)
      EXPECT_EQ(Miembro(*objeto, m) != Miembro(*vacio, m), m.number == caso.miembro) << "member " << m.number;
    const std::string bytes = ptdb::EncodeObject(*objeto);
    EXPECT_EQ(bytes, PorMiembros(*objeto));
    PtObject* leido = nullptr;
    ASSERT_EQ(ptdb::ReadStoredObject(bytes, &clase, nullptr, leido), pt::kOk);
    Retenido<T> cargado(static_cast<T*>(leido));
    EXPECT_EQ(ptdb::EncodeObject(*cargado), bytes);
    for (const pt::MemberDef& m : clase.members)
      EXPECT_EQ(Miembro(*cargado, m), Miembro(*objeto, m)) << "member " << m.number;
  }
}

TEST(MiembrosOcasionales, EachElementMemberIsStoredWhereTheTableSays) {
  using E = Elemento;
  ComprobarCasos<E>({
      {"unit (kept in the object)", [](E& e) { e.AsignarUnidad("m2"); }, E::kUnidad},
      {"kind", [](E& e) { e.AsignarTipo(3); }, E::kTipo},
      {"category", [](E& e) { e.AsignarCategoria("CAT"); }, E::kCategoria},
      {"category number", [](E& e) { e.AsignarCategoriaNumero(12); }, E::kCategoria},
      {"energy", [](E& e) { e.AsignarEnergia(1.5); }, E::kEnergia},
      {"CO2", [](E& e) { e.AsignarEmisionCO2(2.5); }, E::kEmisionCO2},
      {"mass", [](E& e) { e.AsignarMasa(3.5); }, E::kMasa},
      {"volume", [](E& e) { e.AsignarVolumen(4.5); }, E::kVolumen},
      {"a negative zero volume", [](E& e) { e.AsignarVolumen(-0.0); }, E::kVolumen},
      {"waste code", [](E& e) { e.AsignarCodigoLER("170101"); }, E::kCodigoLER},
      {"auxiliary text", [](E& e) { e.AsignarTextoAuxiliar("aux"); }, E::kTextoAuxiliar},
      {"a wide empty auxiliary text", [](E& e) { e.AsignarTextoAuxiliar(PtString(std::u16string())); },
       E::kTextoAuxiliar},
      {"integer 1", [](E& e) { e.AsignarValorEntero1(7); }, E::kValorEntero1},
      {"integer 2", [](E& e) { e.AsignarValorEntero2(-8); }, E::kValorEntero2},
      {"stored prices", [](E& e) { e.PreciosGuardados().Append(Precio(Dinero(9.25, 2))); },
       E::kPreciosGuardados},
      {"energy part A", [](E& e) { e.AsignarEnergiaParteA(5.5); }, E::kEnergiaParteA},
      {"a default written", [](E& e) { e.AsignarMasa(0.0), e.AsignarCategoria(""), e.AsignarUnidad("m"); },
       E::kUnidad},
  });
}

TEST(MiembrosOcasionales, EachUnitMemberIsStoredWhereTheTableSays) {
  using U = UnidadDeObra;
  ComprobarCasos<U>({
      {"unit of measure (kept in the object)", [](U& u) { u.AsignarUnidadMedida("m3"); }, U::kUnidadMedida},
      {"order", [](U& u) { u.AsignarOrden(4); }, U::kOrden},
      {"euro decimals", [](U& u) { u.AsignarEuroDosDecimales(1); }, U::kEuroDosDecimales},
      {"category", [](U& u) { u.AsignarCategoria("CAT"); }, U::kCategoria},
      {"value", [](U& u) { u.AsignarValorUnidad(6.5); }, U::kValorUnidad},
  });
}

// The other classes with a block: an object as made writes what its members write one by one.
TEST(MiembrosOcasionales, AnObjectWithoutBlockWritesWhatItsMembersWrite) {
  Retenido<Consumo> consumo(new Consumo());
  EXPECT_EQ(ptdb::EncodeObject(*consumo), PorMiembros(*consumo));
  Retenido<Proceso> proceso(new Proceso());
  EXPECT_EQ(ptdb::EncodeObject(*proceso), PorMiembros(*proceso));
}

// A block of its own for each copy: writing the copy leaves the original as it was, and a copy of
// an object without block reads the defaults again.
TEST(MiembrosOcasionales, ACopyOwnsItsBlock) {
  struct Bloque {
    PtString texto_;
    double cifra_ = 0.0;
    PtOnDemandSet lista_;
    void PonerBase(const ptdb::BaseLink& base) { lista_.SetBaseLink(base); }
    const ptdb::BaseLink& Base() const { return lista_.GetBaseLink(); }
  };
  Apartado<Bloque> original;
  original.Poner(&Bloque::cifra_, 0.0);
  EXPECT_FALSE(original.Hecho()) << "a default written makes no block";
  original.Poner(&Bloque::texto_, PtString("uno"));
  Apartado<Bloque> copia(original);
  copia.Poner(&Bloque::texto_, PtString("dos"));
  Apartado<Bloque> asignada;
  asignada = original;
  asignada.Escribir().cifra_ = 2.0;
  EXPECT_EQ(original.Leer().texto_.Narrow(), "uno");
  EXPECT_EQ(original.Leer().cifra_, 0.0);
  EXPECT_EQ(copia.Leer().texto_.Narrow(), "dos");
  EXPECT_EQ(asignada.Leer().texto_.Narrow(), "uno");
  asignada = Apartado<Bloque>();
  EXPECT_TRUE(asignada.Leer().texto_.IsEmpty());
  EXPECT_EQ(asignada.Leer().cifra_, 0.0);
}

class MiembrosOcasionalesBase : public ConceptosTest {};

// Stored without any member kept apart and read back: the defaults; the lists read from the
// object's base, so that entries added later are stored and found again. An element copied from
// another has figures of its own.
TEST_F(MiembrosOcasionalesBase, ObjectsReadWithoutBlockTakeMembersLater) {
  NuevoElemento("E1")->Forget();
  NuevoElemento("E2")->Forget();
  NuevaUnidad("U1")->Forget();
  NuevaUnidad("U2")->Forget();
  ReabrirBase();

  Retenido<Elemento> e1(Buscar<Elemento, IteradorElemento>("E1"));
  Retenido<Elemento> e2(Buscar<Elemento, IteradorElemento>("E2"));
  ASSERT_TRUE(e1 && e2);
  EXPECT_TRUE(e1->Categoria().IsEmpty());
  EXPECT_EQ(e1->Masa(), 0.0);
  EXPECT_EQ(e1->Energia(), 0.0);
  EXPECT_EQ(e1->Elementos().GetBase(), base_) << "the list reads from the element's base";
  e1->AnadirElemento(e2.get());
  e1->AsignarMasa(2.0);
  ASSERT_EQ(e1->Store(0), 0);
  Retenido<UnidadDeObra> u1(Buscar<UnidadDeObra, IteradorUnidadDeObra>("U1"));
  Retenido<UnidadDeObra> u2(Buscar<UnidadDeObra, IteradorUnidadDeObra>("U2"));
  ASSERT_TRUE(u1 && u2);
  EXPECT_TRUE(u1->Categoria().IsEmpty());
  EXPECT_EQ(u1->ValorUnidad(), 0.0);
  u1->AnadirUnidadLista(u2.get());
  ASSERT_EQ(u1->Store(0), 0);

  *e2 = *e1;
  e2->AsignarMasa(5.0);
  ASSERT_EQ(e2->Store(0), 0);
  EXPECT_EQ(e1->Masa(), 2.0);
  e1.Soltar();
  e2.Soltar();
  u1.Soltar();
  u2.Soltar();
  ReabrirBase();

  Retenido<Elemento> leido(Buscar<Elemento, IteradorElemento>("E1"));
  ASSERT_TRUE(leido);
  EXPECT_EQ(leido->Masa(), 2.0);
  ASSERT_EQ(leido->Elementos().GetNum(), 1);
  Retenido<Elemento> componente;
  ASSERT_EQ(leido->Elementos().Get(componente.Recibir(), 0), 0);
  EXPECT_EQ(componente->ObtenerCodigo().Narrow(), "E2");
  EXPECT_EQ(componente->Masa(), 5.0);
  Retenido<UnidadDeObra> unidad(Buscar<UnidadDeObra, IteradorUnidadDeObra>("U1"));
  ASSERT_TRUE(unidad);
  ASSERT_EQ(unidad->ListaUnidades().GetNum(), 1);
  EXPECT_TRUE(unidad->ReiniciarListaUnidades());
}

}  // namespace
