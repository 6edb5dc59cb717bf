// Associated concepts: the component their code names, their figures (yield, prices, breakdown
// total), amounts in the bank's decimals, deletion (also with a failing write) and copies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bank/acceso_banco.h"
#include "bank/banco.h"
#include "persistence/conversiones_ptstring.h"
#include "persistence/excepciones_persistencia.h"
#include "platform/objectdb/testhooks.h"
#include "tests/bank/conceptos_prueba.h"

namespace {

class ConceptoAsociadoTest : public ConceptosTest {
 public:
  // The code is set before Assign and the process before the one Store, so the stored concept
  // already carries both. The concept is answered held, and the caller must Forget it.
  ConceptoAsociado* NuevoConcepto(const std::string& codigo, Proceso* proceso = nullptr) {
    auto* c = new ConceptoAsociado();
    c->AsignarCodigo(codigo.c_str());
    EXPECT_EQ(c->Assign(base_), 0);
    if (proceso) c->AsignarProceso(proceso);
    EXPECT_EQ(c->Store(0), 0);
    return c;
  }
  // Looks the concept up by code through the fixture's Buscar. The result is held and must be
  // Forgotten; it is null when no stored concept has that code.
  ConceptoAsociado* Concepto(const std::string& codigo) {
    return Buscar<ConceptoAsociado, IteradorConceptoAsociado>(codigo);
  }
  // The codes of the concepts the unit's first alternative's lines name ("" for none).
  std::vector<std::string> ConceptosDeLineas(const std::string& unidad) {
    std::vector<std::string> codigos;
    UnidadDeObra* u = Buscar<UnidadDeObra, IteradorUnidadDeObra>(unidad);
    Proceso* p = Alternativa(*u);
    // Each line gives exactly one entry, in line order, so a line with no concept shows as "".
    // This is what lets the deletion test compare {"X", "X"} with {"", ""}.
    for (int k = 0; k < p->Consumos().GetNum(); ++k) {
      Consumo* l = nullptr;
      EXPECT_GE(p->Consumos().Get(l, k), 0);
      ConceptoAsociado* c = l->ConceptoAsociado();
      codigos.push_back(c ? PtStringATexto(c->ObtenerCodigo()) : "");
      // Every reference taken here is released: the concept and the line on each turn, then the
      // process and the unit after the loop.
      if (c) c->Forget();
      l->Forget();
    }
    p->Forget();
    u->Forget();
    return codigos;
  }
};

// C is both an element code and a unit code ("mismo"), and the case table expects concept C to
// give the element and no unit. The yield is that of p's line naming the component: 2.5 for E and
// 0.75 for U1. NADA names nothing, so it expects yield 0.
TEST_F(ConceptoAsociadoTest, TheCodeNamesTheElementFirstThenTheUnit) {
  Elemento* e = NuevoElemento("C");
  e->AnadirPrecio(Precio(Dinero(12.0, 2)));
  ASSERT_EQ(e->Store(0), 0);
  UnidadDeObra* mismo = NuevaUnidad("C");
  UnidadDeObra* u1 = NuevaUnidad("U1");
  UnidadDeObra* u = NuevaUnidad("U");
  Proceso* p = Alternativa(*u);
  AnadirLinea(*p, e, 2.5)->Forget();
  AnadirLinea(*p, u1, 0.75)->Forget();
  // vacio is U's second alternative and has no lines.
  Proceso* vacio = Alternativa(*u, 1);
  // All three concepts hang from the same process p, so they differ only by their codes.
  for (const char* codigo : {"C", "U1", "NADA"}) NuevoConcepto(codigo, p)->Forget();
  NuevoConcepto("VACIO", vacio)->Forget();
  // Every reference is released and the base is reopened, so the cases read stored state rather
  // than the objects still in memory.
  for (Turno* t : std::vector<Turno*>{e, mismo, u1, u, p, vacio}) t->Forget();
  ReabrirBase();

  struct Caso {
    const char* codigo;
    bool elemento;
    bool unidad;
    double rendimiento;
    double precioComponente;
  };
  const Caso casos[] = {
      {"C", true, false, 2.5, 12.0},
      {"U1", false, true, 0.75, 0.0},
      {"NADA", false, false, 0.0, 0.0},
      {"VACIO", false, false, 1.0, 30.0},  // no lines: yield 1, the stored price of U
  };
  // The component references are released as soon as they are checked for null, because only their
  // presence is tested.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.codigo);
    ConceptoAsociado* concepto = Concepto(c.codigo);
    ASSERT_NE(concepto, nullptr);
    Elemento* elemento = concepto->Elemento();
    UnidadDeObra* unidad = concepto->UnidadDeObra();
    EXPECT_EQ(elemento != nullptr, c.elemento);
    EXPECT_EQ(unidad != nullptr, c.unidad);
    if (elemento) elemento->Forget();
    if (unidad) unidad->Forget();
    EXPECT_DOUBLE_EQ(concepto->Rendimiento(), c.rendimiento);
    EXPECT_DOUBLE_EQ(concepto->PrecioComponente().Valor(), c.precioComponente);
    // The component price comes with 2 decimals in every case, including the cases whose price is
    // 0.
    EXPECT_EQ(concepto->PrecioComponente().Decimales(), 2);
    concepto->Forget();
  }
  // A concept made in memory is never resolved, and one without process has yield 0.
  auto* nuevo = new ConceptoAsociado();
  nuevo->AsignarCodigo("C");
  ASSERT_EQ(nuevo->Assign(base_), 0);
  EXPECT_EQ(nuevo->Elemento(), nullptr);
  EXPECT_EQ(nuevo->Rendimiento(), 0.0);
  nuevo->Forget();
}

TEST_F(ConceptoAsociadoTest, AmountsTakeTheBanksDecimalsAndTheProcessFigures) {
  Banco* banco = ObtenerBanco(base_);
  DecimalesFiebdc d = banco->Decimales();
  // DI decimals go to 2 in a copy of the bank's decimals, which is written back through the K
  // record and stored before the concept is made.
  d.PonerDecimalesDI(2);
  d.EscribirRegistroK(6, true);
  banco->AsignarRegistroK(d.CopiarPtString());
  ASSERT_EQ(banco->Store(0), 0);
  banco->Forget();
  ConceptoAsociado* c = NuevoConcepto("MO");
  // The amount 1.2345, given with 4 decimals, is cut to the bank's 2 decimals, so it reads back as
  // 1.23 with 2 decimals.
  c->AsignarImporte(Dinero(1.2345, 4));
  EXPECT_DOUBLE_EQ(c->Importe().Valor(), 1.23);
  EXPECT_EQ(c->Importe().Decimales(), 2);
  EXPECT_EQ(c->DecimalesFijos(), 6);

  // A process priced 44.00 whose breakdown total is 40.00.
  Elemento* e = NuevoElemento("E");
  e->AnadirPrecio(Precio(Dinero(44.0, 2)));
  ASSERT_EQ(e->Store(0), 0);
  UnidadDeObra* u = NuevaUnidad("U");
  Proceso* p = Alternativa(*u);
  AnadirLinea(*p, e, 1.0)->Forget();
  EXPECT_DOUBLE_EQ(c->PrecioProceso().Valor(), 0.0);  // no process yet
  c->AsignarProceso(p);
  // DiferenciaDesglose is the process price minus its breakdown total: 44 - 40 = 4.
  p->AsignarImporteDesglosado(Dinero(40.0, 2));
  EXPECT_DOUBLE_EQ(c->PrecioProceso().Valor(), 44.0);
  EXPECT_DOUBLE_EQ(c->ImporteDesgloseProceso().Valor(), 40.0);
  EXPECT_DOUBLE_EQ(c->DiferenciaDesglose().Valor(), 4.0);
  // Without a breakdown total the unit's stored price stands for it.
  p->AsignarImporteDesglosado(Dinero(0.0, 2));
  Dinero precio;
  // The unit's price is obtained before the checks. With a breakdown total of 0 the expected
  // figure is 44, so the difference is 44 - 44 = 0.
  u->ObtenerPrecio(precio, 2);
  EXPECT_DOUBLE_EQ(c->ImporteDesgloseProceso().Valor(), 44.0);
  EXPECT_DOUBLE_EQ(c->DiferenciaDesglose().Valor(), 0.0);
  // In euros with 6 decimals: a euro bank's price as it is, a peseta bank's divided by 166.386.
  EXPECT_DOUBLE_EQ(c->PrecioUnidadEnEuros().Valor(), 44.0);
  EXPECT_EQ(c->PrecioUnidadEnEuros().Decimales(), 6);
  banco = ObtenerBanco(base_);
  // The bank is switched to kind 0 and U's stored price is set to 166.386, so the euro price
  // expected is 166.386 / 166.386 = 1.
  banco->PonerTipoMoneda(0);
  ASSERT_EQ(banco->Store(0), 0);
  banco->Forget();
  u->AsignarPrecioGuardado(0, Precio(Dinero(166.386, 3)));
  EXPECT_DOUBLE_EQ(c->PrecioUnidadEnEuros().Valor(), 1.0);
  for (Turno* t : std::vector<Turno*>{c, e, u, p}) t->Forget();
}

// X sits on three lines: two in U1's process and one in U2's. BuscarProcesos finds 2 processes,
// one for each unit, not one for each line.
TEST_F(ConceptoAsociadoTest, DeletingClearsTheLinesInOneTransaction) {
  ConceptoAsociado* c = NuevoConcepto("X");
  Elemento* e = NuevoElemento("E");
  for (const char* codigo : {"U1", "U2"}) {
    UnidadDeObra* u = NuevaUnidad(codigo);
    Proceso* p = Alternativa(*u);
    for (int k = 0; k < (codigo == std::string("U1") ? 2 : 1); ++k) {
      Consumo* l = AnadirLinea(*p, e, 1.0);
      // Each line is stored after the concept is attached, so the link is written to the base.
      l->AsignarConceptoAsociado(c);
      ASSERT_EQ(l->Store(0), 0);
      l->Forget();
    }
    p->Forget();
    u->Forget();
  }
  ProcesoOnDemandLSet procesos(base_);
  c->BuscarProcesos(&procesos);
  EXPECT_EQ(procesos.GetNum(), 2);
  e->Forget();

  // One injected write failure makes Delete throw error_poet, and injection goes back to 0 before
  // anything else writes. After reopening, all three lines still name X.
  pt::testing::InjectWriteFailures(1);
  EXPECT_THROW(c->Delete(0), error_poet);
  pt::testing::InjectWriteFailures(0);
  c->Forget();
  ReabrirBase();
  EXPECT_EQ(ConceptosDeLineas("U1"), (std::vector<std::string>{"X", "X"}));
  EXPECT_EQ(ConceptosDeLineas("U2"), (std::vector<std::string>{"X"}));

  // A successful Delete removes the concept, and after reopening every line it was on reads "".
  c = Concepto("X");
  ASSERT_NE(c, nullptr);
  EXPECT_GE(c->Delete(0), 0);
  c->Forget();
  ReabrirBase();
  EXPECT_EQ(Concepto("X"), nullptr);
  EXPECT_EQ(ConceptosDeLineas("U1"), (std::vector<std::string>{"", ""}));
  EXPECT_EQ(ConceptosDeLineas("U2"), (std::vector<std::string>{""}));
}

// MO already exists in the other base, so CopiarABase answers that same object and leaves its
// summary "otro" untouched. CopiarTextosEn then writes the source's summary, text and unit into
// it.
TEST_F(ConceptoAsociadoTest, CopiesGoByCodeAndTextsCopyIntoAnotherConcept) {
  ConceptoAsociado* origen = NuevoConcepto("MO");
  origen->AsignarResumen("Mano de obra");
  origen->AsignarTexto("texto");
  origen->AsignarUnidad("h");
  PtBase* otra = CrearBase("otra");
  auto* existente = new ConceptoAsociado();
  existente->AsignarCodigo("MO");
  existente->AsignarResumen("otro");
  ASSERT_EQ(existente->Assign(otra), 0);
  ASSERT_EQ(existente->Store(0), 0);
  ConceptoAsociado* copia = origen->CopiarABase(otra);
  EXPECT_EQ(copia, existente);
  EXPECT_EQ(PtStringATexto(copia->ObtenerResumen()), "otro");
  copia->Forget();
  origen->CopiarTextosEn(existente);
  existente->Forget();
  origen->Forget();
  // Reopening makes the texts come from storage. The base holds exactly one concept, so the copy
  // created none.
  Reabrir(otra);
  {
    ConceptoAsociadoAllSet todos(otra);
    ASSERT_EQ(todos.GetNum(), 1);
    ConceptoAsociado* c = nullptr;
    ASSERT_GE(todos.Get(c, 0), 0);
    EXPECT_EQ(PtStringATexto(c->ObtenerResumen()), "Mano de obra");
    EXPECT_EQ(PtStringATexto(c->ObtenerTexto()), "texto");
    EXPECT_EQ(PtStringATexto(c->ObtenerUnidad()), "h");
    todos.Unget(c);
  }
  CerrarBase(otra);
}

}  // namespace
