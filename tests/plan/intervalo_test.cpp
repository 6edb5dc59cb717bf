// Intervals: defaults, the owned symbol, the stoppage lists and the delete with the symbol.
#include <gtest/gtest.h>

#include <array>

#include "tests/plan/plan_prueba.h"

namespace {

using IntervaloTest = PlanPrueba;

// Packs the symbol's seven integers in order, first to seventh, so that a whole symbol is compared
// in one expectation.
std::array<int32_t, 7> Enteros(const Simbolo& s) {
  return {s.ObtenerPrimerEntero(), s.ObtenerSegundoEntero(), s.ObtenerTercerEntero(), s.ObtenerCuartoEntero(),
          s.ObtenerQuintoEntero(), s.ObtenerSextoEntero(),   s.ObtenerSeptimoEntero()};
}

}  // namespace

TEST_F(IntervaloTest, DefaultsAndTheDefaultSymbol) {
  Tarea tarea;
  EXPECT_EQ(tarea.ObtenerNivel(), 0);
  EXPECT_EQ(tarea.ObtenerPosicionInicial(), 0.0F);
  EXPECT_EQ(tarea.ObtenerPosicionFinal(), 0.0F);
  EXPECT_EQ(tarea.ObtenerEntero6(), 0);
  EXPECT_EQ(tarea.ObtenerEntero7(), 3);
  EXPECT_EQ(tarea.ObtenerEntero8(), 0);
  EXPECT_EQ(tarea.ObtenerFechaMiembro().ToInt(), Hoy().ToInt());
  // Checked before ObtenerSimbolo is called below, because that call gives the activity a symbol,
  // which this reference would then point to.
  EXPECT_TRUE(tarea.ReferenciaSimbolo().IsInvalid());
  EXPECT_EQ(tarea.ParosPrevistos().GetNum() + tarea.ParosReales().GetNum(), 0);
  EXPECT_EQ(Enteros(*tarea.ObtenerSimbolo()), (std::array<int32_t, 7>{5, 0, 0, 0, 1, 0, 0}));
  // The five constructor arguments fill the first, second, fourth, fifth and sixth integers,
  // leaving the third and seventh at 0.
  EXPECT_EQ(Enteros(Simbolo(3, 12, 0, 5, 0)), (std::array<int32_t, 7>{3, 12, 0, 0, 5, 0, 0}));
}

TEST_F(IntervaloTest, TheSymbolIsMadeOnceAndAReplacedOneKeepsItsRecord) {
  PtBase* base = CrearBase("db");
  Tarea* tarea = NuevaTarea(base, "T");
  Simbolo* simbolo = tarea->ObtenerSimbolo();
  EXPECT_EQ(tarea->ObtenerSimbolo(), simbolo);
  ASSERT_EQ(tarea->Store(0), 0);
  // Storing the activity also stores the symbol made on first request, so one symbol record
  // exists.
  EXPECT_EQ(SimboloAllSet(base).GetNum(), 1);
  EXPECT_EQ(tarea->AsignarSimbolo(new Simbolo(1, 2, 3, 4, 5)), 0);
  EXPECT_EQ(tarea->ObtenerSimbolo()->ObtenerPrimerEntero(), 1);
  ASSERT_EQ(tarea->Store(0), 0);
  // The replaced symbol's record stays in the database, so there are two symbol records.
  EXPECT_EQ(SimboloAllSet(base).GetNum(), 2);
  tarea->Forget();
  Reabrir(base);

  tarea = BuscarTarea(base, "T");
  ASSERT_NE(tarea, nullptr);
  // Simbolo(1, 2, 3, 4, 5) reads back as {1, 2, 0, 3, 4, 5, 0}, following the mapping shown by the
  // default symbol test.
  EXPECT_EQ(Enteros(*tarea->ObtenerSimbolo()), (std::array<int32_t, 7>{1, 2, 0, 3, 4, 5, 0}));
  // The delete takes the symbol's record with it.
  EXPECT_EQ(tarea->Delete(), 0);
  tarea->Forget();
  Reabrir(base);
  EXPECT_EQ(TareaAllSet(base).GetNum(), 0);
  // Only the replaced symbol's record remains, because the delete took the current symbol's record
  // with it.
  EXPECT_EQ(SimboloAllSet(base).GetNum(), 1);
  CerrarBase(base);
}

TEST_F(IntervaloTest, PlannedStoppagesCountFromTheEarlyStart) {
  Tarea tarea;
  tarea.AsignarInicioTemprano(10.0F);
  // With no stoppages, no day is stopped and the stopped-day count is 0.
  for (int dia = 0; dia < 30; ++dia) EXPECT_FALSE(tarea.EnParoPrevisto(dia));
  EXPECT_EQ(tarea.DiasParosPrevistos(), 0);
  tarea.AnadirParoPrevisto(Paro(2, 3));
  tarea.AnadirParoPrevisto(Paro(1, 2));
  struct Caso {
    int dia;
    bool enParo;
  };
  for (const Caso& caso :
       {Caso{11, false}, Caso{12, true}, Caso{13, true}, Caso{14, true}, Caso{15, true}, Caso{16, false}}) {
    EXPECT_EQ(tarea.EnParoPrevisto(caso.dia), caso.enParo) << caso.dia;
  }
  // The count is the sum of the durations, 3 + 2 = 5, while the days seen as stopped run from 12
  // to 15.
  EXPECT_EQ(tarea.DiasParosPrevistos(), 5);

  Tarea media;
  media.AsignarInicioTemprano(10.5F);
  media.AnadirParoPrevisto(Paro(0, 1));
  // With the fractional early start 10.5, the one-day stoppage at offset 0 falls on day 10 and not
  // on day 11.
  EXPECT_TRUE(media.EnParoPrevisto(10));
  EXPECT_FALSE(media.EnParoPrevisto(11));

  Tarea real;
  real.AsignarInicioTemprano(10.0F);  // the actual list counts from day 0
  real.AnadirParoReal(Paro(1, 2));
  real.AnadirParoReal(Paro(1, 1));
  EXPECT_FALSE(real.EnParoReal(0));
  EXPECT_TRUE(real.EnParoReal(1));
  EXPECT_TRUE(real.EnParoReal(2));
  EXPECT_TRUE(real.EnParoReal(3));
  EXPECT_FALSE(real.EnParoReal(4));
  // The actual list ignores the early start of 10; its count is again the sum of the durations, 2
  // + 1 = 3.
  EXPECT_EQ(real.DiasParosReales(), 3);
}

TEST_F(IntervaloTest, PositionalEditsOfAStoppageList) {
  Tarea tarea;
  for (int i = 1; i <= 3; ++i) tarea.AnadirParoPrevisto(Paro(i, i));
  tarea.InsertarParoPrevisto(Paro(9, 9), 3);  // at the count: nothing
  tarea.InsertarParoPrevisto(Paro(9, 9), -1);
  // Inserting at the count (3) or at -1 is refused, so the list keeps its three stoppages.
  EXPECT_EQ(tarea.ParosPrevistos().GetNum(), 3);
  tarea.CambiarDuracionParoPrevisto(1, 7);
  tarea.CambiarComienzoParoPrevisto(2, 8);
  tarea.CambiarDuracionParoPrevisto(3, 7);
  const auto& paros = tarea.ParosPrevistos().Items();
  ASSERT_EQ(paros.size(), 3U);
  EXPECT_EQ(paros[0].ObtenerDuracion(), 1);
  EXPECT_EQ(paros[1].ObtenerComienzo(), 2);
  EXPECT_EQ(paros[1].ObtenerDuracion(), 7);
  EXPECT_EQ(paros[2].ObtenerComienzo(), 8);
  tarea.InsertarParoPrevisto(Paro(5, 5), 0);
  EXPECT_EQ(tarea.ParosPrevistos().Items()[0].ObtenerComienzo(), 5);
  // Index 4 is past the four entries, so nothing is removed; the return value is the index passed
  // in, as with index 0.
  EXPECT_EQ(tarea.QuitarParoPrevisto(4), 4);
  EXPECT_EQ(tarea.QuitarParoPrevisto(0), 0);
  EXPECT_EQ(tarea.ParosPrevistos().Items()[0].ObtenerComienzo(), 1);
  EXPECT_EQ(tarea.ParosPrevistos().GetNum(), 3);
}

TEST_F(IntervaloTest, StoppageDatesThroughThePlanCalendar) {
  PtBase* base = CrearBase("db");
  auto* plan = new Plan();
  plan->AsignarFecha(PtDate(4, 3, 2024));  // a Monday
  Guardado(base, plan);
  Tarea* tarea = NuevaTarea(base, "T");
  tarea->AsignarInicioTemprano(2.0F);
  tarea->AnadirParoPrevisto(Paro(1, 1));  // day 3
  ASSERT_EQ(tarea->Store(0), 0);
  EXPECT_FALSE(tarea->EnParoPrevistoFecha(PtDate(7, 3, 2024)));  // no plan holds it yet
  ASSERT_EQ(plan->ObtenerListaTareas()->Append(tarea), 0);
  ASSERT_EQ(plan->Store(0), 0);
  // Day 0 is the plan date, 4 March; early start 2 plus stoppage offset 1 gives day 3, which is 7
  // March. 8 March is day 4 and is not stopped.
  EXPECT_TRUE(tarea->EnParoPrevistoFecha(PtDate(7, 3, 2024)));
  EXPECT_FALSE(tarea->EnParoPrevistoFecha(PtDate(8, 3, 2024)));
  tarea->Forget();
  plan->Forget();
  CerrarBase(base);
}
