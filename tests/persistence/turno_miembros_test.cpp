// Turno's stored members: the texts and lists an object keeps apart from its other members are
// written, read and looked up as the member table declares them, whichever of them are set.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "persistence/turno.h"
#include "platform/objectdb/engine.h"
#include "platform/objectdb/record.h"
#include "platform/objectdb/record_load.h"
#include "platform/objectdb/record_members.h"
#include "tests/persistence/base_prueba.h"

namespace {

std::string Neutral(const PtObject& o) { return ptdb::Encode(ptdb::Engine::BuildRecord(o)); }

// Every stored member of the object as text, in member order.
std::string Miembros(Turno& t) {
  std::string s = std::to_string(t.ObtenerClaveOrden());
  for (const PtString& texto :
       {t.ObtenerCadena1Generica(), t.ObtenerCadena2(), t.ObtenerCadena3(), t.ObtenerCadena4()})
    s += "|" + texto.Narrow();
  for (PtStringLSet* lista : {&t.ObtenerPrimeraLista(), &t.ObtenerClaves()}) {
    s += "|";
    for (const PtString& e : lista->Items()) s += e.Narrow() + ";";
  }
  s += "|" + t.ObtenerIdentificador().Narrow() + "|" + std::to_string(t.ObtenerDocumentos().GetNum());
  for (const PtString& texto : {t.ObtenerCodigo2(), t.ObtenerCadena10(), t.ObtenerCadena11()})
    s += "|" + texto.Narrow();
  s += "|" + std::to_string(t.ObtenerValorReal()) + "|" + t.ObtenerCadena13().Narrow();
  return s;
}

struct Caso {
  const char* nombre;
  std::function<void(Turno&)> poner;
  bool vacio = false;  // writes what an object with nothing set writes
};

const std::vector<Caso>& Casos() {
  static const std::vector<Caso> casos{
      {"nothing", [](Turno&) {}, true},
      {"order key", [](Turno& t) { t.AsignarClaveOrden(7); }},
      {"text 1", [](Turno& t) { t.AsignarCadena1("C:\\uno"); }},
      {"text 2", [](Turno& t) { t.AsignarCadena2("dos"); }},
      {"text 3", [](Turno& t) { t.AsignarCadena3("tres"); }},
      {"text 4", [](Turno& t) { t.AsignarCadena4("cuatro"); }},
      {"first list", [](Turno& t) { t.AnadirCadenaPrimeraLista("p"); }},
      {"keywords", [](Turno& t) { t.AnadirClave("k1"), t.AnadirClave("k2"); }},
      {"identity", [](Turno& t) { t.AsignarIdentificador("id"); }},
      {"second code", [](Turno& t) { t.AsignarCodigo2("c2"); }},
      {"text 10", [](Turno& t) { t.AsignarCadena10("diez"); }},
      {"text 11", [](Turno& t) { t.AsignarCadena11("once"); }},
      {"real value", [](Turno& t) { t.AsignarValorReal(-2.5); }},
      {"text 13", [](Turno& t) { t.AsignarCadena13("trece"); }},
      {"a wide empty text", [](Turno& t) { t.AsignarCadena2(PtString(std::u16string())); }},
      {"a text set and emptied", [](Turno& t) { t.AsignarCadena3("x"), t.AsignarCadena3(""); }, true},
      {"an empty list read", [](Turno& t) { t.ObtenerClaves(); }, true},
  };
  return casos;
}

}  // namespace

// The member-by-member record, the whole level written at once and both reads agree for each
// member set alone: a member written or read in the wrong place, or a text or list lost when the
// others are empty, shows as different bytes or values.
TEST(TurnoMiembros, EachMemberAloneIsWrittenAndReadAsTheTableDeclaresIt) {
  const pt::ClassDef& clase = Turno::PtClass();
  auto* vacio = new Turno();
  const std::string bytesVacio = ptdb::EncodeObject(*vacio);
  vacio->Forget();
  for (const Caso& caso : Casos()) {
    SCOPED_TRACE(caso.nombre);
    auto* t = new Turno();
    caso.poner(*t);
    const std::string bytes = ptdb::EncodeObject(*t);
    EXPECT_EQ(bytes, Neutral(*t));
    EXPECT_EQ(bytes == bytesVacio, caso.vacio);

    PtObject* leido = nullptr;
    ASSERT_EQ(ptdb::ReadStoredObject(bytes, &clase, nullptr, leido), pt::kOk);
    PtObject* recorrido = nullptr;
    ptdb::RecordLevels niveles;
    ASSERT_EQ(ptdb::CheckAndReadObject(bytes, &clase, nullptr, recorrido, niveles), pt::kOk);
    ptdb::Record registro;
    ASSERT_TRUE(ptdb::Decode(bytes, registro));
    auto* aplicado = new Turno();
    ptdb::ApplyRecord(*aplicado, registro, nullptr);
    for (PtObject* o : {leido, recorrido, static_cast<PtObject*>(aplicado)}) {
      EXPECT_EQ(ptdb::EncodeObject(*o), bytes);
      EXPECT_EQ(Miembros(static_cast<Turno&>(*o)), Miembros(*t));
      o->Forget();
    }
    t->Forget();
  }
}

class TurnoMiembrosBase : public BasePrueba {};

// An object read with every text and list empty takes documents, keywords and an identity later,
// through the base it was read from, and a refresh takes them back.
TEST_F(TurnoMiembrosBase, AnObjectReadEmptyTakesDocumentsAndTextsLater) {
  Guardar(new Turno())->Forget();
  auto* documento = Guardar(new ConceptoPrueba("DOC"));
  documento->Forget();
  Reabrir();

  TurnoAllSet turnos(base_);
  Turno* t = nullptr;
  ASSERT_EQ(turnos.Get(t, 0), 0);
  EXPECT_TRUE(t->ObtenerIdentificador().IsEmpty());
  EXPECT_EQ(t->ObtenerDocumentos().GetBase(), base_) << "the list reads from the object's base";
  ConceptoPruebaAllSet conceptos(base_);
  ConceptoPrueba* doc = nullptr;
  ASSERT_EQ(conceptos.Get(doc, 0), 0);
  ASSERT_EQ(t->AnadirDocumento(doc), 0);
  t->AnadirClave("k");
  ASSERT_EQ(t->Store(0), 0);
  t->AsignarCadena2("sin guardar");
  t->AnadirClave("otra");
  ASSERT_EQ(t->Refresh(), 0);
  EXPECT_TRUE(t->ObtenerCadena2().IsEmpty());
  EXPECT_EQ(t->ObtenerClaves().GetNum(), 1);
  doc->Forget();
  t->Forget();
  Reabrir();

  TurnoAllSet despues(base_);
  ASSERT_EQ(despues.Get(t, 0), 0);
  ASSERT_EQ(t->ObtenerDocumentos().GetNum(), 1);
  Turno* leido = nullptr;
  ASSERT_EQ(t->ObtenerDocumentos().Get(leido, 0), 0);
  EXPECT_EQ(leido->ObtenerCodigo(), "DOC");
  leido->Forget();
  TurnoQuery porClave;
  porClave.FiltrarClaves("k", 1);
  PtOnDemandSet hallados(base_);
  EXPECT_EQ(despues.Query(&porClave, &hallados), 0);
  EXPECT_EQ(hallados.GetNum(), 1);
  t->Forget();
}
