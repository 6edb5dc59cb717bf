// The bank's passes over texts and codes: case conversions, replacements in codes, texts and
// chapter titles, and the normalisation of codes and texts, each checked after reopening.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bank/acceso_banco.h"
#include "persistence/conversiones_ptstring.h"
#include "persistence/retenido.h"
#include "tests/bank/conceptos_prueba.h"
#include "works/capitulo_presupuesto.h"
#include "works/presupuesto.h"

namespace {

// EnElBanco runs an operation on the database's bank, held only for that call. Conceptos stores E,
// P and U with one text and summary. Textos reads them back as "text|summary".
class TextosBancoTest : public ConceptosTest {
 protected:
  template <class Operacion>
  void EnElBanco(Operacion operacion) {
    // Retenido releases the bank's hold when the call ends.
    Retenido<Banco> banco(ObtenerBanco(base_));
    operacion(*banco);
  }
  // An element, a percentage and a unit coded E, P and U with the text and summary.
  void Conceptos(const char* texto, const char* resumen) {
    Retenido<Elemento> e(NuevoElemento("E"));
    Retenido<Porcentaje> p(NuevoPorcentaje("P"));
    Retenido<UnidadDeObra> u(NuevaUnidad("U"));
    for (Turno* t :
         {static_cast<Turno*>(e.get()), static_cast<Turno*>(p.get()), static_cast<Turno*>(u.get())}) {
      t->AsignarTexto(texto);
      t->AsignarResumen(resumen);
      // An ASSERT in this void helper only returns from the helper; the test itself goes on.
      ASSERT_EQ(t->Store(0), 0);
    }
  }
  // "text|summary" of E, P and U.
  std::vector<std::string> Textos() {
    std::vector<std::string> textos;
    Retenido<Turno> e(Buscar<Elemento, IteradorElemento>("E"));
    Retenido<Turno> p(Buscar<Porcentaje, IteradorPorcentaje>("P"));
    Retenido<Turno> u(Buscar<UnidadDeObra, IteradorUnidadDeObra>("U"));
    for (Turno* t : {e.get(), p.get(), u.get()})
      textos.push_back(PtStringATexto(t->ObtenerTexto()) + "|" + PtStringATexto(t->ObtenerResumen()));
    return textos;
  }
};

// Each case needs fresh concepts, because the first case would already have changed them. After
// checking, the database is replaced with a new one holding an empty bank.
TEST_F(TextosBancoTest, CaseConversionsReachEveryElementPercentageAndUnit) {
  const std::pair<std::function<void(Banco&)>, const char*> casos[] = {
      {[](Banco& b) { b.TextosAMayusculas(); }, "UNA FRASE. OTRA \xC1RBOL|RESUMEN CORTO"},  // Á
      {[](Banco& b) { b.TextosAFrases(); }, "Una frase. Otra \xE1rbol|Resumen corto"},      // á
  };
  for (const auto& [operacion, esperado] : casos) {
    SCOPED_TRACE(esperado);
    Conceptos("una frase. otra \xE1rbol", "RESUMEN corto");  // á
    EnElBanco(operacion);
    ReabrirBase();
    // All three concepts, the element, the percentage and the unit, must come back with the same
    // converted text.
    EXPECT_EQ(Textos(), std::vector<std::string>(3, esperado));
    CerrarBase(base_);
    // The name takes the second character of the expected text, "N" or "n", so the two databases
    // differ.
    base_ = CrearBase(std::string("textos") + esperado[1]);
    GuardarBanco(base_, [](Banco&) {});
  }
}

// Each replacement is skipped for a code another concept already has. "E"→"X" turns E2 into X2 but
// leaves E1, since X1 exists. "1"→"3" turns E1 into E3 but leaves X1, since the unit X3 exists.
// "2"→"*" turns X2 into X*. The result is E3, X*, X1.
TEST_F(TextosBancoTest, ACodeReplacementNeverGivesACodeAnotherConceptHas) {
  // The temporaries release each new element at once; only the stored codes matter.
  for (const char* codigo : {"E1", "E2", "X1"}) Retenido<Elemento>(NuevoElemento(codigo));
  Retenido<UnidadDeObra>(NuevaUnidad("X3"));
  auto codigos = [&] {
    std::vector<std::string> todos;
    ElementoAllSet elementos(base_);
    for (int i = 0; i < elementos.GetNum(); ++i) {
      Retenido<Elemento> e;
      EXPECT_GE(elementos.Get(e.Recibir(), i), 0);
      todos.push_back(PtStringATexto(e->ObtenerCodigo()));
    }
    return todos;
  };
  EnElBanco([](Banco& b) {
    ElementoAllSet elementos(b.GetBase());
    b.ReemplazarEnCodigos(elementos, "E", "X");   // E1 would be X1's code
    b.ReemplazarEnCodigos(elementos, "1", "3");   // X1 would be the unit's code
    b.ReemplazarEnCodigos(&elementos, "2", "*");  // no concept has "X*" itself
    // With a null set no code changes, so the expected codes still begin with X.
    b.ReemplazarEnCodigos(nullptr, "X", "Y");
  });
  ReabrirBase();
  EXPECT_EQ(codigos(), (std::vector<std::string>{"E3", "X*", "X1"}));
}

TEST_F(TextosBancoTest, TextReplacementsReachTextsSummariesTitlesUnitsAndChapterTitles) {
  Conceptos("a-b", "c-d");
  {
    Retenido<Presupuesto> p(new Presupuesto());
    ASSERT_EQ(p->Assign(base_), 0);
    p->PonerCodigo("PR");
    p->AsignarTexto("a-b");
    p->AsignarTitulo("t-t");
    p->AsignarUnidad("m-2");
    ASSERT_EQ(p->Store(0), 0);
    Retenido<CapituloPresupuesto> c(new CapituloPresupuesto());
    ASSERT_EQ(c->Assign(base_), 0);
    c->AsignarCodigo("C");
    c->AsignarTitulo("cap-1");
    ASSERT_EQ(c->Store(0), 0);
    Retenido<UnidadDeObra> u(Buscar<UnidadDeObra, IteradorUnidadDeObra>("U"));
    u->AsignarUnidad("m-3");
    ASSERT_EQ(u->Store(0), 0);
  }
  EnElBanco([](Banco& b) {
    b.ReemplazarEnTextosElementos("-", "+");
    b.ReemplazarEnTextosPorcentajes("-", "+");
    b.ReemplazarEnTextosUnidades("-", "+");
    b.ReemplazarEnTextosPresupuestos("-", "+");
    b.ReemplazarEnTitulosCapitulos("-", "+");
    // An empty search text changes nothing: no text ends up holding "nunca".
    b.ReemplazarEnTextosElementos("", "nunca");
  });
  ReabrirBase();
  EXPECT_EQ(Textos(), std::vector<std::string>(3, "a+b|c+d"));
  Retenido<UnidadDeObra> u(Buscar<UnidadDeObra, IteradorUnidadDeObra>("U"));
  EXPECT_EQ(PtStringATexto(u->ObtenerUnidad()), "m+3");
  Retenido<Presupuesto> p(Buscar<Presupuesto, IteradorPresupuesto>("PR"));
  // The budget's text, title and unit are all reached by ReemplazarEnTextosPresupuestos.
  EXPECT_EQ(PtStringATexto(p->ObtenerTexto() + "|" + p->ObtenerTitulo() + "|" + p->Unidad()), "a+b|t+t|m+2");
  CapituloPresupuestoAllSet capitulos(base_);
  Retenido<CapituloPresupuesto> c;
  ASSERT_GE(capitulos.Get(c.Recibir(), 0), 0);
  // The single budget chapter's title is changed by ReemplazarEnTitulosCapitulos.
  EXPECT_EQ(PtStringATexto(c->ObtenerTitulo()), "cap+1");
}

TEST_F(TextosBancoTest, NormalisingStoresEveryConceptAndLeavesTheBankAlone) {
  Conceptos("dos  blancos", "y   tres");
  {
    Retenido<Elemento> e(NuevoElemento("__N"));
    Retenido<Banco> banco(ObtenerBanco(base_));
    banco->AsignarCodigo("__B");
    ASSERT_EQ(banco->Store(0), 0);
    // Afterwards the element stored as "__N" is found by "N", and runs of blanks shrink to one.
    // The bank's own code "__B" is kept as it was.
    banco->NormalizarCodigo();
    banco->NormalizarTextos();
  }
  ReabrirBase();
  EXPECT_EQ(Textos(), std::vector<std::string>(3, "dos blancos|y tres"));
  Retenido<Elemento> n(Buscar<Elemento, IteradorElemento>("N"));
  EXPECT_TRUE(n);
  Retenido<Banco> banco(ObtenerBanco(base_));
  EXPECT_EQ(PtStringATexto(banco->Codigo()), "__B");
}

}  // namespace
