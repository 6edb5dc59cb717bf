// A unit's price read after an edit that only marked it: whatever reads it gets the price its lines
// give now, its marked auxiliary units priced first, and a line's change stores its process's mark.
// Every value is read after the database is closed and opened again, the top unit first.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "bank/acceso_banco.h"
#include "bank/proceso.h"
#include "bank/unidad_de_obra.h"
#include "persistence/excepciones_persistencia.h"
#include "persistence/retenido.h"
#include "tests/bank/conceptos_prueba.h"
#include "tests/support/pila_acotada.h"

namespace {

class PrecioAlDiaTest : public ConceptosTest {
 public:
  Elemento* ElementoConPrecios(const std::string& codigo, std::vector<double> precios, int tipo = 1) {
    Elemento* e = NuevoElemento(codigo, tipo);
    for (double p : precios) e->AnadirPrecio(Precio(Dinero(p, 2)));
    EXPECT_EQ(e->Store(0), 0);
    return e;
  }
  // A unit whose first alternative holds one line per (component, yield), in order.
  UnidadDeObra* Unidad(const std::string& codigo, const std::vector<std::pair<Turno*, double>>& lineas) {
    UnidadDeObra* u = NuevaUnidad(codigo);
    Retenido<Proceso> p(Alternativa(*u));
    for (const auto& [componente, rendimiento] : lineas) AnadirLinea(*p, componente, rendimiento)->Forget();
    return u;
  }
  double Guardado(const std::string& codigo) {
    Retenido<UnidadDeObra> u(Buscar<UnidadDeObra, IteradorUnidadDeObra>(codigo));
    EXPECT_TRUE(u) << codigo;
    return u ? u->PrecioActualGuardado().Valor() : -1.0;
  }
  static double PrecioModoUno(UnidadDeObra& u) {
    Dinero precio;
    u.ObtenerPrecio(precio, 1);
    return precio.Valor();
  }
};

// G = 3 x P, P = 2 x A, A = E1 (10) + E2 (5) + 20 % of both: A 18, P 36, G 108, every unit priced.
struct CadenaMarcada {
  std::string sufijo;
  std::string G() const { return "G" + sufijo; }
  std::string P() const { return "P" + sufijo; }
  std::string A() const { return "A" + sufijo; }
  std::string E1() const { return "E1" + sufijo; }
  std::string E2() const { return "E2" + sufijo; }
  std::string Pct() const { return "PCT" + sufijo; }
};

struct EdicionQueMarca {
  const char* caso;
  std::function<void(PrecioAlDiaTest&, const CadenaMarcada&)> editar;
  double a, p, g;  // by hand
};

struct LecturaDePrecio {
  const char* caso;
  double (*leer)(UnidadDeObra&);
};

class CadenaAlDiaTest : public PrecioAlDiaTest {
 public:
  void Construir(const CadenaMarcada& c) {
    Retenido<Elemento> e1(ElementoConPrecios(c.E1(), {10.0}));
    Retenido<Elemento> e2(ElementoConPrecios(c.E2(), {5.0}, 2));
    Retenido<Porcentaje> pct(NuevoPorcentaje(c.Pct()));
    for (int k = 0; k < 3; ++k) pct->AnadirValor(20.0);
    ASSERT_EQ(pct->Store(0), 0);
    Retenido<UnidadDeObra> a(Unidad(c.A(), {{e1.get(), 1.0}, {e2.get(), 1.0}, {pct.get(), 0.0}}));
    Retenido<UnidadDeObra> p(Unidad(c.P(), {{a.get(), 2.0}}));
    Retenido<UnidadDeObra> g(Unidad(c.G(), {{p.get(), 3.0}}));
    ASSERT_DOUBLE_EQ(PrecioModoUno(*a), 18.0);
    ASSERT_DOUBLE_EQ(PrecioModoUno(*p), 36.0);
    ASSERT_DOUBLE_EQ(PrecioModoUno(*g), 108.0);
  }
  template <class T, class Cursor>
  Retenido<T> Cargar(const std::string& codigo) {
    return Retenido<T>(Buscar<T, Cursor>(codigo));
  }
  // The line of A's first alternative on the component coded `codigo`, held.
  Retenido<Consumo> LineaDeA(const CadenaMarcada& c, const std::string& codigo) {
    Retenido<UnidadDeObra> a(Cargar<UnidadDeObra, IteradorUnidadDeObra>(c.A()));
    Retenido<Proceso> p(Alternativa(*a));
    for (int k = 0; k < p->Consumos().GetNum(); ++k) {
      Retenido<Consumo> linea;
      EXPECT_GE(p->Consumos().Get(linea.Recibir(), k), 0);
      if (linea->ObtenerCodigo().Narrow() == codigo) return linea;
    }
    ADD_FAILURE() << "no line on " << codigo;
    return Retenido<Consumo>();
  }
};

// Every edit only marks (no unit is priced again); the database is then closed and opened, and
// the top unit is read first, through each reader of a unit's price.
TEST_F(CadenaAlDiaTest, TheTopUnitReadFirstAfterAnEditThatOnlyMarksTakesThePriceItsLinesGiveNow) {
  const EdicionQueMarca ediciones[] = {
      {"an element's new price, units not priced again",
       [](PrecioAlDiaTest& t, const CadenaMarcada& c) {
         Retenido<Elemento> e(t.Buscar<Elemento, IteradorElemento>(c.E1()));
         e->AsignarPrecioRecalculando(0, Precio(Dinero(50.0, 2)), false, false);
         ASSERT_EQ(e->Store(0), 0);
       },
       66.0, 132.0, 396.0},
      {"an element deleted",
       [](PrecioAlDiaTest& t, const CadenaMarcada& c) {
         Retenido<Elemento> e(t.Buscar<Elemento, IteradorElemento>(c.E2()));
         ASSERT_EQ(e->Delete(0), 0);
       },
       12.0, 24.0, 72.0},
      {"a percentage deleted",
       [](PrecioAlDiaTest& t, const CadenaMarcada& c) {
         Retenido<Porcentaje> pct(t.Buscar<Porcentaje, IteradorPorcentaje>(c.Pct()));
         ASSERT_EQ(pct->Delete(0), 0);
       },
       15.0, 30.0, 90.0},
      {"the alternative's quantity",
       [](PrecioAlDiaTest& t, const CadenaMarcada& c) {
         Retenido<UnidadDeObra> a(t.Buscar<UnidadDeObra, IteradorUnidadDeObra>(c.A()));
         Retenido<Proceso> p(PrecioAlDiaTest::Alternativa(*a));
         p->AsignarCantidad(2.0);
         ASSERT_EQ(p->Store(0), 0);
       },
       9.0, 18.0, 54.0},
      {"an element's lines deleted from the alternative",
       [](PrecioAlDiaTest& t, const CadenaMarcada& c) {
         Retenido<UnidadDeObra> a(t.Buscar<UnidadDeObra, IteradorUnidadDeObra>(c.A()));
         Retenido<Proceso> p(PrecioAlDiaTest::Alternativa(*a));
         Retenido<Elemento> e(t.Buscar<Elemento, IteradorElemento>(c.E1()));
         p->BorrarConsumosElemento(e.get());
       },
       6.0, 12.0, 36.0},
      {"the alternative's quantity changed, its lines kept",
       [](PrecioAlDiaTest& t, const CadenaMarcada& c) {
         Retenido<UnidadDeObra> a(t.Buscar<UnidadDeObra, IteradorUnidadDeObra>(c.A()));
         Retenido<Proceso> p(PrecioAlDiaTest::Alternativa(*a));
         p->CambiarCantidad(2.0, false, false, false, false, false, false);
       },
       9.0, 18.0, 54.0},
      {"a percentage's lines switched to another percentage",
       [](PrecioAlDiaTest& t, const CadenaMarcada& c) {
         Retenido<Porcentaje> pct(t.Buscar<Porcentaje, IteradorPorcentaje>(c.Pct()));
         Retenido<Porcentaje> otro(t.NuevoPorcentaje("O" + c.Pct()));
         for (int k = 0; k < 3; ++k) otro->AnadirValor(50.0);
         ASSERT_EQ(otro->Store(0), 0);
         pct->SustituirEnProcesos(otro.get());
       },
       22.5, 45.0, 135.0},
      {"a line deleted",
       [](PrecioAlDiaTest& t, const CadenaMarcada& c) {
         Retenido<Consumo> linea(static_cast<CadenaAlDiaTest&>(t).LineaDeA(c, c.E2()));
         ASSERT_EQ(linea->Delete(0), 0);
       },
       12.0, 24.0, 72.0},
      {"the auxiliary unit's users switched to another unit",
       [](PrecioAlDiaTest& t, const CadenaMarcada& c) {
         Retenido<UnidadDeObra> a(t.Buscar<UnidadDeObra, IteradorUnidadDeObra>(c.A()));
         Retenido<Elemento> e(t.Buscar<Elemento, IteradorElemento>(c.E1()));
         Retenido<UnidadDeObra> otra(t.Unidad("O" + c.A(), {{e.get(), 4.0}}));
         a->SustituirEnUsuarios(otra.get());
       },
       18.0, 80.0, 240.0},
      {"a line's yield, its process not held",
       [](PrecioAlDiaTest& t, const CadenaMarcada& c) {
         Retenido<Consumo> linea(static_cast<CadenaAlDiaTest&>(t).LineaDeA(c, c.E1()));
         linea->AsignarRendimiento(3.0);
         ASSERT_EQ(linea->Store(0), 0);
       },
       42.0, 84.0, 252.0},
  };
  const LecturaDePrecio lecturas[] = {
      {"stored price of the current column",
       [](UnidadDeObra& u) { return u.PrecioActualGuardado().Valor(); }},
      {"price in mode 1", [](UnidadDeObra& u) { return u.ObtenerPrecio().Valor(); }},
      {"price of column 1", [](UnidadDeObra& u) { return u.Precio1().Valor(); }},
  };
  std::vector<std::pair<CadenaMarcada, std::pair<const EdicionQueMarca*, const LecturaDePrecio*>>> casos;
  for (const EdicionQueMarca& e : ediciones)
    for (const LecturaDePrecio& l : lecturas) {
      const CadenaMarcada c{std::to_string(casos.size())};
      Construir(c);
      e.editar(*this, c);
      casos.push_back({c, {&e, &l}});
    }
  ReabrirBase();
  for (const auto& [c, caso] : casos) {
    const auto& [edicion, lectura] = caso;
    SCOPED_TRACE(std::string(edicion->caso) + ", " + lectura->caso);
    {
      Retenido<UnidadDeObra> g(Cargar<UnidadDeObra, IteradorUnidadDeObra>(c.G()));
      EXPECT_DOUBLE_EQ(lectura->leer(*g), edicion->g);
    }
    EXPECT_DOUBLE_EQ(Guardado(c.P()), edicion->p);
    EXPECT_DOUBLE_EQ(Guardado(c.A()), edicion->a);
  }
}

// The same chain read in another column than the current one: each auxiliary unit gives its own
// price of that column, priced first, though the column's mark stays.
TEST_F(CadenaAlDiaTest, AnotherColumnIsComputedFromTheAuxiliaryUnitsPricesOfThatColumn) {
  const CadenaMarcada c{"X"};
  Construir(c);
  {
    Retenido<Elemento> e1(Buscar<Elemento, IteradorElemento>(c.E1()));
    Retenido<Elemento> e2(Buscar<Elemento, IteradorElemento>(c.E2()));
    e1->AnadirPrecio(Precio(Dinero(20.0, 2)));
    e2->AnadirPrecio(Precio(Dinero(10.0, 2)));
    ASSERT_EQ(e1->Store(0), 0);
    ASSERT_EQ(e2->Store(0), 0);
  }
  ReabrirBase();
  Retenido<UnidadDeObra> g(Cargar<UnidadDeObra, IteradorUnidadDeObra>(c.G()));
  EXPECT_DOUBLE_EQ(g->Precio2().Valor(), 216.0);  // 3 x 2 x (20 + 10 + 6)
  EXPECT_DOUBLE_EQ(g->Precio1().Valor(), 108.0);
}

// A unit made before its auxiliary unit was ever priced, priced in mode 2: the auxiliary unit's
// line counts its price, not the zero it was made with.
TEST_F(PrecioAlDiaTest, AUnitPricedInModeTwoBeforeItsAuxiliaryUnitWasEverPricedCountsIt) {
  {
    Retenido<Elemento> e(ElementoConPrecios("E", {10.0}));
    Retenido<UnidadDeObra> a(Unidad("A", {{e.get(), 1.0}}));
    Retenido<UnidadDeObra> g(Unidad("G", {{a.get(), 2.0}}));
    Dinero precio;
    g->ObtenerPrecio(precio, 2);
    EXPECT_DOUBLE_EQ(precio.Valor(), 20.0);
  }
  ReabrirBase();
  EXPECT_DOUBLE_EQ(Guardado("G"), 20.0);
  EXPECT_DOUBLE_EQ(Guardado("A"), 10.0);
}

// A marked unit turned into an element: the element takes the price the unit's lines give now, and
// its users are priced from it.
TEST_F(PrecioAlDiaTest, AMarkedUnitTurnedIntoAnElementKeepsThePriceItsLinesGiveNow) {
  {
    Retenido<Elemento> e(ElementoConPrecios("E", {10.0}));
    Retenido<UnidadDeObra> a(Unidad("A", {{e.get(), 1.0}}));
    Retenido<UnidadDeObra> p(Unidad("P", {{a.get(), 3.0}}));
    Retenido<UnidadDeObra> g(Unidad("G", {{p.get(), 2.0}}));
    for (UnidadDeObra* u : {a.get(), p.get(), g.get()}) PrecioModoUno(*u);
    ASSERT_DOUBLE_EQ(g->PrecioActualGuardado().Valor(), 60.0);
    e->AsignarPrecioRecalculando(0, Precio(Dinero(50.0, 2)), false, false);
    ASSERT_EQ(e->Store(0), 0);
    p->ConvertirEnElemento(1, false);
  }
  ReabrirBase();
  EXPECT_DOUBLE_EQ(Guardado("G"), 300.0);
  Retenido<Elemento> convertida(Buscar<Elemento, IteradorElemento>("P"));
  ASSERT_TRUE(convertida);
  EXPECT_DOUBLE_EQ(convertida->PrecioActual().Valor(), 150.0);
  EXPECT_EQ((Buscar<UnidadDeObra, IteradorUnidadDeObra>("P")), nullptr);
}

// A chain of units each using the one below, down to one element, deeper than a walk that recursed
// once per level could go on a short stack: after the element's new price (units not priced again)
// the top unit, read first, carries it.
TEST_F(PrecioAlDiaTest, AChainTooDeepForARecursiveWalkIsPricedFromTheBottomWhenTheTopIsRead) {
  constexpr int kNiveles = 1000;
  constexpr std::size_t kPila = std::size_t{256} << 10;
  {
    PtTransaction lote(base_);
    Retenido<Elemento> e(ElementoConPrecios("E", {1.0}));
    Retenido<UnidadDeObra> abajo(Unidad("N1", {{e.get(), 1.0}}));
    PrecioModoUno(*abajo);
    for (int k = 2; k <= kNiveles; ++k) {
      Retenido<UnidadDeObra> arriba(Unidad("N" + std::to_string(k), {{abajo.get(), 1.0}}));
      PrecioModoUno(*arriba);
      abajo = std::move(arriba);
    }
    e->AsignarPrecioRecalculando(0, Precio(Dinero(7.0, 2)), false, false);
    ASSERT_EQ(e->Store(0), 0);
    ASSERT_EQ(lote.Commit(), 0);
  }
  ReabrirBase();
  double arriba = 0.0;
  EnPilaAcotada(kPila, [&] { arriba = Guardado("N" + std::to_string(kNiveles)); });
  EXPECT_DOUBLE_EQ(arriba, 7.0);
  EXPECT_DOUBLE_EQ(Guardado("N" + std::to_string(kNiveles / 2)), 7.0);
}

// Two marked units that use each other: the walk down to the stale units ends with the cycle error
// naming a unit of the cycle, instead of going round.
TEST_F(PrecioAlDiaTest, MarkedUnitsThatUseEachOtherEndWithTheCycleError) {
  {
    Retenido<Elemento> e(ElementoConPrecios("E", {1.0}));
    Retenido<UnidadDeObra> a(Unidad("A", {{e.get(), 1.0}}));
    Retenido<UnidadDeObra> b(Unidad("B", {{a.get(), 1.0}}));
    Retenido<Proceso> pa(Alternativa(*a));
    AnadirLinea(*pa, b.get(), 1.0)->Forget();
  }
  ReabrirBase();
  Retenido<UnidadDeObra> a(Buscar<UnidadDeObra, IteradorUnidadDeObra>("A"));
  try {
    a->PrecioActualGuardado();
    ADD_FAILURE() << "no error";
  } catch (const error_datos& e) {
    EXPECT_EQ(e.ObtenerCodigo(), kErrorDescomposicionCiclica);
  }
}

// A = E1 (10) + E2 (20, mark 0x8000) + 10 % of the lines from the first with that mark: 32. Each
// setter of a line changes the line and the line is stored, its process not held by the caller:
// the process's mark is stored, and A reads the price its lines give, with or without a reopen.
TEST_F(PrecioAlDiaTest, ALinesSettersStoreTheMarkOfItsProcess) {
  constexpr int kMarca = 0x8000;
  struct Caso {
    const char* caso;
    const char* linea;  // the code of the component of the line changed
    void (*cambiar)(Consumo&);
    double a;  // by hand
  };
  const Caso casos[] = {
      {"yield", "E1", [](Consumo& l) { l.AsignarRendimiento(3.0); }, 52.0},
      {"coefficient", "E1", [](Consumo& l) { l.AsignarCoeficiente(0.5); }, 32.0},
      {"complementary coefficient", "E1", [](Consumo& l) { l.AsignarCoeficienteComplementario(0.5); }, 32.0},
      {"marks set", "E1", [](Consumo& l) { l.AsignarMarcas(kMarca); }, 33.0},
      {"marks on", "E1", [](Consumo& l) { l.ActivarMarcas(kMarca); }, 33.0},
      {"marks off", "E2", [](Consumo& l) { l.DesactivarMarcas(kMarca); }, 30.0},
      {"element marks set", "E1", [](Consumo& l) { l.AsignarMarcasElemento(0x0100); }, 32.0},
      {"element marks off", "E1", [](Consumo& l) { l.DesactivarMarcasElemento(0x0100); }, 32.0},
      {"component taken out", "E1", [](Consumo& l) { l.QuitarComponente(); }, 22.0},
  };
  Retenido<Elemento> e1(ElementoConPrecios("E1", {10.0}));
  Retenido<Elemento> e2(ElementoConPrecios("E2", {20.0}));
  Retenido<Porcentaje> pct(NuevoPorcentaje("PCT"));
  for (int k = 0; k < 3; ++k) pct->AnadirValor(10.0);
  ASSERT_EQ(pct->Store(0), 0);
  // Two units a case: one read before the reopen, one after.
  auto codigo = [](int caso, int copia) { return "A" + std::to_string(caso) + "_" + std::to_string(copia); };
  for (int n = 0; n < static_cast<int>(std::size(casos)); ++n)
    for (int copia = 0; copia < 2; ++copia) {
      Retenido<UnidadDeObra> a(NuevaUnidad(codigo(n, copia)));
      {
        Retenido<Proceso> p(Alternativa(*a));
        AnadirLinea(*p, e1.get(), 1.0)->Forget();
        Retenido<Consumo> segunda(AnadirLinea(*p, e2.get(), 1.0));
        segunda->AsignarMarcas(kMarca);
        ASSERT_EQ(segunda->Store(0), 0);
        Retenido<Consumo> porcentaje(AnadirLinea(*p, pct.get(), 0.0));
        porcentaje->AsignarMarcas(kMarca);
        ASSERT_EQ(porcentaje->Store(0), 0);
        ASSERT_EQ(p->Store(0), 0);
      }
      ASSERT_DOUBLE_EQ(PrecioModoUno(*a), 32.0);
    }
  // The line is reached from its unit; nothing of the process stays held.
  auto cambiar = [&](int n, int copia) {
    Retenido<Consumo> linea;
    {
      Retenido<UnidadDeObra> a(Buscar<UnidadDeObra, IteradorUnidadDeObra>(codigo(n, copia)));
      Retenido<Proceso> p(Alternativa(*a));
      for (int k = 0; k < p->Consumos().GetNum() && !linea; ++k) {
        Retenido<Consumo> l;
        ASSERT_GE(p->Consumos().Get(l.Recibir(), k), 0);
        if (l->ObtenerCodigo().Narrow() == casos[n].linea) linea = std::move(l);
      }
    }
    ASSERT_TRUE(linea);
    casos[n].cambiar(*linea);
    ASSERT_EQ(linea->Store(0), 0);
  };
  for (int n = 0; n < static_cast<int>(std::size(casos)); ++n) {
    SCOPED_TRACE(casos[n].caso);
    cambiar(n, 0);
    cambiar(n, 1);
    EXPECT_DOUBLE_EQ(Guardado(codigo(n, 0)), casos[n].a);
  }
  e1.Soltar();
  e2.Soltar();
  pct.Soltar();
  ReabrirBase();
  for (int n = 0; n < static_cast<int>(std::size(casos)); ++n) {
    SCOPED_TRACE(casos[n].caso);
    Retenido<UnidadDeObra> a(Buscar<UnidadDeObra, IteradorUnidadDeObra>(codigo(n, 1)));
    {
      Retenido<Proceso> p(Alternativa(*a));
      EXPECT_TRUE(p->Marcado());
    }
    EXPECT_DOUBLE_EQ(a->PrecioActualGuardado().Valor(), casos[n].a);
  }
}

}  // namespace

namespace {

// Prices taken from the same codes of another database: a marked unit there gives the price its
// lines give now.
TEST_F(PrecioAlDiaTest, APriceTakenFromAnotherDatabaseIsThePriceItsLinesGiveNow) {
  PtBase* fuente = CrearBase("fuente");
  GuardarBanco(fuente, [](Banco&) {});
  {
    Retenido<Elemento> e(new Elemento());
    ASSERT_EQ(e->Assign(fuente), 0);
    e->AsignarCodigo("E");
    e->AnadirPrecio(Precio(Dinero(10.0, 2)));
    ASSERT_EQ(e->Store(0), 0);
    Retenido<UnidadDeObra> a(new UnidadDeObra(UnidadDeObra::kPreciosNuevos, 1, fuente));
    a->AsignarCodigo("A");
    ASSERT_EQ(a->Store(0), 0);
    Retenido<Proceso> p(Alternativa(*a));
    Retenido<Consumo> linea(new Consumo(p.get(), e.get()));
    ASSERT_EQ(linea->Assign(fuente), 0);
    p->AnadirConsumo(linea.get());
    linea->AsignarRendimiento(2.0);
    ASSERT_EQ(linea->Store(0), 0);
    ASSERT_EQ(p->Store(0), 0);
    ASSERT_DOUBLE_EQ(PrecioModoUno(*a), 20.0);
    e->AsignarPrecioRecalculando(0, Precio(Dinero(50.0, 2)), false, false);
    ASSERT_EQ(e->Store(0), 0);
  }
  {
    Retenido<UnidadDeObra> aqui(new UnidadDeObra(UnidadDeObra::kPreciosNuevos, 0, base_));
    aqui->AsignarCodigo("A");
    aqui->AsignarPrecioGuardado(0, Precio(Dinero(20.0, 2)));
    ASSERT_EQ(aqui->Store(0), 0);
  }
  {
    Retenido<Banco> origen(ObtenerBanco(fuente));
    Retenido<Banco> banco(ObtenerBanco(base_));
    banco->SincronizarPreciosUnidades(origen.get());
    ASSERT_EQ(banco->Store(0), 0);
  }
  CerrarBase(fuente);
  ReabrirBase();
  EXPECT_DOUBLE_EQ(Guardado("A"), 100.0);
}

}  // namespace

namespace {

// A figure of a marked unit's alternative read on its own (its direct cost, a line's process
// amount) computes the alternative but writes no stored entry of the unit: the unit stays to be
// priced, and is priced when it is read, its users too.
TEST_F(PrecioAlDiaTest, AFigureOfAMarkedUnitsAlternativeLeavesTheUnitToBePriced) {
  struct Caso {
    const char* caso;
    double (*leer)(UnidadDeObra&);
  };
  const Caso casos[] = {
      {"direct cost", [](UnidadDeObra& a) { return a.CosteDirecto().Valor(); }},
      {"a line's process amount",
       [](UnidadDeObra& a) {
         Retenido<Proceso> p(PrecioAlDiaTest::Alternativa(a));
         Retenido<Consumo> linea;
         EXPECT_GE(p->Consumos().Get(linea.Recibir(), 0), 0);
         return linea->ImporteProceso().Valor();
       }},
  };
  Retenido<Elemento> e(ElementoConPrecios("E", {10.0}));
  for (int n = 0; n < static_cast<int>(std::size(casos)); ++n) {
    Retenido<UnidadDeObra> a(Unidad("A" + std::to_string(n), {{e.get(), 1.0}}));
    Retenido<UnidadDeObra> g(Unidad("G" + std::to_string(n), {{a.get(), 2.0}}));
    PrecioModoUno(*a);
    ASSERT_DOUBLE_EQ(PrecioModoUno(*g), 20.0);
  }
  e->AsignarPrecioRecalculando(0, Precio(Dinero(50.0, 2)), false, false);
  ASSERT_EQ(e->Store(0), 0);
  for (int n = 0; n < static_cast<int>(std::size(casos)); ++n) {
    SCOPED_TRACE(casos[n].caso);
    Retenido<UnidadDeObra> a(Buscar<UnidadDeObra, IteradorUnidadDeObra>("A" + std::to_string(n)));
    EXPECT_DOUBLE_EQ(casos[n].leer(*a), 50.0);
  }
  e.Soltar();
  ReabrirBase();
  for (int n = 0; n < static_cast<int>(std::size(casos)); ++n) {
    SCOPED_TRACE(casos[n].caso);
    EXPECT_DOUBLE_EQ(Guardado("G" + std::to_string(n)), 100.0);
    EXPECT_DOUBLE_EQ(Guardado("A" + std::to_string(n)), 50.0);
  }
}

}  // namespace

namespace {

// Two paths down to one stale unit (G = P + Q, Q = 3 x A + P, P = 2 x A), the top unit turned into
// an element after the reopen: the element and the unit above it take the price the lines give now.
TEST_F(PrecioAlDiaTest, ATopUnitOverTwoPathsToAStaleUnitTurnedIntoAnElementKeepsItsPrice) {
  {
    Retenido<Elemento> e(ElementoConPrecios("E", {10.0}));
    Retenido<UnidadDeObra> a(Unidad("A", {{e.get(), 1.0}}));
    Retenido<UnidadDeObra> p(Unidad("P", {{a.get(), 2.0}}));
    Retenido<UnidadDeObra> q(Unidad("Q", {{a.get(), 3.0}, {p.get(), 1.0}}));
    Retenido<UnidadDeObra> g(Unidad("G", {{p.get(), 1.0}, {q.get(), 1.0}}));
    Retenido<UnidadDeObra> h(Unidad("H", {{g.get(), 1.0}}));
    for (UnidadDeObra* u : {a.get(), p.get(), q.get(), g.get(), h.get()}) PrecioModoUno(*u);
    ASSERT_DOUBLE_EQ(h->PrecioActualGuardado().Valor(), 70.0);
    e->AsignarPrecioRecalculando(0, Precio(Dinero(50.0, 2)), false, false);
    ASSERT_EQ(e->Store(0), 0);
  }
  ReabrirBase();
  {
    Retenido<UnidadDeObra> g(Buscar<UnidadDeObra, IteradorUnidadDeObra>("G"));
    g->ConvertirEnElemento(1, false);
  }
  ReabrirBase();
  Retenido<Elemento> convertida(Buscar<Elemento, IteradorElemento>("G"));
  ASSERT_TRUE(convertida);
  EXPECT_DOUBLE_EQ(convertida->PrecioActual().Valor(), 350.0);
  EXPECT_DOUBLE_EQ(Guardado("H"), 350.0);
  EXPECT_DOUBLE_EQ(Guardado("Q"), 250.0);
}

}  // namespace

namespace {

// A bank that applies the lines' factors: A = E (10) on a line of factor 2, P = 3 x A. Every
// line's factor set to 1 at once changes A's price; after a reopen P, read first, takes it.
TEST_F(PrecioAlDiaTest, TheLinesFactorsSetToOneAtOnceGiveTheUnitsAboveTheirNewPrice) {
  Ajustar([](Banco&) {}, [](DecimalesFiebdc& d) { d.PonerModificado(true); });
  {
    Retenido<Elemento> e(ElementoConPrecios("E", {10.0}));
    Retenido<UnidadDeObra> a(NuevaUnidad("A"));
    {
      Retenido<Proceso> p(Alternativa(*a));
      Retenido<Consumo> linea(AnadirLinea(*p, e.get(), 1.0));
      linea->AsignarFactor(2.0);
      ASSERT_EQ(linea->Store(0), 0);
    }
    Retenido<UnidadDeObra> p(Unidad("P", {{a.get(), 3.0}}));
    ASSERT_DOUBLE_EQ(PrecioModoUno(*a), 20.0);
    ASSERT_DOUBLE_EQ(PrecioModoUno(*p), 60.0);
  }
  {
    Retenido<Banco> banco(ObtenerBanco(base_));
    banco->FactoresConsumosAUno();
  }
  ReabrirBase();
  EXPECT_DOUBLE_EQ(Guardado("P"), 30.0);
  EXPECT_DOUBLE_EQ(Guardado("A"), 10.0);
}

}  // namespace
