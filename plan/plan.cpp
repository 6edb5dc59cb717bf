// Plan: declaration, construction, the calendar, the dates of the schedule and the loose
// activities.
#include "plan/plan.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>

#include "core/conversion_entera.h"
#include "persistence/retenido.h"
#include "plan/calendario.h"
#include "plan/capitulo_actividades.h"
#include "plan/clases_plan.h"
#include "plan/listas_plan.h"
#include "plan/padres_en_memoria.h"
#include "plan/tarea.h"
#include "platform/objectdb/value.h"

KALVIO_CLASE(Plan, Intervalo);

// The reference date starts as the interval's own date, so the two agree until AsignarFecha or
// AsignarFechaIntervalo sets one of them apart.
Plan::Plan() : fecha_(ObtenerFechaMiembro()) {}

Plan::~Plan() {
  // The calendar object held in memory is handed back first; then PadresEnMemoria drops what it
  // noted about this plan, such as the chapters Anotar tied to it.
  SoltarCalendario();
  PadresEnMemoria::Olvidar(*this);
}

void Plan::SoltarCalendario() {
  // The pointer is cleared before Forget is called, so neither a second call nor a later
  // ObtenerCalendario can see an object already given up.
  if (calendarioEnMemoria_) std::exchange(calendarioEnMemoria_, nullptr)->Forget();
}

void Plan::Activate() {
  Intervalo::Activate();
  // Neither flag is stored, so each load sets them again: the next CalcularDuracion recomputes,
  // and it skips the backward pass unless a caller asks for it.
  recalcular_ = 1;
  pasadaTardia_ = 0;
}

int Plan::Delete(int profundidad, int bloqueo, int vigilancia) {
  // Without a database nothing is deleted and kNothingFound is returned.
  if (!GetBase()) return pt::kNothingFound;
  CambioEnPlan();
  PtTransaction transaccion(GetBase());
  // The plan object alone: not even its symbol goes with it.
  const int estado =
      PtObject::Delete(profundidad, bloqueo, vigilancia);  // NOLINT(bugprone-parent-virtual-call): no cascade
  // A plan already gone comes back to the caller as kNoSuchObject; any other failure raises before
  // Commit, so the transaction is left uncommitted.
  if (estado != pt::kNoSuchObject) Comprobar(estado);
  Comprobar(transaccion.Commit());
  return estado;
}

Calendario* Plan::ObtenerCalendario() {
  // The cached object is reused only while the stored reference still points at it; any other case
  // drops it and loads the calendar again.
  if (calendarioEnMemoria_ && calendario_.Refers(calendarioEnMemoria_)) return calendarioEnMemoria_;
  SoltarCalendario();
  if (calendario_.IsInvalid()) return nullptr;
  Calendario* calendario = nullptr;
  const int estado = calendario_.Get(calendario);
  // The referenced calendar has been deleted. The dangling reference is cleared, and a stored plan
  // is stored again so that it is not found on the next load.
  if (estado == pt::kNoSuchObject) {
    calendario_.Clear();
    if (IsStored()) Comprobar(Store(0));
    return nullptr;
  }
  Comprobar(estado);
  // The calendar is cached, so later calls skip Get until the reference changes.
  return calendarioEnMemoria_ = calendario;
}

void Plan::AsignarCalendario(Calendario* calendario) {
  CambioEnPlan();
  // The old cached calendar is dropped first, so the next ObtenerCalendario loads whatever the new
  // reference names.
  SoltarCalendario();
  calendario_.SetReference(calendario);
}

float Plan::PosicionDeFecha(const PtDate& fecha, bool incluirUltimo) {
  if (Calendario* calendario = ObtenerCalendario())
    return calendario->DiasLaborablesEntre(fecha_, fecha, incluirUltimo);
  // A default Calendario stands in for a missing one, which gives the calendar-day count the
  // header promises.
  Calendario todosLaborables;
  return todosLaborables.DiasLaborablesEntre(fecha_, fecha, incluirUltimo);
}

PtDate Plan::FechaDePosicion(float dias, bool siguiente) {
  if (Calendario* calendario = ObtenerCalendario()) return calendario->FechaTrasDias(fecha_, dias, siguiente);
  Calendario todosLaborables;
  return todosLaborables.FechaTrasDias(fecha_, dias, siguiente);
}

float Plan::DiasNoLaborablesEntre(const PtDate& desde, const PtDate& hasta) {
  Calendario* calendario = ObtenerCalendario();
  return calendario ? calendario->ContarDiasNoLaborables(desde, hasta) : 0.0F;
}

float Plan::ObtenerInicioReal() {
  Calendario* calendario = ObtenerCalendario();
  // Unlike PosicionDeFecha, there is no fallback here: without a calendar the actual start is 0.
  return calendario ? calendario->DiasLaborablesEntre(fecha_, ObtenerFechaIntervalo(), false) : 0.0F;
}

void Plan::ObtenerTareas(TareaOnDemandLSet& tareas) {
  RecorrerLista(*this, tareas_, [&](Tarea& tarea) {
    Comprobar(tareas.Append(&tarea));
    return true;
  });
  // A chapter also listed below another of the plan's chapters gives its activities once.
  std::set<uint64_t> vistos;
  RecorrerLista(*this, capitulos_, [&](CapituloActividades& capitulo) {
    capitulo.ObtenerTareasRecursivo(tareas, &vistos);
    return true;
  });
}

Tarea* Plan::PrimeraTareaPor(PtQuery& consulta) {
  if (!GetBase()) return nullptr;
  // Every activity of the plan is gathered, and then Query narrows the same set in place to the
  // matches, in the query's order.
  TareaOnDemandLSet tareas(GetBase());
  ObtenerTareas(tareas);
  if (tareas.GetNum() == 0) return nullptr;
  const int estado = tareas.Query(&consulta, &tareas);
  if (estado == pt::kNothingFound) return nullptr;
  Comprobar(estado);
  Tarea* tarea = nullptr;
  // Only the first match is returned; a failed Get gives null. Both callers wrap the result in a
  // Retenido.
  return tareas.GetNum() > 0 && tareas.Get(tarea, 0) >= 0 ? tarea : nullptr;
}

PtDate Plan::ObtenerFechaInicio() {
  TareaQuery consulta(GetBase());
  consulta.Filtrar(Tarea::kFechaInicioReal, pt::Value(PtDate()), 6);
  // With order 0 the first activity has the earliest actual start; ObtenerFechaFin uses order 1 to
  // put the latest finish first.
  consulta.OrdenarPorFechaInicioReal(0);
  const Retenido<Tarea> primera(PrimeraTareaPor(consulta));
  return primera ? primera->ObtenerFechaInicio() : PtDate();
}

PtDate Plan::ObtenerFechaFin() {
  TareaQuery consulta(GetBase());
  consulta.OrdenarPorFechaFinReal(1);
  const Retenido<Tarea> ultima(PrimeraTareaPor(consulta));
  // With no activities the end falls back to today's date, while the start falls back to the empty
  // date.
  return ultima ? ultima->ObtenerFechaFin() : FechaDeHoy();
}

void Plan::QuitarTarea(Tarea* tarea) {
  // A return of 0 from Find means the activity was found, and the list is left on that entry; the
  // argument-free Delete removes that entry, so nothing may move the list between the two calls.
  if (!tarea || tareas_.Find(tarea) != 0) return;
  CambioEnPlan();
  Comprobar(tareas_.Delete());
  tarea->AsignarNivel(0);
}

void Plan::AnadirCapitulo(CapituloActividades* capitulo) {
  if (!capitulo) return;
  // The result is dropped. The call runs before any list or level changes, with the depth the
  // chapter will reach: 2 when it has activities, since they sit one level below it.
  NivelDebajo(capitulo->ObtenerListaTareas()->GetNum() > 0 ? 2 : 1);
  capitulo->ComprobarSinPadre(capitulos_);
  CambioEnPlan();
  Comprobar(capitulos_.Append(capitulo));
  PadresEnMemoria::Anotar(*capitulo, *this);
  ColocarCapitulo(*capitulo);
}

void Plan::InsertarCapitulo(CapituloActividades* capitulo, int posicion) {
  // A position equal to the count is refused: with 3 chapters, 3 does nothing, and appending is
  // AnadirCapitulo's job.
  if (!capitulo || posicion < 0 || posicion >= capitulos_.GetNum()) return;
  NivelDebajo(capitulo->ObtenerListaTareas()->GetNum() > 0 ? 2 : 1);
  capitulo->ComprobarSinPadre(capitulos_);
  CambioEnPlan();
  Comprobar(capitulos_.Seek(posicion));
  // Seek places the list on the entry at posicion, and Insert puts the chapter before it.
  Comprobar(capitulos_.Insert(capitulo));
  PadresEnMemoria::Anotar(*capitulo, *this);
  ColocarCapitulo(*capitulo);
}

void Plan::ColocarCapitulo(CapituloActividades& capitulo) {
  capitulo.AsignarNivel(NivelDebajo(1));
  // A chapter without activities never uses this level, so 0 stands in and NivelDebajo(2) is not
  // asked.
  const int16_t nivel = capitulo.ObtenerListaTareas()->GetNum() > 0 ? NivelDebajo(2) : 0;
  RecorrerLista(capitulo, *capitulo.ObtenerListaTareas(), [&](Tarea& tarea) {
    tarea.AsignarNivel(nivel);
    // Only activities that belong to a database are stored; the chapter itself is left for the
    // caller to store.
    if (tarea.GetBase()) Comprobar(tarea.Store(0));
    return true;
  });
}

void Plan::QuitarCapitulo(CapituloActividades* capitulo) {
  if (!capitulo || capitulos_.Find(capitulo) != 0) return;
  CambioEnPlan();
  Comprobar(capitulos_.Delete());
  capitulo->AsignarNivel(0);
}

int Plan::AnadirTarea(Tarea* tarea) {
  if (!tarea) return 0;
  NivelDebajo(1);
  CambioEnPlan();
  Comprobar(tareas_.Append(tarea));
  return ColocarTarea(*tarea);
}

int Plan::InsertarTarea(Tarea* tarea, int posicion) {
  // An invalid position changes nothing and returns the count as it is: with 4 loose activities,
  // position 4 returns 4.
  if (!tarea || posicion < 0 || posicion >= tareas_.GetNum()) return tareas_.GetNum();
  NivelDebajo(1);
  CambioEnPlan();
  Comprobar(tareas_.Seek(posicion));
  Comprobar(tareas_.Insert(tarea));
  return ColocarTarea(*tarea);
}

int Plan::ColocarTarea(Tarea& tarea) {
  tarea.AsignarNivel(NivelDebajo(1));
  // The slack is the plan's duration minus the activity's. For example, a plan of 30 and an
  // activity of 12 give 18; a plan still at 0 and an activity of 5 give -5.
  tarea.AsignarHolgura(ObtenerDuracionTotal() - tarea.ObtenerDuracionTotal());
  return Comprobar(tarea.Store(0));
}

void Plan::ObtenerIntervalos(PtObjectSet& intervalos) {
  RecorrerLista(*this, tareas_, [&](Tarea& tarea) {
    Comprobar(intervalos.Append(&tarea));
    return true;
  });
  // One seen-set is shared by every top-level chapter, so a chapter reachable along two paths is
  // listed once, with its activities right after it.
  std::set<uint64_t> vistos;
  RecorrerLista(*this, capitulos_, [&](CapituloActividades& capitulo) {
    capitulo.RecorrerArbol(
        [&](CapituloActividades& c, bool) {
          Comprobar(intervalos.Append(&c));
          RecorrerLista(c, *c.ObtenerListaTareas(), [&](Tarea& tarea) {
            c.Comprobar(intervalos.Append(&tarea));
            return true;
          });
        },
        &vistos);
    return true;
  });
}

int Plan::ObtenerCapitulosRecursivo(PtObjectSet& capitulos) {
  std::set<uint64_t> vistos;
  RecorrerLista(*this, capitulos_, [&](CapituloActividades& capitulo) {
    capitulo.RecorrerArbol([&](CapituloActividades& c, bool) { Comprobar(capitulos.Append(&c)); }, &vistos);
    return true;
  });
  // Always 0; a failed append raises instead of being reported.
  return 0;
}

int Plan::EnlazarCapitulos() {
  // Each chapter's answer overwrites this value, so the last chapter's answer is what returns.
  int resultado = 0;
  RecorrerLista(*this, capitulos_, [&](CapituloActividades& capitulo) {
    // Loose activities keep every chapter unlinked.
    if (tareas_.GetNum() == 0) resultado = capitulo.EnlazarSubcapitulos();
    return true;
  });
  return resultado;
}

PtDate Plan::CalcularFechaFinal() {
  if (Calendario* calendario = ObtenerCalendario())
    return calendario->FechaTrasDias(fecha_, duracion_, false);
  // Without a calendar, the result counts the reference date as day one. For example, a duration
  // of 10.7 keeps 10 whole days and ends 9 days after the reference date.
  return PtDate::FromDayNumber(fecha_.DayNumber() + ParteEntera<int64_t>(duracion_) - 1);
}

int Plan::ObtenerFechasNoLaborables(PtDateCSet& fechas) {
  Calendario* calendario = ObtenerCalendario();
  // Without a calendar the set is left as it was and its existing count is returned; the entries
  // are always appended, never cleared.
  if (!calendario) return fechas.GetNum();
  const int desde = fecha_.GetYear();
  const int hasta = CalcularFechaFinal().GetYear();
  PtDateCSet& festivos = calendario->FestivosAnuales();
  for (int i = 0; i < festivos.GetNum(); ++i) {
    PtDate festivo;
    Comprobar(festivos.Get(festivo, i));
    // Each annual holiday is repeated once for every year in the range: 2 holidays over years Y to
    // Y+1 give 4 entries.
    for (int anio = desde; anio <= hasta; ++anio) {
      festivo.SetYear(anio);
      Comprobar(fechas.Append(festivo));
    }
  }
  PtDateCSet& sueltas = calendario->FechasNoLaborables();
  for (int i = 0; i < sueltas.GetNum(); ++i) {
    PtDate fecha;
    Comprobar(sueltas.Get(fecha, i));
    Comprobar(fechas.Append(fecha));
  }
  // The sort covers everything now in the set, including entries it held before the call, and
  // keeps equal dates in their order.
  if (fechas.GetNum() >= 2) std::ranges::stable_sort(fechas.Items());
  return fechas.GetNum();
}

namespace {

// Appends the objects of T's extent for which `coincide` holds, in the extent's order.
template <class T, class Coincide>
void AnadirCoincidentes(Turno& comprueba, PtObjectSet& resultado, Coincide coincide) {
  PtAllSetOf<T> extension(comprueba.GetBase());
  for (int i = 0; i < extension.GetNum(); ++i) {
    Retenido<T> objeto;
    const int estado = extension.Get(objeto.Recibir(), i);
    // Objects that are gone from the extent are skipped; any other failed read raises through the
    // plan.
    if (estado == pt::kNoSuchObject) continue;
    comprueba.Comprobar(estado);
    if (objeto && coincide(*objeto)) comprueba.Comprobar(resultado.Append(objeto.get()));
  }
}

}  // namespace

void Plan::Buscar(const PtString& texto, PtObjectSet& resultado) {
  if (!GetBase()) return;
  // The text is wrapped in wildcards so that it may match anywhere in the value; "muro" would
  // match a summary that holds it in the middle.
  const std::u16string patron = (PtString("*") + texto + PtString("*")).Wide16();
  const auto encaja = [&](const PtString& valor) { return pt::MatchPattern(valor.Wide16(), patron); };
  AnadirCoincidentes<Tarea>(*this, resultado,
                            [&](Tarea& t) { return encaja(t.ObtenerTexto()) || encaja(t.ObtenerResumen()); });
  AnadirCoincidentes<CapituloActividades>(*this, resultado, [&](CapituloActividades& c) {
    return encaja(c.ObtenerTexto()) || encaja(c.ObtenerTitulo());
  });
  AnadirCoincidentes<Plan>(*this, resultado,
                           [&](Plan& p) { return encaja(p.ObtenerTexto()) || encaja(p.ObtenerTitulo()); });
}
