// The collectors of applicable articles: a budget reaching units, elements, chapter chains, an
// included budget, a referred budget and the bank; each article once, by order number; loops of
// budgets; the one-item collectors leave nothing stored.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bank/acceso_banco.h"
#include "bank/consumo.h"
#include "bank/proceso.h"
#include "persistence/retenido.h"
#include "tests/specs/pliegos_prueba.h"

namespace {

class ColectoresTest : public PliegosTest {
 protected:
  void SetUp() override {
    PliegosTest::SetUp();
    base_ = BaseConPliego("s");
  }
  void TearDown() override {
    if (base_) CerrarBase(base_);
    PliegosTest::TearDown();
  }
  // A stored article of the document with the order number, held by the caller.
  ArticuloPliego* Articulo(const std::string& titulo, int orden) {
    return NuevoArticulo(base_, titulo, orden);
  }
  // A priced item of the unit, stored and appended to the chapter's or the budget's own items.
  void Partida(CapituloPresupuesto* capitulo, Presupuesto* presupuesto, UnidadDeObra* unidad) {
    Retenido<PartidaPrecio> partida(new PartidaPrecio(capitulo, unidad));
    Guardar(base_, partida.get());
    AnadirItem(capitulo, presupuesto, partida.get());
  }
  void Referencia(Presupuesto* presupuesto, Presupuesto* referido) {
    Retenido<PartidaPresupuesto> partida(new PartidaPresupuesto(nullptr, referido));
    Guardar(base_, partida.get());
    AnadirItem(nullptr, presupuesto, partida.get());
  }
  static void AnadirItem(CapituloPresupuesto* capitulo, Presupuesto* presupuesto, ::Partida* partida) {
    if (capitulo) {
      capitulo->AnadirPartida(partida);
      ASSERT_EQ(capitulo->Store(0), 0);
    } else {
      ASSERT_GE(presupuesto->Partidas().Append(partida), 0);
      ASSERT_EQ(presupuesto->Store(0), 0);
    }
  }
  // The titles the collector appends to a fresh result container that already holds `previo`.
  template <class Colector>
  std::vector<std::string> Reunir(Colector reunir, ArticuloPliego* previo = nullptr) {
    Retenido<Pliego> documento(Documento(base_));
    Retenido<Pliego> resultado(new Pliego());
    if (previo) resultado->AnadirArticulo(previo);
    reunir(*documento, *resultado);
    return Nombres(resultado->Articulos());
  }
  PtBase* base_ = nullptr;
};

// Budget P: chapter C with an item of U1 (whose line uses element E1X), an own item of U2, an
// included budget Q with an item of U3, an item that refers to budget R. Element chapters E > E1,
// unit chapter U. Articles by order: on Q itself (not reached: an included budget's own list is
// not collected), on E1X, on U1 and on chapter U (U1 twice), P's own, U3's, R's, chapter E's, the
// bank's, and one that applies to nothing.
class PresupuestoColectoresTest : public ColectoresTest {
 protected:
  void SetUp() override {
    ColectoresTest::SetUp();
    Retenido<Presupuesto> p(NuevoPresupuesto(base_, "P"));
    Retenido<Presupuesto> q(NuevoPresupuesto(base_, "Q"));
    Retenido<Presupuesto> r(NuevoPresupuesto(base_, "R"));
    Retenido<UnidadDeObra> u1(NuevaUnidad(base_, "U1A"));
    Retenido<UnidadDeObra> u2(NuevaUnidad(base_, "U2A"));
    Retenido<UnidadDeObra> u3(NuevaUnidad(base_, "U3A"));
    Retenido<Elemento> e1(NuevoElemento(base_, "E1X"));
    {
      Retenido<Proceso> proceso;
      ASSERT_GE(u1->Procesos().Get(proceso.Recibir(), 0), 0);
      Retenido<Consumo> linea(new Consumo(proceso.get(), e1.get()));
      ASSERT_EQ(linea->Assign(base_), 0);
      proceso->AnadirConsumo(linea.get());
      ASSERT_EQ(linea->Store(0), 0);
      ASSERT_EQ(proceso->Store(0), 0);
    }
    Retenido<CapituloElementos> ce(NuevoCapitulo<CapituloElementos>(base_, "E"));
    Retenido<CapituloElementos> ce1(NuevoCapitulo<CapituloElementos>(base_, "E1"));
    ce->AnadirSubcapitulo(ce1.get());
    ASSERT_EQ(ce->Store(0), 0);
    Retenido<CapituloUnidades> cu(NuevoCapitulo<CapituloUnidades>(base_, "U"));
    Retenido<CapituloPresupuesto> c(new CapituloPresupuesto("C"));
    Guardar(base_, c.get());
    p->AnadirCapitulo(c.get());
    p->AnadirSubpresupuesto(q.get());
    ASSERT_EQ(p->Store(0), 0);
    Partida(c.get(), nullptr, u1.get());
    Partida(nullptr, p.get(), u2.get());
    Partida(nullptr, q.get(), u3.get());
    Referencia(p.get(), r.get());

    Retenido<ArticuloPliego> aq(Articulo("aQ", 1));
    aq->AsociarPresupuesto(q.get());
    Retenido<ArticuloPliego> ae(Articulo("aE1X", 2));
    ae->AsociarElemento(e1.get());
    Retenido<ArticuloPliego> au(Articulo("aU1", 3));
    au->AsociarUnidad(u1.get());
    au->AsociarCapituloUnidades(cu.get());
    Retenido<ArticuloPliego> acu(Articulo("aCU", 4));
    acu->AsociarCapituloUnidades(cu.get());
    Retenido<ArticuloPliego> ap(Articulo("aP", 5));
    ap->AsociarPresupuesto(p.get());
    Retenido<ArticuloPliego> au3(Articulo("aU3", 6));
    au3->AsociarUnidad(u3.get());
    Retenido<ArticuloPliego> ar(Articulo("aR", 7));
    ar->AsociarPresupuesto(r.get());
    Retenido<ArticuloPliego> ace(Articulo("aCE", 8));
    ace->AsociarCapituloElementos(ce.get());
    Retenido<ArticuloPliego> ab(Articulo("aBanco", 9));
    Retenido<Banco> banco(ObtenerBanco(base_));
    ab->AsignarBanco(banco.get());
    Retenido<ArticuloPliego> nada(Articulo("aNada", 0));
    for (ArticuloPliego* a :
         {aq.get(), ae.get(), au.get(), acu.get(), ap.get(), au3.get(), ar.get(), ace.get(), ab.get()})
      ASSERT_EQ(a->Store(0), 0);
  }
};

TEST_F(PresupuestoColectoresTest, ABudgetCollectsEachApplicableArticleOnceByOrderNumber) {
  Reabrir(base_);
  Retenido<Presupuesto> p(PorCodigo<Presupuesto>(base_, "P"));
  const std::vector<std::string> esperado{"aE1X", "aU1", "aCU", "aP", "aU3", "aR", "aCE", "aBanco"};
  EXPECT_EQ(Reunir([&](Pliego& d, Pliego& r) { d.ReunirArticulosPresupuesto(p.get(), r); }), esperado);
  // An article already in the result stays once.
  Retenido<ArticuloPliego> previo(PliegosTest::Articulo(base_, "aCU"));
  EXPECT_EQ(Reunir([&](Pliego& d, Pliego& r) { d.ReunirArticulosPresupuesto(p.get(), r); }, previo.get()),
            esperado);
}

TEST_F(PresupuestoColectoresTest, TheUnitCollectorsSeeTheUnitsOwnAndThroughAOneItemBudget) {
  Retenido<UnidadDeObra> u1(PorCodigo<UnidadDeObra>(base_, "U1A"));
  EXPECT_EQ(Reunir([&](Pliego& d, Pliego& r) { d.ReunirArticulosUnidad(u1.get(), r); }),
            std::vector<std::string>{"aU1"});
  EXPECT_EQ(Reunir([&](Pliego& d, Pliego& r) { d.ReunirArticulosUnidadConPresupuesto(u1.get(), r); }),
            (std::vector<std::string>{"aE1X", "aU1", "aCU", "aCE", "aBanco"}));
  EXPECT_EQ(Reunir([&](Pliego& d, Pliego& r) { d.ReunirArticulosUnidadBasico(u1.get(), r); }),
            (std::vector<std::string>{"aU1", "aCU"}));
  Reabrir(base_);
  // Neither left an item or a budget behind.
  PartidaAllSet partidas(base_);
  EXPECT_EQ(partidas.GetNum(), 4);
  PresupuestoAllSet presupuestos(base_);
  EXPECT_EQ(presupuestos.GetNum(), 3);
}

TEST_F(PresupuestoColectoresTest, AnElementGathersItsChapterChainEvenWithAnEmptyDocument) {
  Retenido<Elemento> e1(PorCodigo<Elemento>(base_, "E1X"));
  EXPECT_EQ(Reunir([&](Pliego& d, Pliego& r) { d.ReunirArticulosElementoYCapitulos(e1.get(), r); }),
            (std::vector<std::string>{"aE1X", "aCE"}));
  Retenido<Pliego> vacio(new Pliego());
  Guardar(base_, vacio.get());
  Retenido<Presupuesto> p(PorCodigo<Presupuesto>(base_, "P"));
  Retenido<ArticuloPliego> previo(PliegosTest::Articulo(base_, "aNada"));
  Retenido<Pliego> resultado(new Pliego());
  resultado->AnadirArticulo(previo.get());
  vacio->ReunirArticulosPresupuesto(p.get(), *resultado);
  vacio->ReunirArticulosElemento(e1.get(), *resultado);
  EXPECT_EQ(Nombres(resultado->Articulos()), std::vector<std::string>{"aNada"});
  vacio->ReunirArticulosElementoYCapitulos(e1.get(), *resultado);
  EXPECT_EQ(Nombres(resultado->Articulos()), (std::vector<std::string>{"aNada", "aE1X"}));
}

// A budget that two others include or refer to is collected once; budgets that reach each other end
// the collection with the error of a circular budget structure, naming the budget met again.
TEST_F(ColectoresTest, ASharedBudgetIsCollectedOnceAndACycleIsAnError) {
  Retenido<Presupuesto> a(NuevoPresupuesto(base_, "A"));
  Retenido<Presupuesto> b(NuevoPresupuesto(base_, "B"));
  Retenido<Presupuesto> c(NuevoPresupuesto(base_, "C"));
  a->AnadirSubpresupuesto(c.get());
  ASSERT_EQ(a->Store(0), 0);
  Referencia(a.get(), c.get());
  Referencia(b.get(), c.get());
  Retenido<ArticuloPliego> aa(Articulo("aA", 3));
  aa->AsociarPresupuesto(a.get());
  Retenido<ArticuloPliego> ab(Articulo("aB", 2));
  ab->AsociarPresupuesto(b.get());
  Retenido<ArticuloPliego> ac(Articulo("aC", 1));
  ac->AsociarPresupuesto(c.get());
  PresupuestoOnDemandLSet lista(base_);
  lista.Append(a.get());
  lista.Append(b.get());
  EXPECT_EQ(Reunir([&](Pliego& d, Pliego& r) { d.ReunirArticulosPresupuestos(lista, r); }),
            (std::vector<std::string>{"aC", "aB", "aA"}));

  Referencia(c.get(), a.get());
  try {
    Reunir([&](Pliego& d, Pliego& r) { d.ReunirArticulosPresupuesto(a.get(), r); });
    ADD_FAILURE() << "a cycle must end the collection";
  } catch (const error_datos& e) {
    EXPECT_NE(std::string(e.what()).find("Estructura circular en el presupuesto"), std::string::npos)
        << e.what();
  }
}

}  // namespace
