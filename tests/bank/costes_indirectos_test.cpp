// The indirect costs of units of work: the "%CI" line of the current alternative, its removal, the
// percentage added to every alternative, and their separation, which wraps a unit used by other
// units and priced by budget items in a new unit carrying them (checked after reopening).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bank/consumo.h"
#include "bank/elemento.h"
#include "bank/porcentaje.h"
#include "bank/proceso.h"
#include "bank/unidad_de_obra.h"
#include "persistence/excepciones_persistencia.h"
#include "persistence/retenido.h"
#include "tests/bank/conceptos_prueba.h"
#include "works/capitulo_presupuesto.h"
#include "works/partida_precio.h"

namespace {

// Every test starts with element E priced at 100.00, a percentage %CI of value 6, and a percentage
// %X without values.
class CostesIndirectosTest : public ConceptosTest {
 protected:
  void SetUp() override {
    ConceptosTest::SetUp();
    Retenido<Elemento> e(NuevoElemento("E"));
    // The price uses the element's own price decimals.
    e->AnadirPrecio(Precio(Dinero(100.0, e->DecimalesPrecio())));
    ASSERT_EQ(e->Store(0), 0);
    Retenido<Porcentaje> ci(NuevoPorcentaje("%CI"));
    ci->AnadirValor(6.0);
    ASSERT_EQ(ci->Store(0), 0);
    // %X is released at once; tests find it again by its code.
    NuevoPorcentaje("%X")->Forget();
  }

  // A stored unit whose first alternative has lines on the components named ("E", "%CI", "%X" or
  // a unit's code), each of yield 1; held by the caller.
  UnidadDeObra* Unidad(const std::string& codigo, const std::vector<std::string>& componentes,
                       int alternativa = 0) {
    // Each component is looked up by its code through Componente. A code that finds nothing is
    // reported, and the line is still attempted.
    UnidadDeObra* u = NuevaUnidad(codigo);
    Retenido<Proceso> p(Alternativa(*u, alternativa));
    for (const std::string& c : componentes) {
      Retenido<Turno> t(Componente(c));
      EXPECT_TRUE(t) << c;
      AnadirLinea(*p, t.get())->Forget();
    }
    return u;
  }
  // Picks the lookup by the code's form: "E" for the element, a leading '%' for a percentage,
  // anything else for a unit.
  Turno* Componente(const std::string& codigo) {
    if (codigo == "E") return Buscar<Elemento, IteradorElemento>(codigo);
    if (codigo[0] == '%') return Buscar<Porcentaje, IteradorPorcentaje>(codigo);
    return Buscar<UnidadDeObra, IteradorUnidadDeObra>(codigo);
  }
  UnidadDeObra* UnidadGuardada(const std::string& codigo) {
    return Buscar<UnidadDeObra, IteradorUnidadDeObra>(codigo);
  }
  // The lines of the alternative as "code x yield".
  static std::vector<std::string> Lineas(UnidadDeObra& u, int alternativa = 0) {
    std::vector<std::string> r;
    Retenido<Proceso> p(Alternativa(u, alternativa));
    for (int k = 0; k < p->Consumos().GetNum(); ++k) {
      Retenido<Consumo> c;
      EXPECT_GE(p->Consumos().Get(c.Recibir(), k), 0);
      r.push_back(c->ObtenerCodigo().Narrow() + "x" + std::to_string(static_cast<int>(c->Rendimiento())));
    }
    return r;
  }
  // Every unit's code and the lines of each alternative, to tell that nothing changed.
  std::vector<std::string> Estado() {
    std::vector<std::string> r;
    UnidadDeObraAllSet todas(base_);
    for (int k = 0; k < todas.GetNum(); ++k) {
      Retenido<UnidadDeObra> u;
      EXPECT_GE(todas.Get(u.Recibir(), k), 0);
      r.push_back(u->ObtenerCodigo().Narrow() + ":");
      for (int a = 0; a < u->Procesos().GetNum(); ++a)
        for (const std::string& l : Lineas(*u, a)) r.back() += " " + std::to_string(a) + "/" + l;
    }
    return r;
  }
  // A budget item priced by the unit under a chapter of its own; stored.
  void Partida(UnidadDeObra* u) {
    Retenido<CapituloPresupuesto> capitulo(new CapituloPresupuesto(PtString("C")));
    ASSERT_EQ(capitulo->Assign(base_), 0);
    ASSERT_EQ(capitulo->Store(0), 0);
    Retenido<PartidaPrecio> p(new PartidaPrecio(capitulo.get(), u));
    ASSERT_EQ(p->Assign(base_), 0);
    ASSERT_EQ(p->Store(0), 0);
  }
  // The unit and %CI are looked up by code on every call, so Separar still works after ReabrirBase
  // has replaced the objects held.
  void Separar(const std::string& codigo) {
    Retenido<UnidadDeObra> u(UnidadGuardada(codigo));
    Retenido<Porcentaje> ci(Buscar<Porcentaje, IteradorPorcentaje>("%CI"));
    u->SepararCostesIndirectos(ci.get());
  }
};

using Lista = std::vector<std::string>;

// U carries %CI twice in its current alternative. S carries it only in alternative 1, which is not
// current, so its line is not found. A unit without alternatives finds none and removal does
// nothing to it.
TEST_F(CostesIndirectosTest, TheLineIsLookedForAndRemovedInTheCurrentAlternativeOnly) {
  Retenido<UnidadDeObra> u(Unidad("U", {"E", "%CI", "%X", "%CI"}));
  Retenido<UnidadDeObra> segunda(Unidad("S", {"E", "%CI"}, 1));
  Retenido<UnidadDeObra> sinAlternativas(new UnidadDeObra(6, 0, base_));
  EXPECT_TRUE(u->LineaCostesIndirectos());
  EXPECT_FALSE(segunda->LineaCostesIndirectos());
  EXPECT_FALSE(sinAlternativas->LineaCostesIndirectos());
  sinAlternativas->QuitarCostesIndirectos();  // nothing to do

  Dinero precio;
  // Pricing clears the recompute mark, so the NecesitaRecalculo check below shows that
  // QuitarCostesIndirectos set the mark again.
  u->ObtenerPrecio(precio, 1);  // clears the mark
  u->QuitarCostesIndirectos();
  {
    Retenido<Proceso> p(Alternativa(*u));
    EXPECT_TRUE(p->NecesitaRecalculo());
  }
  // Of the two %CI lines, only the last one was removed.
  EXPECT_EQ(Lineas(*u), (Lista{"Ex1", "%Xx1", "%CIx1"}));
  segunda->QuitarCostesIndirectos();
  // S keeps its %CI line because alternative 1 is not the current one.
  EXPECT_EQ(Lineas(*segunda, 1), (Lista{"Ex1", "%CIx1"}));
  // All three are released before reopening, so the checks below read what was stored.
  u.Soltar();
  segunda.Soltar();
  sinAlternativas.Soltar();

  ReabrirBase();
  u.Recibir() = UnidadGuardada("U");
  EXPECT_EQ(Lineas(*u), (Lista{"Ex1", "%Xx1", "%CIx1"}));
  // One %CI line is left, so the line is still found. Removing it clears that, and a second
  // removal changes nothing.
  EXPECT_TRUE(u->LineaCostesIndirectos());
  u->QuitarCostesIndirectos();
  EXPECT_FALSE(u->LineaCostesIndirectos());
  u->QuitarCostesIndirectos();
  EXPECT_EQ(Lineas(*u), (Lista{"Ex1", "%Xx1"}));
}

TEST_F(CostesIndirectosTest, ThePercentageGoesIntoEveryAlternative) {
  Retenido<UnidadDeObra> u(Unidad("U", {"E"}));
  Retenido<Porcentaje> ci(Buscar<Porcentaje, IteradorPorcentaje>("%CI"));
  // A null percentage adds nothing to either alternative.
  u->AnadirPorcentajeAlternativas(nullptr);
  EXPECT_EQ(Lineas(*u, 0), (Lista{"Ex1"}));
  EXPECT_EQ(Lineas(*u, 1), Lista{});
  // With %CI, each alternative gets a %CI line at yield 0, shown after reopening.
  u->AnadirPorcentajeAlternativas(ci.get());
  u.Soltar();
  ci.Soltar();
  ReabrirBase();
  u.Recibir() = UnidadGuardada("U");
  EXPECT_EQ(Lineas(*u, 0), (Lista{"Ex1", "%CIx0"}));
  EXPECT_EQ(Lineas(*u, 1), (Lista{"%CIx0"}));
  // The percentage knows both alternatives as its users; the unit now prices at 106.
  ci.Recibir() = Buscar<Porcentaje, IteradorPorcentaje>("%CI");
  EXPECT_EQ(ci->Procesos().GetNum(), 2);
  Dinero precio;
  u->ObtenerPrecio(precio, 1);
  // 100.00 from E plus 6 % of it gives 106.00.
  EXPECT_DOUBLE_EQ(precio.Valor(), 106.0);
}

TEST_F(CostesIndirectosTest, SeparatingChangesNothingWhereThereIsNothingToSeparate) {
  struct Caso {
    const char* caso;
    const char* unidad;
    std::vector<std::string> lineas;
    const char* usuaria;  // a unit that uses it, or none
  };
  // Three cases where separation must leave every unit's code and lines as they were, both right
  // after Separar and after reopening.
  const Caso casos[] = {
      {"a unit that carries the line already", "X1", {"E", "%CI"}, "Y1"},
      {"a unit nobody uses, without lines", "X2", {}, nullptr},
      {"a unit other units use that no budget item prices", "X3", {"E"}, "Y3"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caso);
    // The unit and its user are released at once; Estado reads them back from the database.
    Unidad(c.unidad, c.lineas)->Forget();
    if (c.usuaria) Unidad(c.usuaria, {c.unidad})->Forget();
    const Lista antes = Estado();
    Separar(c.unidad);
    EXPECT_EQ(Estado(), antes);
    ReabrirBase();
    EXPECT_EQ(Estado(), antes);
  }
}

// A unit with no user unit and no budget item is not wrapped. It gets %CI in alternatives 0 and 1,
// and no "X_" unit appears.
TEST_F(CostesIndirectosTest, AUnitNobodyUsesGetsThePercentageInEveryAlternative) {
  Unidad("X", {"E"})->Forget();
  Separar("X");
  ReabrirBase();
  Retenido<UnidadDeObra> x(UnidadGuardada("X"));
  EXPECT_EQ(Lineas(*x, 0), (Lista{"Ex1", "%CIx0"}));
  EXPECT_EQ(Lineas(*x, 1), (Lista{"%CIx0"}));
  Retenido<UnidadDeObra> sinBarra(UnidadGuardada("X_"));
  EXPECT_FALSE(sinBarra);
}

// X is used by Y and priced by two budget items, and it is worth 100.00 before separating.
TEST_F(CostesIndirectosTest, AUnitUsedAndPricedIsWrappedInANewUnitOfItsCode) {
  {
    Retenido<UnidadDeObra> x(Unidad("X", {"E"}));
    Unidad("Y", {"X"})->Forget();
    Partida(x.get());
    Partida(x.get());
    Dinero precio;
    x->ObtenerPrecio(precio, 1);
    ASSERT_DOUBLE_EQ(precio.Valor(), 100.0);
  }
  Separar("X");
  ReabrirBase();

  // After separating, the code "X" names a new unit. Each of its alternatives holds X_ at yield 1
  // and %CI at yield 0. X_ keeps the old E line. The new X prices at 106.00, and X_ stays at
  // 100.00.
  Retenido<UnidadDeObra> nueva(UnidadGuardada("X"));
  Retenido<UnidadDeObra> envuelta(UnidadGuardada("X_"));
  ASSERT_TRUE(nueva);
  ASSERT_TRUE(envuelta);
  for (int a = 0; a < nueva->Procesos().GetNum(); ++a)
    EXPECT_EQ(Lineas(*nueva, a), (Lista{"X_x1", "%CIx0"})) << a;
  EXPECT_EQ(Lineas(*envuelta), (Lista{"Ex1"}));
  Retenido<UnidadDeObra> y(UnidadGuardada("Y"));
  EXPECT_EQ(Lineas(*y), (Lista{"X_x1"}));  // the users keep the wrapped unit
  Dinero precio;
  nueva->ObtenerPrecio(precio, 1);
  EXPECT_DOUBLE_EQ(precio.Valor(), 106.0);
  envuelta->ObtenerPrecio(precio, 1);
  EXPECT_DOUBLE_EQ(precio.Valor(), 100.0);

  PtOnDemandSet partidas(base_);
  // Both budget items now point at the new X, still reporting code "X". The wrapped unit prices
  // none.
  nueva->BuscarPartidas(partidas);
  EXPECT_EQ(partidas.GetNum(), 2);
  PtOnDemandSet ninguna(base_);
  envuelta->BuscarPartidas(ninguna);
  EXPECT_EQ(ninguna.GetNum(), 0);
  for (int k = 0; k < partidas.GetNum(); ++k) {
    Retenido<PtObject> p;
    ASSERT_GE(partidas.Get(p.Recibir(), k), 0);
    // Only budget items are expected in this set, so the cast is to PartidaPrecio.
    EXPECT_EQ(static_cast<PartidaPrecio*>(p.get())->Codigo().Narrow(), "X");
  }
  // Separating again changes nothing: the unit of the code carries the line now.
  const Lista antes = Estado();
  // The new unit is released before separating again, so Separar reads it fresh.
  nueva.Soltar();
  Separar("X");
  EXPECT_EQ(Estado(), antes);
}

// The wrapped unit's code is the unit's code with underscores appended until no unit has it. If
// "B_" is taken, it gets "B__"; if "C_" and "C__" are taken, it gets "C___".
TEST_F(CostesIndirectosTest, TheWrappedUnitTakesTheFirstCodeNoOtherUnitHas) {
  struct Caso {
    const char* unidad;
    std::vector<std::string> ocupados;
    const char* envuelta;
  };
  const Caso casos[] = {
      {"A", {}, "A_"},
      {"B", {"B_"}, "B__"},
      {"C", {"C_", "C__"}, "C___"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.unidad);
    // The occupying units are made first, so their codes are taken before separation.
    for (const std::string& o : c.ocupados) NuevaUnidad(o)->Forget();
    const std::string usuaria = std::string("Y") + c.unidad;
    Retenido<UnidadDeObra> x(Unidad(c.unidad, {"E"}));
    Unidad(usuaria, {c.unidad})->Forget();
    Partida(x.get());
    x.Soltar();
    Separar(c.unidad);
    ReabrirBase();
    Retenido<UnidadDeObra> y(UnidadGuardada(usuaria));
    EXPECT_EQ(Lineas(*y), (Lista{std::string(c.envuelta) + "x1"}));
  }
  // Every code names one unit.
  Lista codigos;
  // Codes are cut at the colon, sorted, and checked for neighbours that are equal. Finding none
  // means no two units share a code.
  for (const std::string& e : Estado()) codigos.push_back(e.substr(0, e.find(':')));
  std::sort(codigos.begin(), codigos.end());
  EXPECT_EQ(std::adjacent_find(codigos.begin(), codigos.end()), codigos.end());
}

// A database without a bank. Separating X must throw error_datos with kErrorSinBanco and a message
// naming the unit. After reopening, X still has only its E line and an empty alternative 1.
TEST_F(CostesIndirectosTest, WithoutABankSeparatingRaisesAndChangesNothing) {
  PtBase* sinBanco = CrearBase("sinbanco");
  {
    Retenido<UnidadDeObra> x(new UnidadDeObra(6, 2, sinBanco));
    x->AsignarCodigo("X");
    ASSERT_EQ(x->Store(0), 0);
    Retenido<Porcentaje> ci(new Porcentaje());
    ci->AsignarCodigo("%CI");
    ASSERT_EQ(ci->Assign(sinBanco), 0);
    ASSERT_EQ(ci->Store(0), 0);
    Retenido<Elemento> e(new Elemento());
    e->AsignarCodigo("E");
    ASSERT_EQ(e->Assign(sinBanco), 0);
    ASSERT_EQ(e->Store(0), 0);
    Retenido<Proceso> p(Alternativa(*x));
    // A Consumo built directly, without AnadirLinea, shows yield 0 at the end ("Ex0").
    auto* linea = new Consumo(p.get(), e.get());
    ASSERT_EQ(linea->Assign(sinBanco), 0);
    p->AnadirConsumo(linea);
    ASSERT_EQ(linea->Store(0), 0);
    ASSERT_EQ(p->Store(0), 0);
    linea->Forget();
    try {
      x->SepararCostesIndirectos(ci.get());
      ADD_FAILURE() << "no error";
    } catch (const error_datos& e) {
      EXPECT_EQ(e.ObtenerCodigo(), kErrorSinBanco);
      EXPECT_EQ(
          std::string(e.what()),
          "La base de datos no tiene banco de precios: no se pueden separar los costes indirectos de la "
          "unidad X");
    }
  }
  // Reopening shows that the failed separation wrote nothing.
  Reabrir(sinBanco);
  UnidadDeObraAllSet unidades(sinBanco);
  ASSERT_EQ(unidades.GetNum(), 1);
  Retenido<UnidadDeObra> x;
  ASSERT_GE(unidades.Get(x.Recibir(), 0), 0);
  EXPECT_EQ(Lineas(*x, 0), (Lista{"Ex0"}));
  EXPECT_EQ(Lineas(*x, 1), Lista{});
  x.Soltar();
  // This database was made here with CrearBase, so the test closes it itself.
  CerrarBase(sinBanco);
}

}  // namespace

namespace {

// The direct cost is the current alternative's price less its "%CI" lines; without an alternative
// both answer 0.00.
TEST_F(CostesIndirectosTest, DirectAndIndirectCostsOfTheCurrentAlternative) {
  Retenido<UnidadDeObra> u(Unidad("U", {"E", "%CI"}));
  // E at 100.00 plus 6 % of it: indirect costs 6.00, direct cost 100.00.
  EXPECT_DOUBLE_EQ(u->CostesIndirectos().Valor(), 6.0);
  EXPECT_DOUBLE_EQ(u->CosteDirecto().Valor(), 100.0);
  Retenido<UnidadDeObra> sin(Unidad("SIN", {"E", "%X"}));
  // %X has no value, so it adds nothing. Without a %CI line, the indirect costs are 0 and the
  // direct cost is the full 100.00.
  EXPECT_DOUBLE_EQ(sin->CostesIndirectos().Valor(), 0.0);
  EXPECT_DOUBLE_EQ(sin->CosteDirecto().Valor(), 100.0);
  // A unit without an alternative answers 0.00 for both, with 2 decimals.
  auto* vacia = new UnidadDeObra(UnidadDeObra::kPreciosNuevos, 0, base_);
  vacia->AsignarCodigo("VACIA");
  for (const Dinero& d : {vacia->CostesIndirectos(), vacia->CosteDirecto()}) {
    EXPECT_DOUBLE_EQ(d.Valor(), 0.0);
    EXPECT_EQ(d.Decimales(), 2);
  }
  vacia->Forget();
}

}  // namespace

namespace {

// Each process loses its last "%CI" line, deleted from the database; other lines stay. The first
// "%CI" line gives the value and amount of the process's indirect costs.
TEST_F(CostesIndirectosTest, RemovingTheIndirectCostsTakesTheLastLineOfEachProcess) {
  // U has %CI first and last, and only the last goes. S loses the single %CI line of its
  // alternative 1, and T, with none, is unchanged, so exactly two lines leave the database.
  Retenido<UnidadDeObra> u(Unidad("U", {"%CI", "E", "%X", "%CI"}));
  Retenido<UnidadDeObra> segunda(Unidad("S", {"E", "%CI"}, 1));
  Unidad("T", {"E", "%X"})->Forget();
  {
    Retenido<Proceso> p(Alternativa(*segunda, 1));
    // Before removal, S's alternative 1 gives value 6 and amount 6.00, which is 6 % of 100.00.
    EXPECT_DOUBLE_EQ(p->ValorCostesIndirectos(), 6.0);
    EXPECT_DOUBLE_EQ(p->PrecioConsumosCI().Valor(), 6.0);
  }
  u.Soltar();
  segunda.Soltar();
  // The total line count is taken before removal, to check the two deletions after reopening.
  const int lineas = ConsumoAllSet(base_).GetNum();
  EliminarCostesIndirectosProcesos(base_);
  ReabrirBase();
  EXPECT_EQ(ConsumoAllSet(base_).GetNum(), lineas - 2);
  u.Recibir() = UnidadGuardada("U");
  segunda.Recibir() = UnidadGuardada("S");
  Retenido<UnidadDeObra> t(UnidadGuardada("T"));
  EXPECT_EQ(Lineas(*u), (Lista{"%CIx1", "Ex1", "%Xx1"}));
  EXPECT_EQ(Lineas(*segunda, 1), (Lista{"Ex1"}));
  EXPECT_EQ(Lineas(*t), (Lista{"Ex1", "%Xx1"}));
  Retenido<Proceso> p(Alternativa(*segunda, 1));
  // With its %CI line gone, the process answers 0 for both.
  EXPECT_DOUBLE_EQ(p->ValorCostesIndirectos(), 0.0);
  EXPECT_DOUBLE_EQ(p->PrecioConsumosCI().Valor(), 0.0);
}

}  // namespace
