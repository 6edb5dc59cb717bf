// The work calendar: its three rules, their editing, the day walks and the copy into another
// database.
#include <gtest/gtest.h>

#include "tests/plan/plan_prueba.h"

namespace {

using CalendarioTest = PlanPrueba;

// These are fixed dates in March 2024: Friday the 15th, Saturday the 16th, Monday the 18th,
// Tuesday the 19th and Wednesday the 20th. The cases rely on these weekdays.
const PtDate kViernes(15, 3, 2024);
const PtDate kSabado(16, 3, 2024);
const PtDate kLunes(18, 3, 2024);
const PtDate kMartes(19, 3, 2024);
const PtDate kMiercoles(20, 3, 2024);

// Marks Saturday and Sunday as non-working weekdays. A Calendario without this call works every
// day.
void FinDeSemana(Calendario& calendario) {
  calendario.AnadirDiaSemanaNoLaborable(PtSaturday);
  calendario.AnadirDiaSemanaNoLaborable(PtSunday);
}

}  // namespace

TEST_F(CalendarioTest, DayWalksWithAndWithoutAWeekend) {
  struct Caso {
    const char* nombre;
    bool finDeSemana;
    PtDate inicio;
    float dias;
    bool siguiente;
    PtDate esperada;
  };
  // With siguiente false, the walk gives the last working day counted; with true, it gives the
  // working day after it. From Friday with a weekend, 2 days count Friday and Monday, giving
  // Monday or Tuesday. A fraction counts as a whole day, so 2.5 reaches Tuesday. Zero days from a
  // Saturday moves to Monday either way, and an empty start gives an empty date.
  for (const Caso& caso : {
           Caso{"every day worked, next", false, kViernes, 5.0F, true, kViernes + 5},
           Caso{"every day worked, the day itself", false, kViernes, 5.0F, false, kViernes + 4},
           Caso{"Friday + 2 over the weekend", true, kViernes, 2.0F, true, kMartes},
           Caso{"Friday + 2, the day itself", true, kViernes, 2.0F, false, kLunes},
           Caso{"0 days from a Saturday", true, kSabado, 0.0F, true, kLunes},
           Caso{"0 days from a Saturday, the day itself", true, kSabado, 0.0F, false, kLunes},
           Caso{"2.5 days count three working days", true, kViernes, 2.5F, false, kMartes},
           Caso{"2.5 days, next", true, kViernes, 2.5F, true, kMiercoles},
           Caso{"an empty start", true, PtDate(), 3.0F, true, PtDate()},
       }) {
    SCOPED_TRACE(caso.nombre);
    Calendario calendario;
    if (caso.finDeSemana) FinDeSemana(calendario);
    EXPECT_EQ(calendario.FechaTrasDias(caso.inicio, caso.dias, caso.siguiente).ToInt(),
              caso.esperada.ToInt());
  }
}

TEST_F(CalendarioTest, CountsBetweenDates) {
  Calendario todos;
  // With every day working, Friday to the next Friday counts 7 whether or not the end is included.
  // Equal, reversed or empty dates give 0.
  for (bool incluir : {false, true})
    EXPECT_EQ(todos.DiasLaborablesEntre(kViernes, kViernes + 7, incluir), 7.0F);
  EXPECT_EQ(todos.DiasLaborablesEntre(kViernes, kViernes, true), 0.0F);
  EXPECT_EQ(todos.DiasLaborablesEntre(kViernes + 3, kViernes, false), 0.0F);
  EXPECT_EQ(todos.DiasLaborablesEntre(PtDate(), kViernes, false), 0.0F);
  Calendario semana;
  FinDeSemana(semana);
  // With a weekend, Saturday to Tuesday counts only Monday either way.
  EXPECT_EQ(semana.DiasLaborablesEntre(kSabado, kMartes, false), 1.0F);
  EXPECT_EQ(semana.DiasLaborablesEntre(kSabado, kMartes, true), 1.0F);
  // Monday to the next Monday holds two non-working days, and a reversed range counts 0.
  EXPECT_EQ(semana.ContarDiasNoLaborables(kLunes, kLunes + 7), 2.0F);
  EXPECT_EQ(semana.ContarDiasNoLaborables(kLunes + 7, kLunes), 0.0F);
  // With hours: a working day and a quarter.
  const PtDateTime desde(kLunes, PtTime(6, 0, 0));
  const PtDateTime hasta(kMartes, PtTime(12, 0, 0));
  // Monday 06:00 to Tuesday 12:00 is 30 hours, which is 1.25 days.
  EXPECT_FLOAT_EQ(semana.DiasLaborablesEntreConHoras(desde, hasta, false), 1.25F);
  // Friday at midnight plus 1.5 working days, with next, is expected on Tuesday at 12:00, with the
  // weekend skipped.
  const PtDateTime tras = semana.FechaHoraTrasDias(PtDateTime(kViernes, PtTime()), 1.5F, true);
  EXPECT_EQ(tras.GetDate().ToInt(), kMartes.ToInt());
  EXPECT_EQ(tras.GetTime().GetHour(), 12);
}

TEST_F(CalendarioTest, EditingTheRules) {
  Calendario calendario;
  FinDeSemana(calendario);
  // Adding a weekday that is already held answers 1 and keeps the set at two.
  EXPECT_EQ(calendario.AnadirDiaSemanaNoLaborable(PtSunday), 1);
  EXPECT_EQ(calendario.DiasSemanaNoLaborables().GetNum(), 2);
  // An annual holiday matches its day in every year; the same day in another year is covered.
  EXPECT_EQ(calendario.AnadirFestivoAnual(PtDate(25, 12, 1999)), 0);
  // The annual holiday is stored with year 0.
  EXPECT_EQ(calendario.FestivosAnuales().Items()[0].GetYear(), 0);
  EXPECT_EQ(calendario.EsNoLaborable(PtDate(25, 12, 2024)), 1);
  EXPECT_EQ(calendario.EsNoLaborable(PtDate(25, 12, 2031)), 1);
  EXPECT_EQ(calendario.AnadirFestivoAnual(PtDate(25, 12, 2024)), 1);
  // A day another rule covers is not added as a single date.
  EXPECT_EQ(calendario.AnadirFechaNoLaborable(kSabado), 1);
  EXPECT_EQ(calendario.AnadirFechaNoLaborable(kMartes), 0);
  // Inserting at position 0 puts Monday before the Tuesday that was added first.
  EXPECT_EQ(calendario.InsertarFechaNoLaborable(kLunes, 0), 0);
  EXPECT_EQ(calendario.FechasNoLaborables().Items()[0].ToInt(), kLunes.ToInt());
  EXPECT_EQ(calendario.FechasNoLaborables().Items()[1].ToInt(), kMartes.ToInt());
  // Removing a date the set does not hold answers 0 and changes nothing.
  EXPECT_EQ(calendario.QuitarFechaNoLaborable(kSabado), 0);
  EXPECT_EQ(calendario.FechasNoLaborables().GetNum(), 2);
  EXPECT_EQ(calendario.QuitarFechaNoLaborable(kLunes), 0);
  EXPECT_EQ(calendario.FechasNoLaborables().GetNum(), 1);
  // An annual holiday is removed by day and month, so a date in 2050 removes the one added from
  // 1999.
  EXPECT_EQ(calendario.QuitarFestivoAnual(PtDate(25, 12, 2050)), 0);
  EXPECT_EQ(calendario.FestivosAnuales().GetNum(), 0);
  // With the Saturday rule gone, Saturday counts as a working day.
  EXPECT_EQ(calendario.QuitarDiaSemanaNoLaborable(PtSaturday), 0);
  EXPECT_EQ(calendario.EsNoLaborable(kSabado), 0);
}

TEST_F(CalendarioTest, ACalendarWithoutWorkingDaysEndsItsWalks) {
  Calendario nunca;
  for (int dia = PtSunday; dia <= PtSaturday; ++dia) nunca.AnadirDiaSemanaNoLaborable(dia);
  // With no working day at all, the walk still ends after the start but within 1000 days, and a
  // count over 100000 days gives 0.
  const PtDate fin = nunca.FechaTrasDias(kViernes, 5.0F, true);
  EXPECT_GT(fin.ToInt(), kViernes.ToInt());
  EXPECT_LT(fin - kViernes, 1000);
  EXPECT_EQ(nunca.DiasLaborablesEntre(kViernes, kViernes + 100000, false), 0.0F);
}

TEST_F(CalendarioTest, ActivityPeriods) {
  Calendario todos;
  Tarea tarea;  // no plan: positions count from today, 2024-03-15
  tarea.AsignarInicioTemprano(10.0F);
  tarea.AsignarFinTemprano(15.0F);
  // A window ending before the activity counts 0 days. A window covering it counts its 5 working
  // days, from position 10 to position 15.
  EXPECT_EQ(todos.DiasLaborablesTarea(&tarea, PtDate(1, 3, 2024), PtDate(10, 3, 2024)), 0.0F);
  EXPECT_EQ(todos.DiasLaborablesTarea(&tarea, PtDate(1, 3, 2024), PtDate(1, 5, 2024)), 5.0F);
  EXPECT_EQ(todos.DuracionNaturalTarea(&tarea), 5.0F);
}

TEST_F(CalendarioTest, CopiesIntoAnotherDatabaseUnlessItHoldsTheTitle) {
  PtBase* origen = CrearBase("origen");
  PtBase* destino = CrearBase("destino");
  Calendario fuente;
  fuente.AsignarTitulo("obra");
  fuente.AsignarTexto("texto");
  FinDeSemana(fuente);
  fuente.AnadirFestivoAnual(PtDate(1, 1, 2024));
  fuente.AnadirFechaNoLaborable(kMartes);

  auto* copia = new Calendario();
  copia->AnadirDiaSemanaNoLaborable(PtSunday);
  ASSERT_EQ(copia->Assign(destino), 0);
  // CopiarEn stores the target and carries the title, the text and the three rule sets. The Sunday
  // the target held is among the source's two, so the weekday count ends at 2.
  fuente.CopiarEn(copia);
  EXPECT_TRUE(copia->IsStored());
  EXPECT_EQ(copia->ObtenerTitulo(), "obra");
  EXPECT_EQ(copia->ObtenerTexto(), "texto");
  EXPECT_EQ(copia->DiasSemanaNoLaborables().GetNum(), 2);
  EXPECT_EQ(copia->FestivosAnuales().GetNum(), 1);
  EXPECT_EQ(copia->FechasNoLaborables().GetNum(), 1);
  copia->Forget();

  auto* otra = new Calendario();
  ASSERT_EQ(otra->Assign(destino), 0);
  // The destination now holds a calendar titled "obra", so a second target there receives nothing
  // and is not stored.
  fuente.CopiarEn(otra);
  EXPECT_FALSE(otra->IsStored());
  EXPECT_EQ(otra->ObtenerTitulo(), "");
  EXPECT_EQ(otra->DiasSemanaNoLaborables().GetNum(), 0);
  otra->Forget();
  EXPECT_EQ(CalendarioAllSet(destino).GetNum(), 1);

  // A target stored already with the source's title is not "another calendar of that title": it
  // receives the copy.
  PtBase* tercera = CrearBase("tercera");
  auto* titulada = new Calendario();
  titulada->AsignarTitulo("obra");
  ASSERT_EQ(titulada->Assign(tercera), 0);
  ASSERT_EQ(titulada->Store(0), 0);
  fuente.CopiarEn(titulada);
  EXPECT_EQ(titulada->ObtenerTexto(), "texto");
  EXPECT_EQ(titulada->DiasSemanaNoLaborables().GetNum(), 2);
  EXPECT_EQ(titulada->FestivosAnuales().GetNum(), 1);
  EXPECT_EQ(titulada->FechasNoLaborables().GetNum(), 1);
  // Refresh reads the stored object back, which shows that the copy was stored and not only set in
  // memory.
  ASSERT_EQ(titulada->Refresh(), 0);
  EXPECT_EQ(titulada->DiasSemanaNoLaborables().GetNum(), 2);
  titulada->Forget();
  EXPECT_EQ(CalendarioAllSet(tercera).GetNum(), 1);
  CerrarBase(tercera);
  CerrarBase(destino);
  CerrarBase(origen);
}
