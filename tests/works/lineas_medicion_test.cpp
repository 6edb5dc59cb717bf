// Partials of measurement lines over a real store: the product kinds with the ~K decimals (and
// without a bank root), the two-line kinds, percentage and subtotal runs, the value filling rules,
// the column formulas through the calculator and formula lines with "MED".
#include <clocale>
#include <cmath>
#include <string>

#include "calculator/error_expresion.h"
#include "tests/works/mediciones_prueba.h"

namespace {

struct CasoProducto {
  bool conBanco;
  int tipo;
  std::vector<double> valores;
  double parcial;
};

TEST_F(MedicionesTest, ProductKindsFollowTheZeroRuleAndTheDecimalsOfTheSettings) {
  const CasoProducto casos[] = {
      {true, 1, {3, 0, 0, 0}, 3},
      {true, 1, {0, 2.5, 0, 0}, 2.5},
      {true, 1, {0, 0, 0, 0}, 0},
      {true, 1, {}, 0},
      {true, 1, {2.0004, 1.2321}, 2.46},  // units at DN 3 -> 2, length at DD 2 -> 1.23
      {true, 6, {2, 3, 4, 5}, 120},
      {true, 3, {7, 2.0004, 3, 0}, 6.0},    // value 0 takes no part; length at DN 3
      {true, 3, {7, 2.0049, 3, 0}, 6.015},  // DN 3 gives 2.005 (DD 2 or no decimals: 2)
      {false, 1, {2.0004, 1.2321}, 2.464},  // no bank root: every count is 3
      {false, 3, {0, 0, 0, 0}, 0},
  };
  int n = 0;
  for (const CasoProducto& c : casos) {
    SCOPED_TRACE(n);
    Base("p" + std::to_string(n++), c.conBanco, 3, 2, 3);
    Medicion* m = NuevaMedicion(c.tipo);
    auto* l = Retener(new LineaMedicion());
    ASSERT_EQ(l->Assign(base_), 0);
    for (double v : c.valores) l->Valores().Append(v);
    m->AnadirLinea(l);
    double parcial = -1;
    l->CalcularParcial(parcial);
    EXPECT_DOUBLE_EQ(parcial, c.parcial);
    Reabrir_();
    LineaMedicion* guardada = Retener(Buscar<LineaMedicion>(base_, ""));
    ASSERT_NE(guardada, nullptr);
    EXPECT_DOUBLE_EQ(guardada->Parcial(), c.parcial);  // stored
    Soltar();
    CerrarBase(base_);
  }
}

TEST_F(MedicionesTest, PartialsAreRoundedToTheDspDecimals) {
  Base("dsp", true, 4, 4, 1);
  Medicion* m = NuevaMedicion(1);
  LineaMedicion* l = NuevaLinea(m, {1.25, 1.01});
  double parcial = 0;
  l->CalcularParcial(parcial);
  EXPECT_DOUBLE_EQ(parcial, 1.3);  // 1.2625 at one decimal
}

TEST_F(MedicionesTest, TwoLineKindsCombineALineWithTheNextOne) {
  Base("dos", true);
  struct Caso {
    int tipo;
    double primera, ultima;
  };
  // Lines A = (2, 3, 4, 5), B = (6, 7, 8, 1).
  const Caso casos[] = {
      {2, (2 + 6) * 0.5 * 3, 6 * 0.5 * 7},
      {4, ((4 * 4 / 2.0 + 4 * 3) + (8 * 8 / 6.0 + 8 * 7)) * (5 * 0.5), ((8 * 8 / 6.0 + 8 * 7) + 0) * 0.5},
      {5, ((2 + 3) * 4 + (6 + 7) * 8) * (5 * 0.25), ((6 + 7) * 8) * 0.25},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tipo);
    Medicion* m = NuevaMedicion(c.tipo);
    LineaMedicion* a = NuevaLinea(m, {2, 3, 4, 5});
    LineaMedicion* b = NuevaLinea(m, {6, 7, 8, 1});
    m->CalcularTotal();
    EXPECT_NEAR(a->Parcial(), c.primera, 1e-3);
    EXPECT_NEAR(b->Parcial(), c.ultima, 1e-3);
  }
  // Kind 4 with both units 0 divides by 1; kind 2 passes over a next percentage line.
  Medicion* m4 = NuevaMedicion(4);
  LineaMedicion* a4 = NuevaLinea(m4, {0, 1, 2, 2});
  NuevaLinea(m4, {0, 1, 3, 0});
  m4->CalcularTotal();
  EXPECT_DOUBLE_EQ(a4->Parcial(), ((4 + 2) + (9 + 3)) * 1.0);
  Medicion* m2 = NuevaMedicion(2);
  LineaMedicion* a2 = NuevaLinea(m2, {2, 3});
  NuevaLinea(m2, {10}, LineaMedicion::kPorcentaje);
  m2->CalcularTotal();
  EXPECT_DOUBLE_EQ(a2->Parcial(), 2 * 0.5 * 3);
}

TEST_F(MedicionesTest, PercentageAndSubtotalLinesSumTheRunAboveThem) {
  Base("tramos", true);
  const int32_t base = LineaMedicion::kEnBasePorcentaje;
  Medicion* m = NuevaMedicion(1);
  NuevaLinea(m, {99}, 0);  // not in the base: ends the run
  NuevaLinea(m, {10}, base);
  NuevaLinea(m, {20}, base);
  NuevaLinea(m, {40}, base | LineaMedicion::kExcluida);  // in the run, out of the base and total
  NuevaLinea(m, {}, base | LineaMedicion::kSubtotal);    // passed over, run goes on
  NuevaLinea(m, {30}, base);
  LineaMedicion* porcentaje = NuevaLinea(m, {10}, LineaMedicion::kPorcentaje);
  m->CalcularTotal();
  EXPECT_DOUBLE_EQ(porcentaje->Parcial(), 6);
  EXPECT_DOUBLE_EQ(m->Total(), 99 + 10 + 20 + 30 + 6);  // the subtotal line adds nothing

  Medicion* s = NuevaMedicion(1, "S");
  NuevaLinea(s, {5}, 0);
  NuevaLinea(s, {1.5}, LineaMedicion::kEnSubtotal);
  NuevaLinea(s, {2.25}, LineaMedicion::kEnSubtotal);
  LineaMedicion* sub = NuevaLinea(s, {}, LineaMedicion::kSubtotal);
  LineaMedicion* sub2 = NuevaLinea(s, {}, LineaMedicion::kSubtotal);
  s->CalcularTotal();
  EXPECT_DOUBLE_EQ(sub->Parcial(), 3.75);
  EXPECT_DOUBLE_EQ(sub2->Parcial(), 0);  // directly below another subtotal line
  EXPECT_DOUBLE_EQ(s->Total(), 8.75);
  // Alone (outside a total) the line finds its run in the list.
  double parcial = 0;
  sub->CalcularParcial(parcial);
  EXPECT_DOUBLE_EQ(parcial, 3.75);
}

TEST_F(MedicionesTest, ValuesFillAsTheirPositionsSay) {
  Base("valores", false);
  LineaMedicion l;
  EXPECT_EQ(l.Valor(2), 0);
  EXPECT_EQ(l.Valor(5), -1);
  EXPECT_EQ(l.Valor6(), -1);
  EXPECT_TRUE(l.FechaValor7().IsEmpty());
  l.AnadirValor(1.23456, 2);
  l.AnadirValor(2, 2);
  l.PonerValor(9, 6, 2);  // out of range: fills to four, nothing else
  EXPECT_EQ(l.Valores().Items(), (std::vector<double>{1.23, 2, 0, 0}));
  l.PonerValor6(20240131);
  EXPECT_EQ(l.Valores().Items(), (std::vector<double>{1.23, 2, 0, 0, -1, -1, 20240131}));
  EXPECT_EQ(l.FechaValor6().GetYear(), 2024);
  EXPECT_EQ(l.FechaValor6().GetDay(), 31);
  l.PonerValor4(1.23456);
  EXPECT_DOUBLE_EQ(l.Valor4(), 1.235);
  l.QuitarValor();
  EXPECT_EQ(l.NumeroValores(), 6);
  LineaMedicion vacia;
  vacia.QuitarValor();
  EXPECT_EQ(vacia.NumeroValores(), 0);
}

TEST_F(MedicionesTest, FlagPairsAndMasks) {
  LineaMedicion l;
  l.PonerBanderas(LineaMedicion::kPorcentajeAntiguo | LineaMedicion::kSubtotalAntiguo);
  EXPECT_TRUE(l.EsPorcentaje());
  EXPECT_TRUE(l.EsSubtotal());
  EXPECT_TRUE(l.ExcluidaDelTotal());
  l.DesactivarBandera1000();
  l.DesactivarBandera2000();
  EXPECT_EQ(l.Banderas(), 0);
  EXPECT_TRUE(l.EsLineaSimple());
  l.PonerBanderas(0x0004);
  EXPECT_FALSE(l.EsLineaSimple());
  EXPECT_FALSE(l.ExcluidaDelTotal());
  l.PonerBanderas(0);
  l.ActivarBandera4000();
  EXPECT_TRUE(l.ExcluidaDelTotal());
  EXPECT_TRUE(l.EsLineaSimple());
}

// The column formulas of the validator give the product of kind 1; one calculator kept for a whole
// measurement gives what a fresh one per line gives.
TEST_F(MedicionesTest, ColumnFormulasGiveTheProductOfKindOne) {
  const char* locales[] = {"C", "es_ES.UTF-8"};
  for (const char* locale : locales) {
    SCOPED_TRACE(locale);
    const bool cambiado = std::setlocale(LC_ALL, locale) != nullptr;
    if (!cambiado && std::string(locale) != "C") continue;
    Base(std::string("col") + (locale[0] == 'C' ? "c" : "es"), true, 3, 3, 3);
    const std::vector<std::vector<double>> filas = {{3, 0, 0, 0},     {0, 2.5, 0, 0},  {2, 1.5, 0.25, 4},
                                                    {1.005, 2, 3, 0}, {-2, 1.1, 0, 3}, {0, 0, 0, 0}};
    Medicion* formulas = NuevaMedicion(0);
    ColumnasEstandar(*formulas);
    Medicion* producto = NuevaMedicion(1, "P");
    std::vector<LineaMedicion*> deFormula;
    std::vector<LineaMedicion*> deProducto;
    for (const auto& f : filas) {
      auto* a = NuevaLinea(formulas, {});
      auto* b = NuevaLinea(producto, {});
      for (double v : f) {
        a->AnadirValor(v, 3);
        b->AnadirValor(v, 3);
      }
      deFormula.push_back(a);
      deProducto.push_back(b);
    }
    formulas->CalcularTotal();
    producto->CalcularTotal();
    for (size_t i = 0; i < filas.size(); ++i) {
      EXPECT_DOUBLE_EQ(deFormula[i]->Parcial(), deProducto[i]->Parcial()) << i;
      // Alone, with a calculator of its own.
      double solo = 0;
      deFormula[i]->CalcularParcial(solo);
      EXPECT_DOUBLE_EQ(solo, deProducto[i]->Parcial()) << i;
    }
    EXPECT_DOUBLE_EQ(formulas->Total(), producto->Total());
    Soltar();
    CerrarBase(base_);
    std::setlocale(LC_ALL, "C");
  }
}

TEST_F(MedicionesTest, ColumnFormulaEdgeCases) {
  Base("colbordes", true);
  // The peso table, 1-based.
  Medicion* peso = NuevaMedicion(0);
  peso->AnadirTituloColumna("Peso");
  peso->AnadirVariableColumna("pesado");
  peso->AnadirFormulaColumna("peso(3, 2)");
  LineaMedicion* l = NuevaLinea(peso, {1});
  double parcial = 0;
  l->CalcularParcial(parcial);
  EXPECT_DOUBLE_EQ(parcial, 0.62);
  // valoresSig reads the next line.
  Medicion* sig = NuevaMedicion(0, "SIG");
  sig->AnadirTituloColumna("X");
  sig->AnadirVariableColumna("suma");
  sig->AnadirFormulaColumna("valores(1)+valoresSig(2)");
  LineaMedicion* s1 = NuevaLinea(sig, {1, 2});
  NuevaLinea(sig, {3, 4});
  sig->CalcularTotal();
  EXPECT_DOUBLE_EQ(s1->Parcial(), 5);
  // No column titles: the previous partial, rounded again.
  Medicion* sin = NuevaMedicion(0, "SIN");
  LineaMedicion* l2 = NuevaLinea(sin, {4});
  l2->PonerParcial(1.23456);
  l2->CalcularParcial(parcial);
  EXPECT_DOUBLE_EQ(parcial, 1.235);
  // A syntax error leaves the stored partial and total as they were.
  Medicion* mal = NuevaMedicion(0, "MAL");
  mal->AnadirTituloColumna("X");
  mal->AnadirVariableColumna("mala");
  mal->AnadirFormulaColumna("valores(1) 2");
  LineaMedicion* l3 = NuevaLinea(mal, {4});
  l3->PonerParcial(7);
  ASSERT_EQ(l3->Store(0), 0);
  mal->PonerTotal(7);
  ASSERT_EQ(mal->Store(0), 0);
  EXPECT_THROW(mal->CalcularTotal(), error_expresion);
  EXPECT_DOUBLE_EQ(mal->Total(), 7);
  Reabrir_();
  LineaMedicion* guardada = Retener(Buscar<LineaMedicion>(base_, ""));
  Medicion* malGuardada = Retener(Buscar<Medicion>(base_, "MAL"));
  ASSERT_NE(malGuardada, nullptr);
  EXPECT_DOUBLE_EQ(malGuardada->Total(), 7);
  (void)guardada;
}

TEST_F(MedicionesTest, FormulaLinesEvaluateWithMedAsTheReferredTotal) {
  Base("formulas", true);
  Medicion* origen = NuevaMedicion(1, "O");
  NuevaLinea(origen, {12.5});
  Medicion* m = NuevaMedicion(1, "F");
  m->PonerOrigen(origen);
  struct Caso {
    const char* formula;
    double unidades;
    double parcial;
  };
  const Caso casos[] = {{"2*3", 0, 6}, {"2*3", 4, 24}, {"", 7.5, 7.5}, {"   ", 0, 0}, {"MED*2", 0, 25}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.formula);
    auto* l = NuevaLinea<LineaFormula>(m, {c.unidades});
    l->PonerFormula(c.formula);
    double parcial = 0;
    l->CalcularParcial(parcial);
    EXPECT_DOUBLE_EQ(parcial, c.parcial);
  }
  auto* med = NuevaLinea<LineaFormula>(m, {});
  med->PonerFormula("MED*2");
  EXPECT_EQ(med->TextoFormulaExpandido().Narrow(), "(12.500)*2");
  EXPECT_EQ(med->TextoMedicionReferida().Narrow(), "12.500");
  // Without a source, or with itself as source, MED reads 0.
  Medicion* sola = NuevaMedicion(1, "SOLA");
  auto* l0 = NuevaLinea<LineaFormula>(sola, {});
  l0->PonerFormula("MED+1");
  double parcial = 0;
  l0->CalcularParcial(parcial);
  EXPECT_DOUBLE_EQ(parcial, 1);
  sola->PonerOrigen(sola);
  EXPECT_FALSE(sola->TieneOrigen());
  // A malformed formula raises and the stored partial stays.
  auto* malo = NuevaLinea<LineaFormula>(sola, {});
  malo->PonerParcial(3);
  malo->PonerFormula("2*(3");
  ASSERT_EQ(malo->Store(0), 0);
  EXPECT_THROW(malo->CalcularParcial(parcial), error_expresion);
  EXPECT_DOUBLE_EQ(malo->Parcial(), 3);
}

TEST_F(MedicionesTest, SourcesThatReferToEachOtherEnd) {
  Base("ciclo", true);
  Medicion* a = NuevaMedicion(1, "A");
  Medicion* b = NuevaMedicion(1, "B");
  // Stored data may hold a loop the setter refuses: it is read, never followed forever.
  a->ReferenciaOrigen().SetReference(b);
  b->ReferenciaOrigen().SetReference(a);
  ASSERT_EQ(a->Store(0), 0);
  ASSERT_EQ(b->Store(0), 0);
  NuevaLinea<LineaFormula>(a, {})->PonerFormula("MED+1");
  NuevaLinea<LineaFormula>(b, {})->PonerFormula("MED+10");
  const double total = a->CalcularTotal();
  EXPECT_TRUE(std::isfinite(total));
}

}  // namespace
