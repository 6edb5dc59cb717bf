// Calendario: the work calendar of a plan. Three rules mark days as not worked (weekdays, annual
// holidays without their year, single dates); it turns day positions of the schedule into dates
// and dates into day positions.
#pragma once

#include <cstdint>

#include "persistence/turno.h"
#include "plan/cambios_plan.h"

class Intervalo;
class Calendario;
KALVIO_COMPANEROS_TURNO(Calendario);

// Persistent members in schema order: X(number's name, field, type code). Type codes: 11 text,
// 0 value set.
#define PT_MEMBERS_Calendario(X)             \
  X(kTitulo, titulo_, 11)                    \
  X(kTexto, texto_, 11)                      \
  X(kDiasSemanaNoLaborables, diasSemana_, 0) \
  X(kFestivosAnuales, festivosAnuales_, 0)   \
  X(kFechasNoLaborables, fechasNoLaborables_, 0)

class Calendario : public Turno {
  PT_CLASS(Calendario)
 public:
  // A walk over the days that meets this many non-working days in a row stops there: the calendar
  // has no working day ahead (every weekday marked, or a whole year of dates).
  static constexpr int kMaximoDiasNoLaborablesSeguidos = 400;

  // Empty title and text, three empty sets: every day is worked.
  Calendario() = default;
  Calendario(PtBase* base, const PtObjId* id, PtPtr2SurrTuple*& tupla) : Turno(base, id, tupla) {}

  void AsignarTitulo(const PtString& titulo) override { titulo_ = titulo; }
  PtString ObtenerTitulo() const override { return titulo_; }
  void AsignarTexto(const PtString& texto) override { texto_ = texto; }
  PtString ObtenerTexto() const override { return texto_; }

  // --- tests (1 or 0); each leaves its set positioned on the match ---
  // Weekday numbers are PtDate::DayOfTheDate's (0 Sunday .. 6 Saturday).
  int EsDiaSemanaNoLaborable(int diaSemana);
  int EsDiaSemanaNoLaborableFecha(const PtDate& fecha);
  // The annual set holds the date's month and day (its year set to 0).
  int EsFestivoAnual(const PtDate& fecha);
  int EsFechaNoLaborable(const PtDate& fecha);
  // Weekday, then annual holiday, then single date.
  int EsNoLaborable(const PtDate& fecha);

  // --- editing: 1 when the day was covered already (nothing changes), else the set's status ---
  int AnadirDiaSemanaNoLaborable(int diaSemana);
  int AnadirFestivoAnual(PtDate fecha);
  // Appended only when no rule marks the day yet.
  int AnadirFechaNoLaborable(const PtDate& fecha);
  int InsertarDiaSemanaNoLaborable(int diaSemana, int posicion);
  int InsertarFestivoAnual(PtDate fecha, int posicion);
  int InsertarFechaNoLaborable(const PtDate& fecha, int posicion);
  // The set's status when the value was there and went; 0 otherwise.
  int QuitarDiaSemanaNoLaborable(int diaSemana);
  int QuitarFestivoAnual(PtDate fecha);
  int QuitarFechaNoLaborable(const PtDate& fecha);
  intCSet& DiasSemanaNoLaborables() { return diasSemana_; }
  PtDateCSet& FestivosAnuales() { return festivosAnuales_; }
  PtDateCSet& FechasNoLaborables() { return fechasNoLaborables_; }

  // --- computations (an empty date answers the empty date or 0 days) ---
  // The day after the working day that completes `dias` working days from `inicio` (moved first to
  // its first working day); that working day itself when `siguiente` is false. 0 days or fewer
  // answer the first working day.
  PtDate FechaTrasDias(PtDate inicio, float dias, bool siguiente);
  PtDateTime FechaHoraTrasDias(const PtDateTime& inicio, float dias, bool siguiente);
  // Working days from `desde` (moved to its first working day) up to, not including, `hasta`.
  float DiasLaborablesEntre(PtDate desde, const PtDate& hasta, bool incluirUltimo);
  float DiasLaborablesEntreConHoras(const PtDateTime& desde, const PtDateTime& hasta, bool incluirUltimo);
  // Non-working days d with desde <= d < hasta.
  float ContarDiasNoLaborables(const PtDate& desde, const PtDate& hasta);
  // Working days of the period that fall inside the activity's planned dates; never negative.
  float DiasLaborablesTarea(Intervalo* intervalo, PtDate desde, PtDate hasta);
  // Calendar days from the activity's start date to its end date, both included.
  float DuracionNaturalTarea(Intervalo* intervalo);
  // Working days with hours between the activity's early start and early finish.
  float DuracionTareaConHoras(Intervalo* intervalo);
  // Copies title, text and the rules into a calendar of another database, in one transaction of that
  // database; nothing when it belongs to no database or already holds a calendar of this title.
  void CopiarEn(Calendario* destino);

 private:
  // The reference date of the interval's plan; today without a plan.
  static PtDate FechaReferencia(Intervalo* intervalo);
  // The first working day from `fecha` on (the day the walk stopped at when none comes).
  PtDate PrimerLaborable(PtDate fecha);

  PtString titulo_;
  PtString texto_;
  intCSet diasSemana_;
  PtDateCSet festivosAnuales_;
  PtDateCSet fechasNoLaborables_;
};
