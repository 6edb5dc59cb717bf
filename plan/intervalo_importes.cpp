// Intervalo: the amounts of a chapter or a plan added up over its activities (one loaded at a
// time), the work's summary line of the plan's amount, and the selections of resource lines.
#include <functional>

#include "bank/acceso_banco.h"
#include "bank/banco.h"
#include "bank/companeros_banco.h"
#include "persistence/retenido.h"
#include "plan/calendario.h"
#include "plan/intervalo.h"
#include "plan/plan.h"
#include "plan/tarea.h"
#include "works/obra.h"

namespace {

// The amount set to 0 with the decimals.
Dinero& Cero(Dinero& importe, uint8_t decimales) {
  // The decimals are put on the caller's object itself as well as on the zero it is given.
  importe.PonerDecimales(decimales);
  importe = Dinero(0, decimales);
  return importe;
}

}  // namespace

uint8_t Intervalo::DecimalesImporte() {
  // The bank is held only while its decimals are read; when no bank is found, amounts use 2
  // decimals.
  const Retenido<Banco> banco(ObtenerBanco(GetBase()));
  if (!banco) return 2;
  return static_cast<uint8_t>(banco->ObtenerDecimales().DecimalesDC());
}

namespace {

// Adds into `importe` (zeroed first) what `parte` answers for each activity the interval covers
// that `incluir` accepts; each activity is loaded only while it is asked.
Dinero& Sumar(Intervalo& intervalo, Dinero& importe, const std::function<bool(Tarea&)>& incluir,
              const std::function<Dinero&(Tarea&, Dinero&)>& parte) {
  // Zeroing comes before the database check, so an interval outside any database still answers a
  // zero with the right decimals.
  Cero(importe, intervalo.DecimalesImporte());
  if (!intervalo.GetBase()) return importe;
  // The list belongs to the interval's database and starts empty, so it holds exactly what
  // ObtenerTareas appends.
  TareaOnDemandLSet tareas(intervalo.GetBase());
  intervalo.ObtenerTareas(tareas);
  for (int i = 0; i < tareas.GetNum(); ++i) {
    Tarea* cargada = nullptr;
    // An entry that fails to load, or loads nothing, is skipped without a status check, so the sum
    // covers only the activities that could be read.
    if (tareas.Get(cargada, i) < 0 || !cargada) continue;
    // The hold ends with each pass of the loop, so at most one activity is kept in memory by this
    // sum.
    const Retenido<Tarea> tarea(cargada);
    if (!incluir(*tarea)) continue;
    // Each activity gets a fresh out amount, and whatever `parte` answers is added; activities
    // answering 10.00 and 5.50 give 15.50.
    Dinero parcial;
    importe.Sumar(parte(*tarea, parcial));
  }
  return importe;
}

bool Todas(Tarea& /*tarea*/) { return true; }

// Whether the activity's early schedule, as dates from its plan's reference date by the plan's
// calendar (one that works every day when it has none), meets desde .. hasta (both included).
// Without a plan the default dates (today's) stand for both ends.
bool SeSolapaConFechas(Tarea& tarea, const PtDate& desde, const PtDate& hasta) {
  // These stay as today's date when the activity has no plan.
  PtDate inicio = FechaDeHoy();
  PtDate fin = FechaDeHoy();
  Plan* p = nullptr;
  tarea.ObtenerPlan(p);
  const Retenido<Plan> plan(p);
  if (plan) {
    const PtDate referencia = plan->ObtenerFecha();
    const bool sinPredecesoras = tarea.SinPredecesoras();
    // A default-constructed calendar is used when the plan has none.
    Calendario todosLaborables;
    Calendario* calendario = plan->ObtenerCalendario();
    if (!calendario) calendario = &todosLaborables;
    inicio = calendario->FechaTrasDias(referencia, tarea.ObtenerInicioTemprano(), sinPredecesoras);
    fin = calendario->FechaTrasDias(referencia, tarea.ObtenerFinTemprano(), sinPredecesoras);
  }
  // Both ends are included. An activity dated from day 5 to day 9 is kept for a window of day 9 to
  // day 12, since neither hasta < inicio nor fin < desde holds. A window of day 10 to day 12 drops
  // it.
  return !(hasta < inicio) && !(fin < desde);
}

}  // namespace

Dinero& Intervalo::Importe1Dias(Dinero& importe, float dias) {
  // Todas accepts every activity, so each one is asked for its own amount over the same number of
  // days.
  return Sumar(*this, importe, Todas,
               [&](Tarea& t, Dinero& d) -> Dinero& { return t.Importe1Dias(d, dias); });
}
Dinero& Intervalo::Importe1EntreDias(Dinero& importe, float desde, float hasta) {
  return Sumar(*this, importe, Todas,
               [&](Tarea& t, Dinero& d) -> Dinero& { return t.Importe1EntreDias(d, desde, hasta); });
}
Dinero& Intervalo::Importe1EntreFechas(Dinero& importe, const PtDate& desde, const PtDate& hasta) {
  // The date filter runs before the activity is asked, so activities outside the window add
  // nothing and are never asked.
  return Sumar(
      *this, importe, [&](Tarea& t) { return SeSolapaConFechas(t, desde, hasta); },
      [&](Tarea& t, Dinero& d) -> Dinero& { return t.Importe1EntreFechas(d, desde, hasta); });
}
Dinero& Intervalo::Importe1(Dinero& importe) {
  // The decimals are read once, before the loop, and not for each activity.
  const uint8_t decimales = DecimalesImporte();
  return Sumar(*this, importe, Todas, [&](Tarea& t, Dinero& d) -> Dinero& {
    Dinero calculado;
    t.Importe1(calculado);
    // The out amount takes the interval's decimals first and then the activity's computed amount.
    Cero(d, decimales) = calculado;
    Dinero guardado;
    // Only an activity whose kept amount 1 differs is changed and stored, so unchanged activities
    // are not written; the store's status goes through the activity's own check.
    if (d.Distinto(t.ImporteManual1(guardado))) {
      t.AsignarImporteManual1(d);
      t.Comprobar(t.Store(0));
    }
    return d;
  });
}
Dinero& Intervalo::Importe1RealDias(Dinero& importe, float dias) {
  return Sumar(*this, importe, Todas,
               [&](Tarea& t, Dinero& d) -> Dinero& { return t.Importe1RealDias(d, dias); });
}
Dinero& Intervalo::Importe1RealEntreDias(Dinero& importe, float desde, float hasta) {
  return Sumar(*this, importe, Todas,
               [&](Tarea& t, Dinero& d) -> Dinero& { return t.Importe1RealEntreDias(d, desde, hasta); });
}
Dinero& Intervalo::Importe1RealEntreFechas(Dinero& importe, const PtDate& desde, const PtDate& hasta) {
  // As in Importe1EntreFechas, only the activities whose early schedule meets the dates are
  // summed.
  return Sumar(
      *this, importe, [&](Tarea& t) { return SeSolapaConFechas(t, desde, hasta); },
      [&](Tarea& t, Dinero& d) -> Dinero& { return t.Importe1RealEntreFechas(d, desde, hasta); });
}
Dinero& Intervalo::Importe2Dias(Dinero& importe, float dias) {
  return Sumar(*this, importe, Todas,
               [&](Tarea& t, Dinero& d) -> Dinero& { return t.Importe2Dias(d, dias); });
}
Dinero& Intervalo::Importe2EntreDias(Dinero& importe, float desde, float hasta) {
  return Sumar(*this, importe, Todas,
               [&](Tarea& t, Dinero& d) -> Dinero& { return t.Importe2EntreDias(d, desde, hasta); });
}
Dinero& Intervalo::Importe2EntreFechas(Dinero& importe, const PtDate& desde, const PtDate& hasta) {
  return Sumar(*this, importe, Todas,
               [&](Tarea& t, Dinero& d) -> Dinero& { return t.Importe2EntreFechas(d, desde, hasta); });
}
Dinero& Intervalo::Importe2(Dinero& importe) {
  return Sumar(*this, importe, Todas, [&](Tarea& t, Dinero& d) -> Dinero& { return t.Importe2(d); });
}
Dinero& Intervalo::Importe3EntreDias(Dinero& importe, float desde, float hasta) {
  return Sumar(*this, importe, Todas,
               [&](Tarea& t, Dinero& d) -> Dinero& { return t.Importe3EntreDias(d, desde, hasta); });
}
Dinero& Intervalo::Importe3EntreFechas(Dinero& importe, const PtDate& desde, const PtDate& hasta) {
  return Sumar(*this, importe, Todas,
               [&](Tarea& t, Dinero& d) -> Dinero& { return t.Importe3EntreFechas(d, desde, hasta); });
}
Dinero& Intervalo::Importe3(Dinero& importe) {
  return Sumar(*this, importe, Todas, [&](Tarea& t, Dinero& d) -> Dinero& { return t.Importe3(d); });
}
// Only the kept amounts are read here; unlike Importe1, nothing is computed or stored.
Dinero& Intervalo::ImporteManual1(Dinero& importe) {
  return Sumar(*this, importe, Todas, [&](Tarea& t, Dinero& d) -> Dinero& { return t.ImporteManual1(d); });
}

Dinero& Intervalo::ImporteResumenObra(Dinero& importe) {
  // Without a plan, the summary line is computed from this zero.
  Cero(importe, DecimalesImporte());
  Plan* p = nullptr;
  ObtenerPlan(p);
  const Retenido<Plan> plan(p);
  if (plan) {
    Dinero total;
    importe = plan->Importe1(total);
  }
  // Without a database no work can be looked up, so the plan's amount, or zero, is answered
  // unchanged.
  if (!GetBase()) return importe;
  ObraAllSet obras(GetBase());
  Obra* cargada = nullptr;
  // Only the first work of the extent is used; when there is none, the amount is answered without
  // a summary line.
  if (obras.GetNum() > 0 && obras.Get(cargada, 0) >= 0 && cargada) {
    const Retenido<Obra> obra(cargada);
    importe = obra->CalcularLineaResumen(importe);
  }
  return importe;
}

Dinero& Intervalo::SumarImportesRecursos(Dinero& importe, PtObjectSet& recursos) {
  // Objects that are not resource lines are held while read, then skipped.
  Cero(importe, DecimalesImporte());
  for (int i = 0; i < recursos.GetNum(); ++i) {
    PtObject* objeto = nullptr;
    if (recursos.Get(objeto, i) < 0 || !objeto) continue;
    const Retenido<PtObject> retenido(objeto);
    if (auto* linea = dynamic_cast<Consumo*>(objeto)) importe.Sumar(linea->Importe());
  }
  return importe;
}

void Intervalo::RecursosTipo(PtObjectSet& recursos, PtObjectSet& seleccion, int tipo) {
  // Elements of the kind are selected first; the resource lines are then those whose element
  // reference falls in that selection.
  ConsultaTurnoDe<Elemento> elementos(GetBase());
  elementos.Filtrar(Elemento::kTipo, pt::Value(static_cast<int32_t>(tipo)));
  ConsultaTurnoDe<Consumo> lineas(GetBase());
  lineas.Subconsulta(Consumo::kElemento, 1, 5, elementos);
  // A query that finds nothing is not an error and leaves `seleccion` as it was.
  const int estado = recursos.Query(&lineas, &seleccion);
  if (estado != pt::kNothingFound) Comprobar(estado);
}

void Intervalo::RecursosPorcentaje(PtObjectSet& recursos, PtObjectSet& seleccion) {
  // Every percentage object qualifies, so a line counts when its percentage reference names any of
  // them.
  const ConsultaTurnoDe<Porcentaje> porcentajes(GetBase());
  ConsultaTurnoDe<Consumo> lineas(GetBase());
  lineas.Subconsulta(Consumo::kPorcentaje, 1, 5, porcentajes);
  const int estado = recursos.Query(&lineas, &seleccion);
  if (estado != pt::kNothingFound) Comprobar(estado);
}
