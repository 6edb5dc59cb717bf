// Calendario: the three non-working rules, their editing and the day walks between positions and
// dates.
#include "plan/calendario.h"

#include <algorithm>
#include <cmath>

#include "core/conversion_entera.h"
#include "core/redondeo.h"
#include "persistence/retenido.h"
#include "plan/clases_plan.h"
#include "plan/intervalo.h"
#include "plan/listas_plan.h"
#include "plan/plan.h"

KALVIO_CLASE(Calendario, Turno);

namespace {

// Returns a copy with the year set to 0, the form every entry of the annual set has, so one entry
// matches that month and day in any year.
PtDate SinAnio(PtDate fecha) {
  fecha.SetYear(0);
  return fecha;
}

// Appends, or inserts before the entry at the position (at the end past the last entry, at the
// start before the first).
template <class T>
int Insertar(PtCSetOf<T>& conjunto, const T& valor, int posicion) {
  // A position at or past the count appends. A negative one is clamped to 0 and inserts before the
  // first entry. With 3 entries, 5 appends and -2 seeks to 0 and inserts there. A failing Seek
  // returns its status and nothing is inserted.
  if (posicion >= conjunto.GetNum()) return conjunto.Append(valor);
  if (const int estado = conjunto.Seek(std::max(posicion, 0)); estado < 0) return estado;
  return conjunto.Insert(valor);
}

}  // namespace

// Find answers 0 on a match; any other status, an error included, counts as not marked.
int Calendario::EsDiaSemanaNoLaborable(int diaSemana) { return diasSemana_.Find(diaSemana) == 0 ? 1 : 0; }

int Calendario::EsDiaSemanaNoLaborableFecha(const PtDate& fecha) {
  return EsDiaSemanaNoLaborable(static_cast<int>(fecha.DayOfTheDate()));
}

// Only month and day take part, because the year is cleared before the lookup.
int Calendario::EsFestivoAnual(const PtDate& fecha) {
  return festivosAnuales_.Find(SinAnio(fecha)) == 0 ? 1 : 0;
}

int Calendario::EsFechaNoLaborable(const PtDate& fecha) {
  return fechasNoLaborables_.Find(fecha) == 0 ? 1 : 0;
}

int Calendario::EsNoLaborable(const PtDate& fecha) {
  // An empty set is skipped without a Find. The first rule that matches ends the test, so only
  // that rule's set is left positioned on the match.
  if (diasSemana_.GetNum() > 0 && EsDiaSemanaNoLaborableFecha(fecha)) return 1;
  if (festivosAnuales_.GetNum() > 0 && EsFestivoAnual(fecha)) return 1;
  return fechasNoLaborables_.GetNum() > 0 && EsFechaNoLaborable(fecha) ? 1 : 0;
}

int Calendario::AnadirDiaSemanaNoLaborable(int diaSemana) {
  // The generation goes up before the test, so it rises even when the day was already marked and
  // nothing is appended.
  CambioEnPlan();
  return EsDiaSemanaNoLaborable(diaSemana) ? 1 : diasSemana_.Append(diaSemana);
}

int Calendario::AnadirFestivoAnual(PtDate fecha) {
  CambioEnPlan();
  // The year is cleared before both the test and the append, so stored entries never keep a year.
  fecha.SetYear(0);
  return EsFestivoAnual(fecha) ? 1 : festivosAnuales_.Append(fecha);
}

int Calendario::AnadirFechaNoLaborable(const PtDate& fecha) {
  CambioEnPlan();
  // The test covers all three rules. A date already covered by a weekday or annual rule is not
  // stored, and it becomes a working day again if that rule is later removed.
  return EsNoLaborable(fecha) ? 1 : fechasNoLaborables_.Append(fecha);
}

int Calendario::InsertarDiaSemanaNoLaborable(int diaSemana, int posicion) {
  CambioEnPlan();
  // T is named so that the day number is converted to the set's element type.
  return EsDiaSemanaNoLaborable(diaSemana) ? 1 : Insertar<int32_t>(diasSemana_, diaSemana, posicion);
}

int Calendario::InsertarFestivoAnual(PtDate fecha, int posicion) {
  CambioEnPlan();
  fecha.SetYear(0);
  return EsFestivoAnual(fecha) ? 1 : Insertar(festivosAnuales_, fecha, posicion);
}

int Calendario::InsertarFechaNoLaborable(const PtDate& fecha, int posicion) {
  CambioEnPlan();
  // As with adding: a date covered by any rule is refused with 1 and the set is left as it was.
  return EsNoLaborable(fecha) ? 1 : Insertar(fechasNoLaborables_, fecha, posicion);
}

// Each test leaves its set on the match, which the delete removes.
int Calendario::QuitarDiaSemanaNoLaborable(int diaSemana) {
  CambioEnPlan();
  // Delete removes the entry at the set's current position, where the successful test left it. A
  // value that is not there returns 0 and deletes nothing.
  return EsDiaSemanaNoLaborable(diaSemana) ? diasSemana_.Delete() : 0;
}

int Calendario::QuitarFestivoAnual(PtDate fecha) {
  CambioEnPlan();
  fecha.SetYear(0);
  return EsFestivoAnual(fecha) ? festivosAnuales_.Delete() : 0;
}

int Calendario::QuitarFechaNoLaborable(const PtDate& fecha) {
  CambioEnPlan();
  // Only the single-date set is searched. A date that a weekday or annual rule marks returns 0 and
  // stays non-working.
  return EsFechaNoLaborable(fecha) ? fechasNoLaborables_.Delete() : 0;
}

PtDate Calendario::PrimerLaborable(PtDate fecha) {
  // Steps one day at a time. When every day is non-working, it stops after 400 steps and returns
  // that day, which is itself non-working.
  for (int seguidos = 0; EsNoLaborable(fecha) && seguidos < kMaximoDiasNoLaborablesSeguidos; ++seguidos)
    ++fecha;
  return fecha;
}

PtDate Calendario::FechaTrasDias(PtDate inicio, float dias, bool siguiente) {
  if (inicio.IsEmpty()) return PtDate();
  inicio = PrimerLaborable(inicio);
  // The negated test also sends a NaN count here.
  if (!(dias > 0.0F)) return inicio;
  // dia is always inicio + laborables + no laborables.
  PtDate dia = inicio;
  int64_t laborables = 0;
  int seguidos = 0;
  // Trace with no rules, a working Monday start and dias 2: Monday counts 1 and dia becomes
  // Tuesday; Tuesday counts 2 and dia becomes Wednesday; the loop ends. A fraction rounds up: 1.5
  // runs until 2 days are counted.
  do {
    if (EsNoLaborable(dia)) {
      // The counter resets on each working day, so only an unbroken run of 400 non-working days
      // stops the walk. dia is moved past the day just examined, as on the normal exit.
      if (++seguidos >= kMaximoDiasNoLaborablesSeguidos) {
        ++dia;
        break;
      }
    } else {
      ++laborables;
      seguidos = 0;
    }
    ++dia;
  } while (dias > static_cast<float>(laborables));
  // On the normal exit this steps back to the working day that completed the count. After the
  // break it is the last non-working day examined.
  if (!siguiente) dia -= 1;
  return dia;
}

PtDateTime Calendario::FechaHoraTrasDias(const PtDateTime& inicio, float dias, bool siguiente) {
  const PtDate fecha = FechaTrasDias(inicio.GetDate(), dias, siguiente);
  int hora = 0;
  if (dias > 0.0F) {
    const double fraccion = static_cast<double>(dias) - std::trunc(static_cast<double>(dias));
    // The fractional part of dias, rounded to three decimals and scaled by 24, less the start's
    // hour gives the hour. For 2.5 days from a 00:00 start the hour is 12. The date itself comes
    // from FechaTrasDias alone.
    hora = ParteEntera<int>(RedondearDecimales(fraccion, 3) * 24.0) - inicio.GetTime().GetHour();
  }
  return PtDateTime(fecha, PtTime(ConvertirEntero<int8_t>(hora), 0, 0));
}

float Calendario::DiasLaborablesEntre(PtDate desde, const PtDate& hasta, bool incluirUltimo) {
  if (desde.IsEmpty() || hasta.IsEmpty()) return 0.0F;
  desde = PrimerLaborable(desde);
  // Moving desde to its first working day can carry it past hasta, which also answers 0.
  if (!(hasta > desde)) return 0.0F;
  int64_t laborables = 0;
  bool ultimoLaborable = false;
  int seguidos = 0;
  // Under incluirUltimo the walk also visits hasta itself.
  for (PtDate dia = desde; dia < hasta || (incluirUltimo && dia == hasta); ++dia) {
    ultimoLaborable = !EsNoLaborable(dia);
    if (ultimoLaborable) {
      ++laborables;
      seguidos = 0;
    } else if (++seguidos >= kMaximoDiasNoLaborablesSeguidos) {
      break;
    }
  }
  // Under incluirUltimo, a working last day was counted by the loop and is taken off again here. A
  // non-working last day was never counted. The break only happens on a non-working day, which
  // leaves ultimoLaborable false.
  if (incluirUltimo && laborables > 0 && ultimoLaborable) --laborables;
  return static_cast<float>(laborables);
}

float Calendario::DiasLaborablesEntreConHoras(const PtDateTime& desde, const PtDateTime& hasta,
                                              bool incluirUltimo) {
  // The hour difference as a fraction of a day; it is negative when hasta's hour is earlier. From
  // 8h to 14h it gives 0.25.
  const double horas = (hasta.GetTime().GetHour() - desde.GetTime().GetHour()) / 24.0;
  return DiasLaborablesEntre(desde.GetDate(), hasta.GetDate(), incluirUltimo) +
         static_cast<float>(RedondearDecimales(horas, 3));
}

float Calendario::ContarDiasNoLaborables(const PtDate& desde, const PtDate& hasta) {
  if (desde.IsEmpty() || hasta.IsEmpty() || !(desde < hasta)) return 0.0F;
  int64_t noLaborables = 0;
  // There is no limit on a run of non-working days here: every day of the half-open range is
  // tested. EsNoLaborable's 1 or 0 is added straight into the count.
  for (PtDate dia = desde; dia < hasta; ++dia) noLaborables += EsNoLaborable(dia);
  return static_cast<float>(noLaborables);
}

PtDate Calendario::FechaReferencia(Intervalo* intervalo) {
  Retenido<Plan> plan;
  // Recibir lets ObtenerPlan fill the holder, which keeps the plan while its date is read.
  intervalo->ObtenerPlan(plan.Recibir());
  return plan ? plan->ObtenerFecha() : FechaDeHoy();
}

float Calendario::DiasLaborablesTarea(Intervalo* intervalo, PtDate desde, PtDate hasta) {
  const PtDate referencia = FechaReferencia(intervalo);
  const bool sinPredecesoras = intervalo->SinPredecesoras();
  // The activity's day positions become dates counted from the plan's date. Whether there are
  // predecessors decides if the day after the last working day is taken.
  const PtDate inicio = FechaTrasDias(referencia, intervalo->ObtenerInicio(), sinPredecesoras);
  if (desde < inicio) desde = inicio;
  const PtDate fin = FechaTrasDias(referencia, intervalo->ObtenerFin(), sinPredecesoras);
  // The period is clamped to the activity's dates. Calendar days less non-working days gives the
  // working days. For example, 7 days with 2 non-working gives 5. A period that ends up reversed
  // is clamped to 0.
  if (hasta > fin) hasta = fin;
  if (desde.IsEmpty() || hasta.IsEmpty()) return 0.0F;
  const float dias = static_cast<float>(hasta - desde) - ContarDiasNoLaborables(desde, hasta);
  return std::max(0.0F, dias);
}

float Calendario::DuracionNaturalTarea(Intervalo* intervalo) {
  const PtDate referencia = FechaReferencia(intervalo);
  const PtDate inicio = FechaTrasDias(referencia, intervalo->ObtenerInicio(), true);
  const PtDate fin = FechaTrasDias(referencia, intervalo->ObtenerFin(), false);
  if (inicio.IsEmpty() || fin.IsEmpty()) return 0.0F;
  // Both ends are counted, so a start and end on the same day give 1.
  return static_cast<float>(fin - inicio) + 1.0F;
}

float Calendario::DuracionTareaConHoras(Intervalo* intervalo) {
  const PtDateTime referencia(FechaReferencia(intervalo), PtTime());
  const float inicioTemprano = intervalo->ObtenerInicioTemprano();
  // An activity that starts at position 0 takes the day after its first working day, gets hour 0,
  // and has its last day handled by incluirUltimo.
  const bool desdeCero = inicioTemprano == 0.0F;
  const PtDateTime inicio = FechaHoraTrasDias(referencia, inicioTemprano, desdeCero);
  const PtDateTime fin = FechaHoraTrasDias(referencia, intervalo->ObtenerFinTemprano(), false);
  return DiasLaborablesEntreConHoras(inicio, fin, desdeCero);
}

void Calendario::CopiarEn(Calendario* destino) {
  if (!destino || !destino->GetBase()) return;
  PtTransaction transaccion(destino->GetBase());
  // The lookup runs in the target's database, so titles are compared among that database's
  // calendars.
  CalendarioQuery consulta(destino->GetBase());
  consulta.Filtrar(kTitulo, pt::Value(titulo_));
  CalendarioOnDemandLSet encontrados(destino->GetBase());
  ConsultarExtension<Calendario>(*destino, consulta, encontrados);
  bool existe = false;
  RecorrerLista(*destino, encontrados, [&](Calendario& otro) {
    // The target itself, stored with this title already, is not another calendar of it.
    existe = &otro != destino && otro.ObtenerTitulo() == titulo_;  // "*" in a title is no pattern
    return !existe;
  });
  if (existe) return;  // the transaction aborts: nothing is copied
  destino->AsignarTitulo(titulo_);
  destino->AsignarTexto(texto_);
  // The rules are merged into the target's own, not replaced: entries already there are kept and
  // duplicates are skipped. Weekdays and annual holidays go first, so a single date that they now
  // cover is not copied.
  for (const int32_t dia : diasSemana_.Items())
    if (!destino->EsDiaSemanaNoLaborable(dia)) destino->diasSemana_.Append(dia);
  for (const PtDate& festivo : festivosAnuales_.Items())
    if (!destino->EsFestivoAnual(festivo)) destino->festivosAnuales_.Append(festivo);
  for (const PtDate& fecha : fechasNoLaborables_.Items())
    if (!destino->EsNoLaborable(fecha)) destino->fechasNoLaborables_.Append(fecha);
  // The target is stored inside the transaction before the commit, so the title, text and rules
  // are committed together.
  destino->Comprobar(destino->Store(0));
  destino->Comprobar(transaccion.Commit());
}
