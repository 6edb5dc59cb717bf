// Budget amounts over a real store: the recalculations and what they keep after reopening, the
// decimals of each member, the included budgets, the sums of the chapters' kept amounts and the
// working range, the amount kept in pesetas, the chapter's figure of its budget, and budgets that
// come back into themselves.
#include <cstddef>
#include <functional>
#include <string>

#include "persistence/excepciones_persistencia.h"
#include "tests/support/pila_acotada.h"
#include "tests/works/presupuesto_importes_prueba.h"

namespace {

class PresupuestoImportesTest : public PresupuestoImportesPrueba {
 protected:
  // P: an own item U10 x 2 (20), chapters C1 (U5 x 3 = 15; quantity 2: 1) and C2 (U10 x 1 = 10;
  // quantity 2: 1), included budgets S1 (own item U5 x 1 = 5) and S2 (chapter D with U10 x 0.5 = 5).
  Presupuesto* Ejemplo() {
    UnidadDeObra* u10 = Unidad("U10", 10.0, 20.0);
    UnidadDeObra* u5 = Unidad("U5", 5.0, 6.0);
    Presupuesto* p = NuevoPresupuesto("P");
    Propia(p, u10, 2, "I0");
    Item(Primero(p, "C1"), u5, 3, "I1", 1);
    Item(Primero(p, "C2"), u10, 1, "I2", 1);
    Presupuesto* s1 = NuevoPresupuesto("S1");
    Propia(s1, u5, 1, "I3");
    Presupuesto* s2 = NuevoPresupuesto("S2");
    Item(Primero(s2, "D"), u10, 0.5, "I4", 0.5);
    p->AnadirSubpresupuesto(s1);
    p->AnadirSubpresupuesto(s2);
    EXPECT_EQ(p->Store(0), 0);
    // Levels and order numbers, as a budget read from a file has them.
    CapituloPresupuestoOnDemandLSet capitulos(base_);
    p->ListarCapitulos(capitulos);
    p->NumerarCapitulos(capitulos);
    return p;
  }
};

struct Fila {
  const char* nombre;
  std::function<Dinero(Presupuesto&)> calcular;
  std::function<Dinero(Presupuesto&)> guardado;
  bool tomaDecimales;  // the member takes the sum's decimals
};

const Fila kFilas[] = {
    {"CalcularImporte", [](Presupuesto& p) { return p.CalcularImporte(); },
     [](Presupuesto& p) { return p.Importe(); }, true},
    {"ImporteActual", [](Presupuesto& p) { return p.ImporteActual(); },
     [](Presupuesto& p) { return p.Importe(); }, false},
    {"CalcularImporteColumnaProceso", [](Presupuesto& p) { return p.CalcularImporteColumnaProceso(0, 0); },
     [](Presupuesto& p) { return p.Importe(); }, true},
    {"CalcularSegundoImporte", [](Presupuesto& p) { return p.CalcularSegundoImporte(); },
     [](Presupuesto& p) { return p.SegundoImporte(); }, true},
    {"ActualizarSegundoImporte", [](Presupuesto& p) { return p.ActualizarSegundoImporte(); },
     [](Presupuesto& p) { return p.SegundoImporte(); }, false},
    {"CalcularTercerImporte", [](Presupuesto& p) { return p.CalcularTercerImporte(); },
     [](Presupuesto& p) { return p.TercerImporte(); }, true},
    {"ActualizarTercerImporte", [](Presupuesto& p) { return p.ActualizarTercerImporte(); },
     [](Presupuesto& p) { return p.TercerImporte(); }, true},
    {"SumarImportesCapitulos", [](Presupuesto& p) { return p.SumarImportesCapitulos(); },
     [](Presupuesto& p) { return p.Importe(); }, true},
};

TEST_F(PresupuestoImportesTest, AnEmptyBudgetStoresZeroAndTheMemberTakesTheBanksDecimals) {
  for (int dc : {-1, 3}) {
    SCOPED_TRACE(dc);
    if (dc < 0)
      Base("vacio", false);
    else
      BaseBanco("vacio3", dc);
    for (const Fila& f : kFilas) {
      SCOPED_TRACE(f.nombre);
      Presupuesto* p = NuevoPresupuesto(f.nombre);
      p->PonerImporte(Dinero(9.0, 4));
      p->PonerSegundoImporte(Dinero(9.0, 4));
      p->PonerTercerImporte(Dinero(9.0, 4));
      EXPECT_EQ(f.calcular(*p).Valor(), 0.0);
      Reabrir_();
      const Dinero guardado = f.guardado(*PresupuestoGuardado(f.nombre));
      EXPECT_EQ(guardado.Valor(), 0.0);
      if (f.tomaDecimales) {
        EXPECT_EQ(guardado.Decimales(), dc < 0 ? 2 : dc);
      }
    }
    Soltar();
    CerrarBase(base_);
  }
}

TEST_F(PresupuestoImportesTest, EachRecalculationAddsOwnItemsChaptersAndIncludedBudgets) {
  BaseBanco("filas", 2);
  Ejemplo();
  struct Caso {
    const char* nombre;
    double esperado;
  };
  // Column 1: 20 + 15 + 10 + 5 + 5; quantities 2 and 3 of own items read quantity 1: 20 + 5 + 10 +
  // 5 + 5 and 20 + 5. The chapter sum reads the chapters' kept amounts of the rows before it.
  const Caso casos[] = {{"CalcularImporte", 55},
                        {"ImporteActual", 55},
                        {"CalcularImporteColumnaProceso", 55},
                        {"CalcularSegundoImporte", 45},
                        {"CalcularTercerImporte", 20 + 5},
                        {"SumarImportesCapitulos", 25}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    for (const Fila& f : kFilas) {
      if (std::string(f.nombre) != c.nombre) continue;
      EXPECT_DOUBLE_EQ(f.calcular(*PresupuestoGuardado("P")).Valor(), c.esperado);
      Reabrir_();
      EXPECT_DOUBLE_EQ(f.guardado(*PresupuestoGuardado("P")).Valor(), c.esperado);
    }
  }
  // Column 2 of the price: 40 + 18 + 20 + 6 + 10.
  EXPECT_DOUBLE_EQ(PresupuestoGuardado("P")->CalcularImporteColumnaProceso(1, 0).Valor(), 94);
}

TEST_F(PresupuestoImportesTest, TheSecondAmountTakesTheIncludedBudgetsKeptAmountAsItIs) {
  BaseBanco("segundo", 2);
  Presupuesto* p = Ejemplo();
  for (const char* codigo : {"S1", "S2"}) {
    Presupuesto* s = PresupuestoGuardado(codigo);
    s->PonerSegundoImporte(Dinero(1.25, 2));
    ASSERT_EQ(s->Store(0), 0);
  }
  // Own item 20 (its quantity 2 is its quantity 1), chapters 5 + 10, included 1.25 twice.
  EXPECT_DOUBLE_EQ(p->ActualizarSegundoImporte().Valor(), 37.5);
  Reabrir_();
  EXPECT_DOUBLE_EQ(PresupuestoGuardado("P")->SegundoImporte().Valor(), 37.5);
  EXPECT_DOUBLE_EQ(PresupuestoGuardado("S1")->SegundoImporte().Valor(), 1.25);
}

TEST_F(PresupuestoImportesTest, TheWorkingRangeLimitsTheChaptersOfEverySum) {
  BaseBanco("rango", 2);
  Presupuesto* p = Ejemplo();
  CapituloPresupuesto* c2 = CapituloGuardado("C2");
  p->PonerRango(c2, c2);
  EXPECT_DOUBLE_EQ(p->CalcularImporte().Valor(), 20 + 10 + 5 + 5);
  EXPECT_DOUBLE_EQ(p->SumarImportesCapitulos().Valor(), 10);
  p->QuitarRango();
  EXPECT_DOUBLE_EQ(p->CalcularImporte().Valor(), 55);
  EXPECT_DOUBLE_EQ(p->SumarImportesCapitulos().Valor(), 25);
}

TEST_F(PresupuestoImportesTest, TheChapterSumAddsOnlyChaptersWithoutSubChapters) {
  Base("hojas", false);
  Presupuesto* p = NuevoPresupuesto("P");
  CapituloPresupuesto* a = Primero(p, "A");
  CapituloPresupuesto* b = Primero(p, "B");
  CapituloPresupuesto* a1 = Sub(a, "A1");
  CapituloPresupuesto* a2 = Sub(a, "A2");
  const std::pair<CapituloPresupuesto*, double> guardados[] = {{a, 100}, {a1, 60}, {a2, 40}, {b, 10}};
  for (const auto& [c, v] : guardados) {
    c->PonerImporteAlmacenado(Dinero(v, 2));
    c->PonerSegundoImporte(Dinero(v / 10, 2));
    c->PonerTercerImporte(Dinero(v / 100, 2));
    ASSERT_EQ(c->Store(0), 0);
  }
  EXPECT_DOUBLE_EQ(p->SumarImportesCapitulos().Valor(), 110);
  EXPECT_DOUBLE_EQ(p->SumarSegundosImportesCapitulos().Valor(), 11);
  EXPECT_DOUBLE_EQ(p->SumarTercerosImportesCapitulos().Valor(), 1.1);
  Reabrir_();
  Presupuesto* guardado = PresupuestoGuardado("P");
  EXPECT_DOUBLE_EQ(guardado->Importe().Valor(), 110);
  EXPECT_DOUBLE_EQ(guardado->SegundoImporte().Valor(), 11);
  EXPECT_DOUBLE_EQ(guardado->TercerImporte().Valor(), 1.1);
}

// A chain of chapters deeper than a recursive walk could go on a 256 KiB stack: the chapter amount
// is recomputed through every level (each level stored), and the sum of the kept amounts reaches
// the one chapter without sub-chapters and leaves it with its level known.
TEST_F(PresupuestoImportesTest, AChainOfChaptersTooDeepForARecursiveWalkIsRecomputedAndSummed) {
  constexpr int kProfundidad = 3000;
  BaseBanco("cadena", 2);
  UnidadDeObra* u10 = Unidad("U10", 10.0, 20.0);
  UnidadDeObra* u5 = Unidad("U5", 5.0, 6.0);
  Presupuesto* p = NuevoPresupuesto("P");
  CapituloPresupuesto* arriba = Primero(p, "C0");
  Item(arriba, u5, 1, "I0");
  CapituloPresupuesto* abajo = arriba;
  for (int k = 1; k < kProfundidad; ++k) abajo = Sub(abajo, ("C" + std::to_string(k)).c_str());
  Item(abajo, u10, 2, "I1");
  EnPilaAcotada(std::size_t{256} << 10, [&] {
    EXPECT_DOUBLE_EQ(arriba->Importe().Valor(), 25);
    EXPECT_DOUBLE_EQ(p->SumarImportesCapitulos().Valor(), 20);
    EXPECT_DOUBLE_EQ(p->ImporteActual().Valor(), 25);
  });
  EXPECT_EQ(abajo->NivelAlmacenado(), kProfundidad);
  Reabrir_();
  EXPECT_DOUBLE_EQ(CapituloGuardado("C" + std::to_string(kProfundidad / 2))->ImporteAlmacenado().Valor(), 20);
  EXPECT_DOUBLE_EQ(PresupuestoGuardado("P")->Importe().Valor(), 25);
}

TEST_F(PresupuestoImportesTest, TheAmountInPesetasFollowsTheBanksCurrency) {
  struct Caso {
    int moneda;
    double dado;
    double guardado;
    double moneda_;
  };
  // A euro bank keeps whole pesetas and gives euros back; any other bank keeps the amount as given.
  for (const Caso& c : {Caso{kMonedaEuro, 10.0, 1664.0, 10.0}, Caso{kMonedaPeseta, 1664.0, 1664.0, 1664.0},
                        Caso{kMonedaDolar, 12.5, 12.5, 12.5}}) {
    SCOPED_TRACE(c.moneda);
    BaseBanco("moneda" + std::to_string(c.moneda), 2, false, c.moneda);
    Presupuesto* p = NuevoPresupuesto("P");
    p->PonerImportePesetas(Dinero(c.dado, 2));
    ASSERT_EQ(p->Store(0), 0);
    Reabrir_();
    p = PresupuestoGuardado("P");
    EXPECT_DOUBLE_EQ(p->ImportePesetasGuardado().Valor(), c.guardado);
    EXPECT_DOUBLE_EQ(p->ImporteMoneda().Valor(), c.moneda_);
    Soltar();
    CerrarBase(base_);
  }
  Base("euros", false);
  Presupuesto* p = NuevoPresupuesto("P");
  p->PonerImportePesetasGuardado(Dinero(166.386, 3));
  const Dinero euros = p->ImporteEnEuros();
  EXPECT_DOUBLE_EQ(euros.Valor(), 1.0);
  EXPECT_EQ(euros.Decimales(), 6);
}

TEST_F(PresupuestoImportesTest, ChaptersAndItemsAskTheWholeBudgetsFigures) {
  BaseBanco("figuras", 2);
  Ejemplo();
  CapituloPresupuesto* c1 = CapituloGuardado("C1");
  EXPECT_DOUBLE_EQ(c1->ImportePresupuesto().Valor(), 55);
  // The included budgets add their kept second amounts, 0 here.
  EXPECT_DOUBLE_EQ(c1->Importe2Presupuesto().Valor(), 20 + 5 + 10);
  EXPECT_DOUBLE_EQ(PartidaGuardada("I0")->ImportePresupuestoPadre().Valor(), 55);
  Reabrir_();
  EXPECT_DOUBLE_EQ(PresupuestoGuardado("P")->Importe().Valor(), 55);
}

TEST_F(PresupuestoImportesTest, AnsweredSumsAndTheAccumulatingForms) {
  BaseBanco("sumas", 2);
  Presupuesto* p = Ejemplo();
  p->PonerImporte(Dinero(1.0, 2));
  ASSERT_EQ(p->Store(0), 0);
  // A peseta bank: each item's price divided by 166.386, 6 decimals.
  const Dinero euros = p->ImportePesetas();
  EXPECT_NEAR(euros.Valor(), 55 / 166.386, 5e-6);
  EXPECT_EQ(euros.Decimales(), 6);
  // Without a work nothing is frozen: the snapshot quantities are 0.
  EXPECT_DOUBLE_EQ(p->ImporteEfectivo().Valor(), 0);
  EXPECT_DOUBLE_EQ(p->DiferenciaImporteEfectivo().Valor(), 55);
  EXPECT_DOUBLE_EQ(p->ImporteSinPorcentajes().Valor(), 25);
  Dinero total(100.0, 2);
  p->AcumularImporteCapitulosActual(total);
  p->AcumularImportePartidasActual(total);
  p->AcumularImporteSubpresupuestosActual(total);
  EXPECT_DOUBLE_EQ(total.Valor(), 155);
  Reabrir_();
  // DiferenciaImporteEfectivo recalculates and keeps the first amount; the sums keep nothing.
  EXPECT_DOUBLE_EQ(PresupuestoGuardado("P")->Importe().Valor(), 55);
}

// Budgets that come back into themselves, through an included budget or an item that stands for a
// budget, end every walk with error_datos naming the budget, not with a crash.
TEST_F(PresupuestoImportesTest, ABudgetMetAgainOnItsOwnPathEndsTheWalk) {
  struct Operacion {
    const char* nombre;
    std::function<void(Presupuesto&)> hacer;
  };
  const Operacion operaciones[] = {
      {"CalcularImporte", [](Presupuesto& p) { p.CalcularImporte(); }},
      {"ImporteActual", [](Presupuesto& p) { p.ImporteActual(); }},
      {"CalcularConsumos",
       [](Presupuesto& p) {
         PtOnDemandSet consumos(p.GetBase());
         p.CalcularConsumos(consumos, 1.0, true);
       }},
  };
  for (bool porPartida : {false, true}) {
    BaseBanco(porPartida ? "ciclo_partida" : "ciclo_incluido", 2);
    Presupuesto* a = NuevoPresupuesto("A");
    Presupuesto* b = NuevoPresupuesto("B");
    if (porPartida) {
      Referida(Primero(a, "CA"), b, 1);
      ReferidaPropia(b, a, 1);
    } else {
      a->AnadirSubpresupuesto(b);
      b->AnadirSubpresupuesto(a);
      ASSERT_EQ(a->Store(0), 0);
      ASSERT_EQ(b->Store(0), 0);
    }
    for (const Operacion& o : operaciones) {
      SCOPED_TRACE(std::string(o.nombre) + (porPartida ? " item" : " included"));
      std::string mensaje;
      try {
        o.hacer(*a);
      } catch (const error_datos& e) {
        mensaje = e.what();
      }
      EXPECT_EQ(mensaje, "Estructura circular en el presupuesto A");
      // The walk left its path empty: the next walk starts clean.
      EXPECT_DOUBLE_EQ(NuevoPresupuesto("N")->ImporteActual().Valor(), 0.0);
    }
    Soltar();
    CerrarBase(base_);
  }
}

}  // namespace
