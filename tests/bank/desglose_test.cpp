// The price breakdown into categories: a process over a category list (kinds, order flag,
// percentage shares, auxiliary units, indirect costs), a unit into its list (categories, the entry
// without decomposition, accumulation, the four-category form, the breakdown by the lines'
// concepts), and the errors (auxiliary unit without decomposition, cycles).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bank/acceso_banco.h"
#include "bank/transporte.h"
#include "core/catalogo_recurso.h"
#include "persistence/conversiones_ptstring.h"
#include "persistence/excepciones_persistencia.h"
#include "tests/bank/conceptos_prueba.h"
#include "tests/core/recursos_prueba.h"

namespace {

// Fixture helpers that make priced components, units with given lines, and lists of fresh
// categories, and that read codes and amounts back from a list.
class DesgloseTest : public ConceptosTest {
 public:
  // An element of the given kind with one price at its own decimals, stored. The caller must
  // release it.
  Elemento* ElementoConPrecio(const std::string& codigo, double precio, int tipo) {
    Elemento* e = NuevoElemento(codigo, tipo);
    e->AnadirPrecio(Precio(Dinero(precio, e->DecimalesPrecio())));
    EXPECT_EQ(e->Store(0), 0);
    return e;
  }
  Porcentaje* PorcentajeDe(const std::string& codigo, double valor) {
    Porcentaje* p = NuevoPorcentaje(codigo);
    p->AnadirValor(valor);
    EXPECT_EQ(p->Store(0), 0);
    return p;
  }
  // A unit whose first alternative has one line a component (yield 1 unless given).
  UnidadDeObra* UnidadCon(const std::string& codigo, const std::vector<std::pair<Turno*, double>>& lineas,
                          double cantidad = 1.0) {
    UnidadDeObra* u = NuevaUnidad(codigo);
    Proceso* p = Alternativa(*u);
    p->AsignarCantidad(cantidad);
    for (const auto& [componente, rendimiento] : lineas) AnadirLinea(*p, componente, rendimiento)->Forget();
    EXPECT_EQ(p->Store(0), 0);
    p->Forget();
    return u;
  }
  // A list of `n` fresh categories of this base.
  void Categorias(ConceptoAsociadoIndirectLSet& lista, int n) {
    for (int k = 0; k < n; ++k) {
      auto* c = new ConceptoAsociado();
      EXPECT_EQ(c->Assign(base_), 0);
      EXPECT_EQ(lista.Append(c), 0);
      c->Forget();
    }
  }
  // Each category is taken with Get and released with Forget once its amount is read.
  static std::vector<double> Importes(ConceptoAsociadoIndirectLSet& lista) {
    std::vector<double> importes;
    for (int k = 0; k < lista.GetNum(); ++k) {
      ConceptoAsociado* c = nullptr;
      EXPECT_GE(lista.Get(c, k), 0);
      importes.push_back(c->Importe().Valor());
      c->Forget();
    }
    return importes;
  }
  static std::vector<std::string> Codigos(ConceptoAsociadoIndirectLSet& lista) {
    std::vector<std::string> codigos;
    for (int k = 0; k < lista.GetNum(); ++k) {
      ConceptoAsociado* c = nullptr;
      EXPECT_GE(lista.Get(c, k), 0);
      codigos.push_back(PtStringATexto(c->ObtenerCodigo()));
      c->Forget();
    }
    return codigos;
  }
  int ConceptosGuardados() {
    ConceptoAsociadoAllSet todos(base_);
    return todos.GetNum();
  }
  // Reads the bank's decimals, lets the callback change them, writes them back into record K and
  // stores the bank.
  void AjustarDecimales(const std::function<void(DecimalesFiebdc&)>& cambiar) {
    Banco* banco = ObtenerBanco(base_);
    DecimalesFiebdc d = banco->Decimales();
    cambiar(d);
    d.EscribirRegistroK(6, true);
    banco->AsignarRegistroK(d.CopiarPtString());
    ASSERT_EQ(banco->Store(0), 0);
    banco->Forget();
  }
};

// Labour 10.00, materials 30.00 and a 10 % line on both, in a process of quantity 1.
struct CasoProceso {
  const char* caso;
  bool orden;
  bool costesIndirectos;
  std::vector<double> esperados;
};

TEST_F(DesgloseTest, ProcessSpreadsItsPriceOverTheCategoriesByKind) {
  Elemento* mo = ElementoConPrecio("MO1", 10.0, 1);
  Elemento* mt = ElementoConPrecio("MT1", 30.0, 2);
  Elemento* otro = ElementoConPrecio("K17", 6.0, 17);  // a kind without category
  Porcentaje* diez = PorcentajeDe("%10", 10.0);
  Porcentaje* ci = PorcentajeDe("%CI", 10.0);
  UnidadDeObra* sin = UnidadCon("SIN", {{mo, 1.0}, {mt, 1.0}, {diez, 0.0}});
  // With indirect costs: a kind-17 line of 6.00 and the "%CI" line (10 % of 46.00 = 4.60); the
  // difference of 6.00 goes to the kinds alone (4.60 stays at position 5).
  UnidadDeObra* con = UnidadCon("CON", {{mo, 1.0}, {mt, 1.0}, {otro, 1.0}, {ci, 0.0}});
  // Only a kind without category: the whole price goes to the first category, not to each.
  UnidadDeObra* solo17 = UnidadCon("SOLO17", {{otro, 1.0}});
  const CasoProceso casos[] = {
      {"kinds 1 and 2 with their shares of the percentage", false, false, {11.0, 33.0, 0, 0, 0, 0}},
      {"order flag: labour at 3, materials at 1", true, false, {0, 33.0, 0, 11.0, 0, 0}},
      {"indirect costs at 5, no share of the adjustment", false, true, {11.5, 34.5, 0, 0, 0, 4.6, 0}},
      {"nothing in the kinds", false, false, {6.0, 0, 0, 0, 0, 0}},
  };
  for (const CasoProceso& c : casos) {
    SCOPED_TRACE(c.caso);
    // Indirect-cost cases use CON. A case expecting nothing at positions 1 and 3 uses SOLO17.
    // Every other case uses SIN.
    UnidadDeObra* u = c.costesIndirectos ? con : c.esperados[1] == 0 && c.esperados[3] == 0 ? solo17 : sin;
    Proceso* p = Alternativa(*u);
    ConceptoAsociadoIndirectLSet lista(base_);
    // One category per expected amount: six, or seven when indirect costs take position 5.
    Categorias(lista, static_cast<int>(c.esperados.size()));
    p->Desglosar(lista, 1.0, false, c.costesIndirectos, c.orden);
    EXPECT_EQ(Importes(lista), c.esperados);
    p->Forget();
  }
  for (Turno* t : std::vector<Turno*>{sin, con, solo17, mo, mt, otro, diez, ci}) t->Forget();
}

TEST_F(DesgloseTest, AnAuxiliaryUnitBreaksDownWithYieldOverQuantity) {
  // AUX: labour 8.00. U (quantity 2): 0.5 of AUX (2.00) and materials 4.00 x 1 / 2 (2.00). The factor
  // 0.25 gives labour 2.00 and materials 2.00; any other factor would be re-proportioned.
  Elemento* mo = ElementoConPrecio("MO1", 8.0, 1);
  Elemento* mt = ElementoConPrecio("MT1", 4.0, 2);
  UnidadDeObra* aux = UnidadCon("AUX", {{mo, 1.0}});
  Dinero precio;
  aux->ObtenerPrecio(precio, 2);
  ASSERT_DOUBLE_EQ(precio.Valor(), 8.0);
  // A quantity of 0 divides nothing: the factor is the yield, the lines are not divided either.
  for (double cantidad : {2.0, 0.0}) {
    SCOPED_TRACE(cantidad);
    UnidadDeObra* u = UnidadCon("U" + std::to_string(cantidad), {{aux, 0.5}, {mt, 1.0}}, cantidad);
    Proceso* p = Alternativa(*u);
    ConceptoAsociadoIndirectLSet lista(base_);
    Categorias(lista, 6);
    p->Desglosar(lista, 1.0, false, false, false);
    // With quantity 0, the factor is the yield 0.5: AUX's 8.00 gives labour 4.00, and materials
    // keep their full 4.00.
    EXPECT_EQ(Importes(lista), cantidad == 0.0 ? (std::vector<double>{4.0, 4.0, 0, 0, 0, 0})
                                               : (std::vector<double>{2.0, 2.0, 0, 0, 0, 0}));
    p->Forget();
    u->Forget();
  }
  for (Turno* t : std::vector<Turno*>{aux, mo, mt}) t->Forget();
}

// VACIA has a stored price but no lines, so breaking U down must fail. The list keeps what BUENA
// put there, and no ConceptoAsociado is stored, before or after reopening.
TEST_F(DesgloseTest, AnAuxiliaryUnitWithoutDecompositionLeavesTheListAsItWas) {
  // VACIA has a stored price (so U has one) but no lines.
  UnidadDeObra* vacia = NuevaUnidad("VACIA");
  vacia->AsignarPrecioGuardado(0, Precio(Dinero(5.0, 2)));
  ASSERT_EQ(vacia->Store(0), 0);
  Elemento* mo = ElementoConPrecio("MO1", 10.0, 1);
  UnidadDeObra* buena = UnidadCon("BUENA", {{mo, 1.0}});
  UnidadDeObra* u = UnidadCon("U", {{mo, 1.0}, {vacia, 1.0}});
  ConceptoAsociadoIndirectLSet lista(base_);
  // The list starts empty, and this call fills it with five categories, labour 10.00 in the first.
  buena->CalcularConceptosAsociados(lista, 1.0, false, false, false);
  ASSERT_EQ(Importes(lista), (std::vector<double>{10.0, 0, 0, 0, 0}));
  try {
    u->CalcularConceptosAsociados(lista, 1.0, false, false, false);
    ADD_FAILURE() << "no error";
  } catch (const error_datos& e) {
    EXPECT_STREQ(e.what(), "Datos erroneos: Auxiliar sin descomposicion.");
    // The error carries code 1 and the message shown.
    EXPECT_EQ(e.ObtenerCodigo(), 1);
  }
  EXPECT_EQ(Importes(lista), (std::vector<double>{10.0, 0, 0, 0, 0}));
  EXPECT_EQ(ConceptosGuardados(), 0);
  // The list is cleared before the units are released.
  lista.Clear();
  for (Turno* t : std::vector<Turno*>{u, buena, mo, vacia}) t->Forget();
  ReabrirBase();
  EXPECT_EQ(ConceptosGuardados(), 0);
}

// A and B each have a line on the other. The breakdown must throw kErrorDescomposicionCiclica,
// leaving the five categories at 0 and storing nothing.
TEST_F(DesgloseTest, ACyclicDecompositionRaisesInsteadOfRecursing) {
  // Stored prices first, so that the lines price without computing through the cycle.
  UnidadDeObra* a = NuevaUnidad("A");
  UnidadDeObra* b = NuevaUnidad("B");
  a->AsignarPrecioGuardado(0, Precio(Dinero(3.0, 2)));
  b->AsignarPrecioGuardado(0, Precio(Dinero(4.0, 2)));
  for (auto [unidad, otra] : {std::pair{a, b}, std::pair{b, a}}) {
    Proceso* p = Alternativa(*unidad);
    AnadirLinea(*p, otra, 1.0)->Forget();
    p->Forget();
  }
  ConceptoAsociadoIndirectLSet lista(base_);
  try {
    a->CalcularConceptosAsociados(lista, 1.0, false, false, false);
    ADD_FAILURE() << "no error";
  } catch (const error_datos& e) {
    EXPECT_EQ(e.ObtenerCodigo(), kErrorDescomposicionCiclica);
  }
  EXPECT_EQ(Importes(lista), (std::vector<double>{0, 0, 0, 0, 0}));
  lista.Clear();
  a->Forget();
  b->Forget();
  EXPECT_EQ(ConceptosGuardados(), 0);
}

// A unit without an alternative and one with an empty alternative each give a single entry. The
// entry has an empty code, the catalogue's "SD" text as summary, and the stored price 7.50. Only
// the unit with an alternative links the entry to a process.
TEST_F(DesgloseTest, AUnitWithoutDecompositionGivesOneEntryWithItsStoredPrice) {
  RecursosDelPrograma recursos;
  const std::string resumen = CatalogoRecurso("CONCEPTOS_ASOCIADOS").ObtenerTexto("SD");
  ASSERT_FALSE(resumen.empty());
  auto* sinAlternativa = new UnidadDeObra(UnidadDeObra::kPreciosNuevos, 0, base_);
  sinAlternativa->AsignarCodigo("SINALT");
  UnidadDeObra* sinLineas = NuevaUnidad("SINLIN");
  for (UnidadDeObra* u : {sinAlternativa, sinLineas}) {
    SCOPED_TRACE(PtStringATexto(u->ObtenerCodigo()));
    u->AsignarPrecioGuardado(0, Precio(Dinero(7.5, 2)));
    ASSERT_EQ(u->Store(0), 0);
    ConceptoAsociadoIndirectLSet lista(base_);
    u->CalcularConceptosAsociados(lista, 1.0, false, false, false);
    ASSERT_EQ(lista.GetNum(), 1);
    ConceptoAsociado* c = nullptr;
    ASSERT_GE(lista.Get(c, 0), 0);
    EXPECT_EQ(PtStringATexto(c->ObtenerCodigo()), "");
    EXPECT_EQ(PtStringATexto(c->ObtenerResumen()), resumen);
    EXPECT_DOUBLE_EQ(c->Importe().Valor(), 7.5);
    Proceso* p = c->Proceso();
    EXPECT_EQ(p != nullptr, u == sinLineas);
    if (p) p->Forget();
    c->Forget();
    u->Forget();
  }
}

// The unit's %CI line is 10 % of 15.00, which is 1.50. Without indirect costs, it is shared by
// kind: labour 11.00, machinery 5.50. With them, it stands alone in a last "CI" category. The
// order flag moves labour to position 3 and machinery to the front.
TEST_F(DesgloseTest, AUnitFillsOrAddsToItsCategoriesInTheirOrder) {
  RecursosDelPrograma recursos;
  Elemento* mo = ElementoConPrecio("MO1", 10.0, 1);
  Elemento* mq = ElementoConPrecio("MQ1", 5.0, 3);
  Porcentaje* ci = PorcentajeDe("%CI", 10.0);
  UnidadDeObra* u = UnidadCon("U", {{mo, 1.0}, {mq, 1.0}, {ci, 0.0}});
  struct Caso {
    const char* caso;
    bool costesIndirectos;
    bool orden;
    std::vector<std::string> codigos;
    std::vector<double> importes;
  };
  // Without indirect costs the "%CI" line is spread over the kinds (16.50 in all).
  const Caso casos[] = {
      {"five categories", false, false, {"MO", "MT", "MQ", "VA", "SC"}, {11.0, 0, 5.5, 0, 0}},
      {"order flag", false, true, {"MQ", "MT", "VA", "MO", "SC"}, {5.5, 0, 0, 11.0, 0}},
      {"indirect costs last", true, false, {"MO", "MT", "MQ", "VA", "SC", "CI"}, {10.0, 0, 5.0, 0, 0, 1.5}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caso);
    ConceptoAsociadoIndirectLSet lista(base_);
    u->CalcularConceptosAsociados(lista, 1.0, false, c.costesIndirectos, c.orden);
    EXPECT_EQ(Codigos(lista), c.codigos);
    EXPECT_EQ(Importes(lista), c.importes);
    ConceptoAsociado* primera = nullptr;
    ASSERT_GE(lista.Get(primera, 0), 0);
    EXPECT_EQ(PtStringATexto(primera->ObtenerResumen()),
              CatalogoRecurso("CONCEPTOS_ASOCIADOS").ObtenerTexto(c.codigos[0]));
    primera->Forget();
    // A second breakdown into the same list adds to it; the factor scales it.
    u->CalcularConceptosAsociados(lista, 2.0, false, c.costesIndirectos, c.orden);
    std::vector<double> triple;
    for (double x : c.importes) triple.push_back(3 * x);
    EXPECT_EQ(Importes(lista), triple);
    Proceso* p = Alternativa(*u);
    EXPECT_DOUBLE_EQ(p->ImporteDesglosado().Valor(), 3 * 16.5);  // the list's new total
    p->Forget();
  }
  for (Turno* t : std::vector<Turno*>{u, mo, mq, ci}) t->Forget();
}

// GRATIS is priced at 0. With the DUO decimals at 2, the unit gives the single no-decomposition
// entry. With 3, it gives the five categories.
TEST_F(DesgloseTest, APriceZeroWithTwoDecimalsCountsAsNoDecomposition) {
  Elemento* gratis = ElementoConPrecio("GRATIS", 0.0, 1);
  for (int duo : {2, 3}) {
    SCOPED_TRACE(duo);
    AjustarDecimales([&](DecimalesFiebdc& d) { d.PonerDecimalesDUO(duo); });
    UnidadDeObra* u = UnidadCon("U" + std::to_string(duo), {{gratis, 1.0}});
    ConceptoAsociadoIndirectLSet lista(base_);
    u->CalcularConceptosAsociados(lista, 1.0, false, false, false);
    EXPECT_EQ(lista.GetNum(), duo == 2 ? 1 : 5);
    u->Forget();
  }
  gratis->Forget();
}

// The four-category form puts machinery first, then labour and materials, with the transport's
// 4.00 in a separate "TR" category.
TEST_F(DesgloseTest, TheFourCategoryFormPutsTransportsApart) {
  auto* transporte = new Transporte("TRA", "camion", "camion");
  ASSERT_EQ(transporte->Assign(base_), 0);
  transporte->AnadirPrecio(Precio(Dinero(4.0, 2)));
  ASSERT_EQ(transporte->Store(0), 0);
  Elemento* mo = ElementoConPrecio("MO1", 10.0, 1);
  Elemento* mq = ElementoConPrecio("MQ1", 5.0, 3);
  UnidadDeObra* u = UnidadCon("U", {{mo, 1.0}, {mq, 1.0}, {transporte, 1.0}});
  ConceptoAsociadoIndirectLSet lista(base_);
  u->CalcularConceptosAsociadosTransporte(lista, 1.0, 0, true);
  EXPECT_EQ(Codigos(lista), (std::vector<std::string>{"MQ", "MO", "MT", "TR"}));
  EXPECT_EQ(Importes(lista), (std::vector<double>{5.0, 10.0, 0, 4.0}));
  for (Turno* t : std::vector<Turno*>{u, mo, mq, transporte}) t->Forget();
}

// E2 is linked to concept "A" and the other two lines to "X". The list comes out sorted by code, A
// before X: A has 30.00, and X has 10.00 + 5.00 = 15.00, for a total of 45.00.
TEST_F(DesgloseTest, UpdatingGroupsTheLinesByTheirConcepts) {
  auto concepto = [&](const char* codigo) {
    auto* c = new ConceptoAsociado();
    c->AsignarCodigo(codigo);
    EXPECT_EQ(c->Assign(base_), 0);
    EXPECT_EQ(c->Store(0), 0);
    return c;
  };
  ConceptoAsociado* x = concepto("X");
  ConceptoAsociado* y = concepto("A");
  Elemento* e1 = ElementoConPrecio("E1", 10.0, 1);
  Elemento* e2 = ElementoConPrecio("E2", 30.0, 2);
  Elemento* e3 = ElementoConPrecio("E3", 5.0, 3);
  UnidadDeObra* u = UnidadCon("U", {{e1, 1.0}, {e2, 1.0}, {e3, 1.0}});
  Proceso* p = Alternativa(*u);
  for (int k = 0; k < 3; ++k) {
    Consumo* l = nullptr;
    ASSERT_GE(p->Consumos().Get(l, k), 0);
    l->AsignarConceptoAsociado(k == 1 ? y : x);
    ASSERT_EQ(l->Store(0), 0);
    l->Forget();
  }
  ConceptoAsociadoIndirectLSet lista(base_);
  u->ActualizarConceptosAsociadosOrdenados(lista, false);
  EXPECT_EQ(Codigos(lista), (std::vector<std::string>{"A", "X"}));
  EXPECT_EQ(Importes(lista), (std::vector<double>{30.0, 15.0}));
  p->Forget();
  p = Alternativa(*u);
  EXPECT_DOUBLE_EQ(p->ImporteDesglosado().Valor(), 45.0);
  // A line that names no concept empties the list: the unit breaks down by kind instead.
  Consumo* l = nullptr;
  ASSERT_GE(p->Consumos().Get(l, 2), 0);
  l->AsignarConceptoAsociado(nullptr);
  ASSERT_EQ(l->Store(0), 0);
  l->Forget();
  ConceptoAsociadoIndirectLSet otra(base_);
  u->ActualizarConceptosAsociados(otra, false);
  EXPECT_EQ(Codigos(otra), (std::vector<std::string>{"MO", "MT", "MQ", "VA", "SC"}));
  for (Turno* t : std::vector<Turno*>{p, u, e1, e2, e3, x, y}) t->Forget();
}

// The set of the older breakdown: X and Y, and a "%CI" concept of 5.00 when given; the process is
// priced at `precio` (one element line).
struct CasoConjunto {
  const char* caso;
  double precio;
  bool conCostesIndirectos;
  bool xPropio;  // X points at the process
  double x, y;
  double xEsperado, yEsperado;
};

// Case 1: the 5.00 of %CI is shared over a base of 10.00. X gets 5 x 3 / 10 = 1.50 more, making
// 4.50. Y takes the 3.50 left, making 5.50. The %CI concept leaves the set. Case 2: the base is 0,
// so all 5.00 goes to Y, making 7.00.
TEST_F(DesgloseTest, TheOlderBreakdownSharesIndirectCostsAndAdjustsItsOwnConcepts) {
  const CasoConjunto casos[] = {
      // r = 5 over a base of 15 - 5: X gets 5 x 3 / 10, Y (the last) what is left.
      {"indirect costs in proportion", 15.0, true, false, 3.0, 2.0, 4.5, 5.5},
      {"a price without indirect costs of 0: all to the last", 5.0, true, false, 3.0, 2.0, 3.0, 7.0},
      {"own concepts brought to the price", 10.0, false, true, 2.0, 4.0, 6.0, 4.0},
      {"own concepts adding up to 0: nothing", 10.0, false, true, 0.0, 4.0, 0.0, 4.0},
  };
  // The counter gives each case its own codes, E0/U0, E1/U1 and so on.
  int n = 0;
  for (const CasoConjunto& c : casos) {
    SCOPED_TRACE(c.caso);
    Elemento* e = ElementoConPrecio("E" + std::to_string(n), c.precio, 1);
    UnidadDeObra* u = UnidadCon("U" + std::to_string(n++), {{e, 1.0}});
    Proceso* p = Alternativa(*u);
    PtObjectSet conjunto(base_);
    std::vector<ConceptoAsociado*> conceptos;
    for (auto [codigo, importe] : {std::pair{"X", c.x}, std::pair{"Y", c.y}, std::pair{"%CI", 5.0}}) {
      if (codigo == std::string("%CI") && !c.conCostesIndirectos) continue;
      auto* concepto = new ConceptoAsociado();
      concepto->AsignarCodigo(codigo);
      ASSERT_EQ(concepto->Assign(base_), 0);
      concepto->AsignarImporte(Dinero(importe, 2));
      // Only X is linked to the process, which makes it the case's own concept.
      if (codigo == std::string("X") && c.xPropio) concepto->AsignarProceso(p);
      ASSERT_EQ(conjunto.Append(concepto), 0);
      conceptos.push_back(concepto);
    }
    if (c.conCostesIndirectos) {
      p->RepartirCostesIndirectos(conjunto);
      EXPECT_EQ(conjunto.GetNum(), 2);
    } else {
      // X is the only own concept, so it is brought from 2.00 to 6.00 and X plus Y equals the
      // price 10.00. With X at 0, it stays 0.
      p->AjustarConceptosPropios(conjunto);
    }
    EXPECT_DOUBLE_EQ(conceptos[0]->Importe().Valor(), c.xEsperado);
    EXPECT_DOUBLE_EQ(conceptos[1]->Importe().Valor(), c.yEsperado);
    // The set is cleared before the concepts it holds are released.
    conjunto.Clear();
    for (ConceptoAsociado* concepto : conceptos) concepto->Forget();
    for (Turno* t : std::vector<Turno*>{p, u, e}) t->Forget();
  }
}

}  // namespace
