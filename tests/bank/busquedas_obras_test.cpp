// The bank's searches over every searched class: the union by text in its class order with each
// object once, keyword lists, code prefixes (budgets' leading "_", "_" and "*" literal), the
// lookups by member 13, and the extent views of associated concepts, entities and certifications.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "bank/acceso_banco.h"
#include "bank/capitulo_elementos.h"
#include "bank/capitulo_unidades.h"
#include "bank/documento.h"
#include "bank/entidad.h"
#include "persistence/excepciones_persistencia.h"
#include "specs/concepto_parametrico.h"
#include "tests/bank/conceptos_prueba.h"
#include "works/capitulo_presupuesto.h"
#include "works/certificacion.h"
#include "works/linea_medicion.h"
#include "works/medicion.h"
#include "works/partida_alzada.h"
#include "works/presupuesto.h"

namespace {

// The bank is loaded once in SetUp and given up in TearDown. Because it is loaded before the tests
// store their objects, the later checks show which views see objects added after loading.
class BusquedasObrasTest : public ConceptosTest {
 protected:
  void SetUp() override {
    ConceptosTest::SetUp();
    banco_ = ObtenerBanco(base_);
    // A fatal failure here skips the test body but still runs TearDown, which is why TearDown
    // tests banco_ for null.
    ASSERT_NE(banco_, nullptr);
  }
  void TearDown() override {
    if (banco_) banco_->Forget();
    ConceptosTest::TearDown();
  }

  // Stores the new object (given its code through Turno's setter when there is one), gives it up.
  template <class T>
  void Guardar(T* objeto, const char* codigo, void (*preparar)(T&) = nullptr) {
    // The code is set before preparar runs, and both happen before Assign and Store. The ASSERTs
    // return only from this helper, so a failed store does not stop the calling test.
    objeto->AsignarCodigo(codigo);
    if (preparar) preparar(*objeto);
    ASSERT_EQ(objeto->Assign(base_), 0);
    ASSERT_GE(objeto->Store(0), 0);
    objeto->Forget();
  }

  // Null until SetUp succeeds.
  Banco* banco_ = nullptr;
};

// "Class:code" of each entry, in the set's order.
std::vector<std::string> Entradas(PtObjectSet& conjunto) {
  // Produces one "Class:code" entry per slot in the set's own order, so tests can check both
  // membership and ordering. A failed Get yields "?".
  std::vector<std::string> entradas;
  for (int k = 0; k < conjunto.GetNum(); ++k) {
    PtObject* objeto = nullptr;
    if (conjunto.Get(objeto, k, 0) < 0 || !objeto) {
      entradas.emplace_back("?");
      continue;
    }
    auto* turno = dynamic_cast<Turno*>(objeto);
    std::string codigo = turno ? PtStringATexto(turno->ObtenerCodigo()) : "";
    // For a Documento, its own Codigo replaces whatever ObtenerCodigo gave, which is how
    // "Documento:D1" gets its code.
    if (auto* documento = dynamic_cast<Documento*>(objeto)) codigo = PtStringATexto(documento->Codigo());
    entradas.push_back(std::string(objeto->GetClassDef().name) + ":" + codigo);
    conjunto.Unget(objeto);
  }
  return entradas;
}

using Lista = std::vector<std::string>;

// Left out: U2 (no text), CP2 ("Muro" on a budget chapter) and L2 ("losa"). U1 appears once
// although both its summary and its keyword match. CP1 follows CE although it was stored earlier,
// so the search's class order decides, not insertion order. Uppercase "MURO" and "MUROS" also
// match.
TEST_F(BusquedasObrasTest, TheTextSearchVisitsTheTwelveClassesInOrderEachObjectOnce) {
  // A unit found by its summary and by its keyword comes once.
  UnidadDeObra* unidad = NuevaUnidad("U1");
  unidad->AsignarResumen("Muro de carga");
  unidad->AnadirClave("muro");
  ASSERT_GE(unidad->Store(0), 0);
  unidad->Forget();
  NuevaUnidad("U2")->Forget();
  Elemento* elemento = NuevoElemento("E1");
  elemento->AsignarTexto("MURO");
  ASSERT_GE(elemento->Store(0), 0);
  elemento->Forget();
  // The unary + turns each captureless lambda into the plain function pointer that Guardar's
  // preparar parameter takes.
  Guardar(
      new ConceptoParametrico(), "PAR", +[](ConceptoParametrico& c) { c.AsignarResumenConcepto("muro"); });
  // Budgets search their title in sentence case too; budget chapters do not.
  Guardar(
      new Presupuesto(), "P1", +[](Presupuesto& p) { p.AsignarTitulo("Muro"); });
  Guardar(
      new CapituloPresupuesto(), "CP1", +[](CapituloPresupuesto& c) { c.AsignarTitulo("muro"); });
  Guardar(
      new CapituloPresupuesto(), "CP2", +[](CapituloPresupuesto& c) { c.AsignarTitulo("Muro"); });
  Porcentaje* porcentaje = NuevoPorcentaje("%M");
  porcentaje->AsignarTexto("del muro");
  ASSERT_GE(porcentaje->Store(0), 0);
  porcentaje->Forget();
  Guardar(
      new ConceptoAsociado(), "AS", +[](ConceptoAsociado& c) { c.AsignarResumen("Muro"); });
  Guardar(
      new CapituloUnidades(), "CU", +[](CapituloUnidades& c) { c.AsignarTitulo("Muros"); });
  Guardar(
      new CapituloElementos(), "CE", +[](CapituloElementos& c) { c.AsignarTitulo("MUROS"); });
  auto* documento = new Documento();
  documento->PonerCodigo("D1");
  documento->PonerDescripcion("plano del muro");
  ASSERT_EQ(documento->Assign(base_), 0);
  ASSERT_GE(documento->Store(0), 0);
  documento->Forget();
  Guardar(
      new Medicion(), "M1", +[](Medicion& m) { m.AsignarTexto("muro norte"); });
  Guardar(
      new LineaMedicion(), "L1", +[](LineaMedicion& l) { l.PonerComentario("MURO sur"); });
  Guardar(
      new LineaMedicion(), "L2", +[](LineaMedicion& l) { l.PonerComentario("losa"); });

  PtObjectSet todo(base_);
  banco_->BuscarTexto("muro", todo);
  EXPECT_EQ(Entradas(todo),
            (Lista{"UnidadDeObra:U1", "Elemento:E1", "ConceptoParametrico:PAR", "Presupuesto:P1",
                   "Porcentaje:%M", "ConceptoAsociado:AS", "CapituloUnidades:CU", "CapituloElementos:CE",
                   "CapituloPresupuesto:CP1", "Documento:D1", "Medicion:M1", "LineaMedicion:L1"}));
}

TEST_F(BusquedasObrasTest, KeywordListsNeedEveryKeywordExactly) {
  const std::vector<std::pair<const char*, std::vector<const char*>>> unidades = {
      {"U1", {"a", "b"}}, {"U2", {"a"}}, {"U3", {"a*"}}, {"U4", {}}};
  for (const auto& [codigo, claves] : unidades) {
    UnidadDeObra* unidad = NuevaUnidad(codigo);
    for (const char* clave : claves) unidad->AnadirClave(clave);
    ASSERT_GE(unidad->Store(0), 0);
    unidad->Forget();
  }
  Elemento* elemento = NuevoElemento("E1");
  elemento->AnadirClave("a");
  ASSERT_GE(elemento->Store(0), 0);
  struct Caso {
    std::vector<PtString> claves;
    Lista esperado;
  };
  // Every listed keyword must be present, and extra keywords do not matter: {"a"} reaches U1 with
  // its extra "b". "a*" matches only the literal "a*". {"b","c"} fails on "c", and an empty list
  // finds nothing. E1 also holds "a" but never appears in the unit searches.
  const Caso casos[] = {{{"a", "b"}, {"UnidadDeObra:U1"}},
                        {{"a"}, {"UnidadDeObra:U1", "UnidadDeObra:U2"}},
                        {{"a*"}, {"UnidadDeObra:U3"}},
                        {{"b", "c"}, {}},
                        {{}, {}}};
  for (const Caso& caso : casos) {
    PtObjectSet encontradas(base_);
    banco_->BuscarClavesUnidades(caso.claves, encontradas);
    EXPECT_EQ(Entradas(encontradas), caso.esperado) << caso.claves.size();
  }
  PtObjectSet elementos(base_);
  banco_->BuscarClavesElementos({"a"}, elementos);
  EXPECT_EQ(Entradas(elementos), Lista{"Elemento:E1"});

  // A given set holding a unit and an element: each class's search keeps its own class.
  UnidadDeObra* u2 = Buscar<UnidadDeObra, IteradorUnidadDeObra>("U2");
  PtObjectSet mezcla(base_);
  mezcla.Append(u2);
  mezcla.Append(elemento);
  PtObjectSet soloUnidades(base_);
  banco_->BuscarClaveUnidades(mezcla, "a", soloUnidades);
  EXPECT_EQ(Entradas(soloUnidades), Lista{"UnidadDeObra:U2"});
  PtObjectSet porTexto(base_);
  u2->AsignarTexto("texto comun");
  elemento->AsignarTexto("texto comun");
  ASSERT_GE(u2->Store(0), 0);
  ASSERT_GE(elemento->Store(0), 0);
  banco_->BuscarTextoElementos(mezcla, "comun", porTexto);
  EXPECT_EQ(Entradas(porTexto), Lista{"Elemento:E1"});
  u2->Forget();
  elemento->Forget();
}

TEST_F(BusquedasObrasTest, CodePrefixesAreLiteralAndBudgetsCompareALeadingUnderscoreAsStored) {
  // "A_" must not reach "AB1", and "A*" must not reach "AX2". That would happen if "_" or "*"
  // acted as wildcards.
  for (const char* codigo : {"A_1", "AB1", "A*2", "AX2"}) NuevaUnidad(codigo)->Forget();
  for (const char* codigo : {"_X1", "X2"}) Guardar(new Presupuesto(), codigo);
  struct Caso {
    const char* texto;
    Lista esperado;
  };
  // "X" does not reach "_X1", so a budget's leading underscore is compared as a stored character.
  // "%" matches no code.
  const Caso casos[] = {{"A_", {"UnidadDeObra:A_1"}},
                        {"A*", {"UnidadDeObra:A*2"}},
                        {"_X", {"Presupuesto:_X1"}},
                        {"X", {"Presupuesto:X2"}},
                        {"%", {}}};
  for (const Caso& caso : casos) {
    PtObjectSet encontrados(base_);
    banco_->BuscarPorCodigoInicial(caso.texto, encontrados);
    EXPECT_EQ(Entradas(encontrados), caso.esperado) << caso.texto;
  }
  PtObjectSet presupuestos(base_);
  // An empty prefix lists every budget, "_X1" before "X2".
  banco_->BuscarPresupuestosPorCodigoInicial("", presupuestos);
  EXPECT_EQ(Entradas(presupuestos), (Lista{"Presupuesto:_X1", "Presupuesto:X2"}));
  // The text searches take "_" and "%" as themselves.
  UnidadDeObra* unidad = Buscar<UnidadDeObra, IteradorUnidadDeObra>("AB1");
  unidad->AsignarTexto("a_b");
  ASSERT_GE(unidad->Store(0), 0);
  unidad->Forget();
  unidad = Buscar<UnidadDeObra, IteradorUnidadDeObra>("AX2");
  unidad->AsignarTexto("axb");
  ASSERT_GE(unidad->Store(0), 0);
  unidad->Forget();
  PtObjectSet porTexto(base_);
  // "a_b" finds AB1 but not "axb", so "_" is literal in text searches too.
  banco_->BuscarTextoUnidades("a_b", porTexto);
  EXPECT_EQ(Entradas(porTexto), Lista{"UnidadDeObra:AB1"});
}

TEST_F(BusquedasObrasTest, LookupsByMemberThirteenAreExactAndFollowTheClassOrder) {
  auto* capitulo = new CapituloPresupuesto("C");
  ASSERT_EQ(capitulo->Assign(base_), 0);
  ASSERT_GE(capitulo->Store(0), 0);
  auto* partida = new PartidaAlzada(capitulo);
  // Keys: both items are budget items with "K1" and "K*", M1 and L1 carry "K1", and L2 carries
  // "L".
  partida->AsignarCadena13("K1");
  ASSERT_EQ(partida->Assign(base_), 0);
  ASSERT_GE(partida->Store(0), 0);
  auto* comodin = new PartidaAlzada(capitulo);
  comodin->AsignarCadena13("K*");
  ASSERT_EQ(comodin->Assign(base_), 0);
  ASSERT_GE(comodin->Store(0), 0);
  Guardar(
      new Medicion(), "M1", +[](Medicion& m) { m.AsignarCadena13("K1"); });
  Guardar(
      new LineaMedicion(), "L1", +[](LineaMedicion& l) { l.AsignarCadena13("K1"); });
  Guardar(
      new LineaMedicion(), "L2", +[](LineaMedicion& l) { l.AsignarCadena13("L"); });

  // Three objects hold "K1", and the single lookup returns the budget item ahead of the
  // measurement and the line.
  PtObject* primero = banco_->BuscarPorCadena13("K1");
  EXPECT_EQ(primero, partida);
  if (primero) primero->Forget();
  // "K*" returns the item stored with exactly "K*", and the count of one below shows it does not
  // also match "K1".
  PtObject* exacto = banco_->BuscarPorCadena13("K*");
  EXPECT_EQ(exacto, comodin);
  if (exacto) exacto->Forget();
  PtObjectSet todos(base_);
  // The item comes first, then "Medicion:M1" at index 1 and "LineaMedicion:L1" at index 2, in the
  // class order.
  banco_->TodosPorCadena13("K1", todos);
  ASSERT_EQ(todos.GetNum(), 3);
  EXPECT_GE(todos.Find(partida), 0);
  EXPECT_EQ(Entradas(todos)[1], "Medicion:M1");
  EXPECT_EQ(Entradas(todos)[2], "LineaMedicion:L1");
  PtObjectSet conComodin(base_);
  banco_->TodosPorCadena13("K*", conComodin);
  EXPECT_EQ(conComodin.GetNum(), 1);
  PtObject* linea = banco_->BuscarPorCadena13("L");
  ASSERT_NE(linea, nullptr);
  EXPECT_EQ(std::string(linea->GetClassDef().name), "LineaMedicion");
  linea->Forget();
  // No object holds "X", so the lookup gives null.
  EXPECT_EQ(banco_->BuscarPorCadena13("X"), nullptr);
  for (Turno* t : std::vector<Turno*>{partida, comodin, capitulo}) t->Forget();
}

TEST_F(BusquedasObrasTest, ExtentViewsOfAssociatedConceptsEntitiesAndCertifications) {
  // Stored as 3, 1, 2, the certifications come back as 1, 2, 3, so the view is ordered by number,
  // not by storage.
  for (int numero : {3, 1, 2}) {
    auto* certificacion = new Certificacion();
    certificacion->PonerNumero(numero);
    ASSERT_EQ(certificacion->Assign(base_), 0);
    ASSERT_GE(certificacion->Store(0), 0);
    certificacion->Forget();
  }
  for (const char* codigo : {"ENT2", "ENT1"}) {
    auto* entidad = new Entidad();
    entidad->PonerCodigo(codigo);
    ASSERT_EQ(entidad->Assign(base_), 0);
    ASSERT_GE(entidad->Store(0), 0);
    entidad->Forget();
  }
  // Stored as AS2 then AS1, the associated concepts come back as AS1, AS2.
  for (const char* codigo : {"AS2", "AS1"}) Guardar(new ConceptoAsociado(), codigo);
  // The bank was loaded before these were stored: its extents are live.
  PtObjectSet certificaciones(base_);
  banco_->CertificacionesPorNumero(certificaciones);
  ASSERT_EQ(certificaciones.GetNum(), 3);
  for (int k = 0; k < 3; ++k) {
    PtObject* objeto = nullptr;
    ASSERT_GE(certificaciones.Get(objeto, k, 0), 0);
    auto* certificacion = dynamic_cast<Certificacion*>(objeto);
    ASSERT_NE(certificacion, nullptr);
    EXPECT_EQ(certificacion->Numero(), k + 1);
    certificaciones.Unget(objeto);
  }
  PtObjectSet entidades(base_);
  banco_->EntidadesPorCodigo(entidades);
  EXPECT_EQ(entidades.GetNum(), 2);
  PtObjectSet asociados(base_);
  banco_->ConceptosAsociadosPorCodigo(asociados);
  EXPECT_EQ(Entradas(asociados), (Lista{"ConceptoAsociado:AS1", "ConceptoAsociado:AS2"}));
  // Verified copies into a set without database.
  PtObjectSet sinBase;
  EXPECT_THROW(banco_->ConceptosAsociadosPorCodigo(sinBase), error_poet);
  EXPECT_THROW(banco_->ResiduosPorCodigo(sinBase), error_poet);
  EXPECT_EQ(sinBase.GetNum(), 0);
}

}  // namespace
