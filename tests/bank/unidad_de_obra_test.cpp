// Units of work: construction, codes and texts, finds by code, the unit-of-measure check, the legacy
// unit list reset; the where-used lists of units, elements and percentages.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "bank/acceso_banco.h"
#include "tests/bank/conceptos_prueba.h"

namespace {

using UnidadDeObraTest = ConceptosTest;

// A manager over a base a test opened.
class GestorSobreBase : public BaseGBD {
 public:
  // The base stays the test's: the constructor points base_ at it, and the destructor sets base_
  // back to null before BaseGBD's destructor runs.
  explicit GestorSobreBase(PtBase* base) : BaseGBD("LOCAL") { base_ = base; }
  ~GestorSobreBase() override { base_ = nullptr; }
};

// A new unit has six prices at 0 and two alternatives that each refer back to it, with a stored
// price of 12 decimals. Its order is the largest 32-bit int and its decimals are the bank's DS.
// "__AB_C" is stored as "!!AB_C" but read as given.
TEST_F(UnidadDeObraTest, NewUnitHasPricesAlternativesOrderAndTheBanksDecimals) {
  UnidadDeObra* unidad = NuevaUnidad("__AB_C");
  EXPECT_EQ(unidad->Precios().GetNum(), 6);
  for (const Precio& precio : unidad->Precios().Items()) EXPECT_EQ(precio.Importe().Valor(), 0.0);
  ASSERT_EQ(unidad->Procesos().GetNum(), 2);
  for (int k = 0; k < 2; ++k) {
    Proceso* proceso = Alternativa(*unidad, k);
    EXPECT_TRUE(proceso->ReferenciaUnidad().Refers(unidad));
    EXPECT_EQ(proceso->PrecioGuardado().Decimales(), 12);
    proceso->Forget();
  }
  EXPECT_EQ(unidad->Orden(), 2147483647);
  EXPECT_EQ(unidad->ObtenerDecimales(), DecimalesDSBanco(base_));
  EXPECT_EQ(unidad->CodigoGuardado(), "!!AB_C");
  EXPECT_EQ(unidad->ObtenerCodigo(), "__AB_C");
  unidad->Forget();

  ReabrirBase();
  // Both the given form and the stored form find the unit, through the extent iterator and through
  // the bank.
  for (const char* buscado : {"__AB_C", "!!AB_C"}) {
    UnidadDeObra* cursor = Buscar<UnidadDeObra, IteradorUnidadDeObra>(buscado);
    ASSERT_NE(cursor, nullptr) << buscado;
    EXPECT_EQ(cursor->ObtenerCodigo(), "__AB_C");
    cursor->Forget();
    Banco* banco = ObtenerBanco(base_);
    UnidadDeObra* unidadBanco = banco->BuscarUnidadDeObraPorCodigo(buscado);
    ASSERT_NE(unidadBanco, nullptr) << buscado;
    unidadBanco->Forget();
    banco->Forget();
  }
}

TEST_F(UnidadDeObraTest, CodesAreComparedLiterally) {
  NuevaUnidad("A*B")->Forget();
  NuevaUnidad("AXB")->Forget();
  NuevoElemento("E*")->Forget();
  NuevoElemento("EF")->Forget();
  Banco* banco = ObtenerBanco(base_);
  // "A*B" finds only itself, and "A*" finds nothing although "A*B" and "AXB" exist, so "*" is
  // matched literally.
  UnidadDeObra* unidad = banco->BuscarUnidadDeObraPorCodigo("A*B");
  ASSERT_NE(unidad, nullptr);
  EXPECT_EQ(unidad->ObtenerCodigo(), "A*B");
  unidad->Forget();
  EXPECT_EQ(banco->BuscarUnidadDeObraPorCodigo("A*"), nullptr);
  Elemento* elemento = banco->BuscarElementoPorCodigo("E*");
  ASSERT_NE(elemento, nullptr);
  EXPECT_EQ(elemento->ObtenerCodigo(), "E*");
  elemento->Forget();
  banco->Forget();
}

// The codes of the units the query finds over the unit extent, in the query's order.
std::vector<std::string> UnidadesConsultadas(PtBase* base, UnidadDeObraQuery& consulta) {
  UnidadDeObraAllSet unidades(base);
  PtObjectSet encontradas(base);
  std::vector<std::string> codigos;
  // A failed query gives an empty list.
  if (unidades.Query(&consulta, &encontradas) < 0) return codigos;
  for (int k = 0; k < encontradas.GetNum(); ++k) {
    PtObject* objeto = nullptr;
    // Found units that fail to load are skipped rather than listed.
    if (encontradas.Get(objeto, k) < 0) continue;
    // The query runs over the unit extent, so every result is a UnidadDeObra.
    codigos.push_back(static_cast<UnidadDeObra*>(objeto)->ObtenerCodigo().Narrow());
    encontradas.Unget(objeto);
  }
  return codigos;
}

// Members 2 to 5 are the code, text, summary and unit of measure; 11 is the order, 12 the decimals
// set by AsignarEstadoCalculo and 13 the category. An argument of 1 to OrdenarPor sorts
// descending. The code condition sees the stored form, so "_C" is found only as "!C".
TEST_F(UnidadDeObraTest, QueryMembersAreNumberedFromTwo) {
  struct Datos {
    const char* codigo;
    const char* texto;
    const char* resumen;
    const char* unidad;
    int32_t orden;
    uint8_t decimales;
    const char* categoria;
  };
  for (const Datos& d :
       {Datos{"B2", "beta", "Zeta", "m2", 3, 3, "cat1"}, Datos{"A1", "alfa", "Ypsilon", "m3", 1, 2, "cat2"},
        Datos{"_C", "gamma", "Xi", "m2", 2, 2, "cat0"}}) {
    UnidadDeObra* unidad = NuevaUnidad(d.codigo);
    unidad->AsignarTexto(d.texto);
    unidad->AsignarResumen(d.resumen);
    unidad->AsignarUnidadMedida(d.unidad);
    unidad->AsignarOrden(d.orden);
    unidad->AsignarEstadoCalculo(d.decimales);
    unidad->AsignarCategoria(d.categoria);
    ASSERT_GE(unidad->Store(0), 0);
    unidad->Forget();
  }
  using Codigos = std::vector<std::string>;
  struct Caso {
    const char* nombre;
    void (*preparar)(UnidadDeObraQuery&);
    Codigos esperado;
  };
  const Caso casos[] = {
      {"code as given", [](UnidadDeObraQuery& q) { q.CondicionMiembro2("_C"); }, {}},
      {"code as stored", [](UnidadDeObraQuery& q) { q.CondicionMiembro2("!C"); }, {"_C"}},
      {"text", [](UnidadDeObraQuery& q) { q.CondicionMiembro3("al*"); }, {"A1"}},
      {"summary", [](UnidadDeObraQuery& q) { q.CondicionMiembro4("Z*"); }, {"B2"}},
      {"unit of measure, by code",
       [](UnidadDeObraQuery& q) {
         q.CondicionMiembro5("m2");
         // Sorting by stored code puts "!C" before "B2", since '!' precedes 'B', which gives the
         // expected _C, B2.
         q.OrdenarPorMiembro2();
       },
       {"_C", "B2"}},
      {"other decimals, by order",
       [](UnidadDeObraQuery& q) {
         // Only B2 has decimals of 3; A1 and _C both have 2.
         q.CondicionMiembro12(2, 6);
         q.OrdenarPorMiembro11();
       },
       {"B2"}},
      {"by category, descending", [](UnidadDeObraQuery& q) { q.OrdenarPorMiembro13(1); }, {"A1", "B2", "_C"}},
      {"by decimals, then text descending",
       [](UnidadDeObraQuery& q) {
         // A1 and _C tie on decimals 2. The descending text sort puts "gamma" (_C) before "alfa"
         // (A1), and B2 with 3 comes last.
         q.OrdenarPorMiembro12();
         q.OrdenarPorMiembro3(1);
       },
       {"_C", "A1", "B2"}},
      {"by summary", [](UnidadDeObraQuery& q) { q.OrdenarPorMiembro4(); }, {"_C", "A1", "B2"}},
      {"by unit of measure, then order descending",
       [](UnidadDeObraQuery& q) {
         // m2 comes before m3. Within m2, B2 with order 3 comes before _C with 2, and A1 (m3) is
         // last.
         q.OrdenarPorMiembro5();
         q.OrdenarPorMiembro11(1);
       },
       {"B2", "_C", "A1"}},
  };
  for (const Caso& caso : casos) {
    UnidadDeObraQuery consulta(base_);
    caso.preparar(consulta);
    EXPECT_EQ(UnidadesConsultadas(base_, consulta), caso.esperado) << caso.nombre;
  }
}

// An empty text reads as the summary, and an empty summary reads as the text.
TEST_F(UnidadDeObraTest, EmptyTextReadsTheSummaryAndTheOtherWayRound) {
  UnidadDeObra* unidad = NuevaUnidad("U");
  unidad->AsignarResumen("resumen");
  EXPECT_EQ(unidad->ObtenerTexto(), "resumen");
  unidad->AsignarResumen("");
  unidad->AsignarTexto("texto");
  EXPECT_EQ(unidad->ObtenerResumen(), "texto");
  unidad->Forget();
}

// A unit of measure of blanks raises error_datos with code 2. Its message names the code trimmed
// to "U1". A unit " m " with blanks around it passes.
TEST_F(UnidadDeObraTest, UnitOfMeasureOfBlanksIsAnError) {
  UnidadDeObra* unidad = NuevaUnidad(" U1 ");
  unidad->AsignarUnidad("   ");
  try {
    unidad->ComprobarUnidadMedida();
    ADD_FAILURE() << "no error";
  } catch (const error_datos& e) {
    EXPECT_EQ(e.ObtenerCodigo(), 2);
    EXPECT_STREQ(e.what(), "U1 no tiene unidad de medida.");
  }
  unidad->AsignarUnidad(" m ");
  EXPECT_NO_THROW(unidad->ComprobarUnidadMedida());
  unidad->Forget();
}

TEST_F(UnidadDeObraTest, ManagerResetEmptiesLegacyListsAndSetsTheEuroFlag) {
  UnidadDeObra* con = NuevaUnidad("CON");
  UnidadDeObra* sin = NuevaUnidad("SIN");
  con->AnadirUnidadLista(sin);
  ASSERT_EQ(con->Store(0), 0);
  con->Forget();
  sin->Forget();
  // The temporary manager lives until the end of this statement.
  GestorSobreBase(base_).ReiniciarListasUnidades();
  ReabrirBase();
  UnidadDeObra* leida = Buscar<UnidadDeObra, IteradorUnidadDeObra>("CON");
  // The unit that had a list comes back with an empty list and the flag 1. The unit without a list
  // gets 0.
  EXPECT_EQ(leida->ListaUnidades().GetNum(), 0);
  EXPECT_EQ(leida->EuroDosDecimales(), 1);
  leida->Forget();
  leida = Buscar<UnidadDeObra, IteradorUnidadDeObra>("SIN");
  EXPECT_EQ(leida->EuroDosDecimales(), 0);
  leida->Forget();
}

// One where-used list: registering, removing, reading the users and the overflow flag of a kind of
// component.
struct ListaDe {
  const char* nombre;
  // crear makes and stores a component of its kind; buscar finds one again after reopening, held
  // by the caller.
  std::function<Turno*(ConceptosTest&, const std::string&)> crear;
  std::function<void(Turno&, Proceso*)> registrar;
  std::function<void(Turno&, PtObjectSet&)> usuarios;
  // desbordada reads whether the component's list has overflowed.
  std::function<bool(Turno&)> desbordada;
  std::function<Turno*(ConceptosTest&, const std::string&)> buscar;
};

// The parameter indexes kListas.
class ListaUsuariosTest : public ConceptosTest, public ::testing::WithParamInterface<int> {};

// NOLINTNEXTLINE(cert-err58-cpp): a table of std::function of a test
const ListaDe kListas[] = {
    {"elemento", [](ConceptosTest& t, const std::string& c) -> Turno* { return t.NuevoElemento(c); },
     [](Turno& t, Proceso* p) { dynamic_cast<Elemento&>(t).RegistrarProceso(p); },
     [](Turno& t, PtObjectSet& s) { dynamic_cast<Elemento&>(t).ReunirProcesos(s); },
     [](Turno& t) { return dynamic_cast<Elemento&>(t).ProcesosDesbordados(); },
     [](ConceptosTest& t, const std::string& c) -> Turno* {
       return t.Buscar<Elemento, IteradorElemento>(c);
     }},
    {"unidad", [](ConceptosTest& t, const std::string& c) -> Turno* { return t.NuevaUnidad(c); },
     [](Turno& t, Proceso* p) { dynamic_cast<UnidadDeObra&>(t).AnadirUsuario(p); },
     [](Turno& t, PtObjectSet& s) { dynamic_cast<UnidadDeObra&>(t).BuscarUsuarios(s); },
     [](Turno& t) { return dynamic_cast<UnidadDeObra&>(t).UsuariosDesbordados(); },
     [](ConceptosTest& t, const std::string& c) -> Turno* {
       return t.Buscar<UnidadDeObra, IteradorUnidadDeObra>(c);
     }},
    {"porcentaje", [](ConceptosTest& t, const std::string& c) -> Turno* { return t.NuevoPorcentaje(c); },
     [](Turno& t, Proceso* p) { dynamic_cast<Porcentaje&>(t).AnadirProceso(p); },
     [](Turno& t, PtObjectSet& s) { dynamic_cast<Porcentaje&>(t).BuscarProcesos(s); },
     [](Turno& t) { return dynamic_cast<Porcentaje&>(t).Desbordado(); },
     [](ConceptosTest& t, const std::string& c) -> Turno* {
       return t.Buscar<Porcentaje, IteradorPorcentaje>(c);
     }},
};

// Each of 201 units gets a line on one component. Up to 200 users the list answers k+1, even
// though the first process is registered a second time. The 201st user overflows it, and the
// overflow is still set after reopening.
TEST_P(ListaUsuariosTest, KeepsTwoHundredThenOverflowsForGoodAndAnswersByQuery) {
  const ListaDe& lista = kListas[GetParam()];
  SCOPED_TRACE(lista.nombre);
  Turno* componente = lista.crear(*this, "%C");
  PtOnDemandSet usuarios(base_);
  // 201 units, each with a line on the component in its first alternative.
  for (int k = 0; k < 201; ++k) {
    UnidadDeObra* unidad = NuevaUnidad("U" + std::to_string(1000 + k));
    Proceso* proceso = Alternativa(*unidad);
    AnadirLinea(*proceso, componente)->Forget();
    if (k == 0) lista.registrar(*componente, proceso);  // a second registration keeps one entry
    usuarios.Clear();
    lista.usuarios(*componente, usuarios);
    // At k == 200, the 201st unit, the count is not checked because the list overflows there.
    if (k < 200) {
      EXPECT_EQ(usuarios.GetNum(), k + 1);
      EXPECT_FALSE(lista.desbordada(*componente));
    }
    proceso->Forget();
    unidad->Forget();
  }
  EXPECT_TRUE(lista.desbordada(*componente));
  ASSERT_EQ(componente->Store(0), 0);
  componente->Forget();
  // A working copy is never a user of a unit.
  UnidadDeObra* copia = NuevaUnidad("COPIA");
  Proceso* temporal = Alternativa(*copia);
  temporal->AsignarCodigo("temporal");
  Turno* otra = lista.buscar(*this, "%C");
  AnadirLinea(*temporal, otra)->Forget();
  otra->Forget();
  temporal->Forget();
  copia->Forget();

  ReabrirBase();
  componente = lista.buscar(*this, "%C");
  ASSERT_NE(componente, nullptr);
  EXPECT_TRUE(lista.desbordada(*componente));
  // Reopened: the users now come from a query.
  PtOnDemandSet reabiertos(base_);  // a set of the closed base is detached from it
  lista.usuarios(*componente, reabiertos);
  // For the element and the percentage the answer also has COPIA's process, so 201 + 1 = 202.
  // Index 1, the unit, gives 201.
  EXPECT_EQ(reabiertos.GetNum(), GetParam() == 1 ? 201 : 202);
  // EsElementoCompuesto stays nonzero after every user is removed one by one.
  if (auto* unidad = dynamic_cast<UnidadDeObra*>(componente)) {
    EXPECT_NE(unidad->EsElementoCompuesto(), 0);
    for (int k = 0; k < reabiertos.GetNum(); ++k) {
      PtObject* proceso = nullptr;
      ASSERT_GE(reabiertos.Get(proceso, k), 0);
      unidad->QuitarUsuario(proceso);
      reabiertos.Unget(proceso);
    }
    EXPECT_NE(unidad->EsElementoCompuesto(), 0);
  }
  if (dynamic_cast<Elemento*>(componente)) {  // renamed to their units and sorted
    PtObject* primero = nullptr;
    ASSERT_GE(reabiertos.Get(primero, 0), 0);
    // COPIA sorts first, since 'C' precedes 'U' in U1000 to U1200.
    EXPECT_EQ(dynamic_cast<Proceso*>(primero)->ObtenerCodigo(), "COPIA");
    reabiertos.Unget(primero);
  }
  componente->Forget();
}

// Indices 0, 1 and 2 run the element, unit and percentage entries of kListas.
INSTANTIATE_TEST_SUITE_P(Componentes, ListaUsuariosTest, ::testing::Values(0, 1, 2));

}  // namespace
