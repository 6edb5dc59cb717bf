// Plan: declaration, construction, the calendar, the dates of the schedule and the loose
// activities.
#include "plan/plan.h"

#include "bank/registro_clases_modelos.h"
#include "persistence/retenido.h"
#include "plan/calendario.h"
#include "plan/capitulo_actividades.h"
#include "plan/listas_plan.h"
#include "plan/tarea.h"

KALVIO_CLASE(Plan, Intervalo);

Plan::Plan() : fecha_(ObtenerFechaMiembro()) {}

Plan::~Plan() { SoltarCalendario(); }

void Plan::SoltarCalendario() {
  if (calendarioEnMemoria_) std::exchange(calendarioEnMemoria_, nullptr)->Forget();
}

void Plan::Activate() {
  Intervalo::Activate();
  recalcular_ = 1;
  pasadaTardia_ = 0;
}

int Plan::Delete(int profundidad, int bloqueo, int vigilancia) {
  if (!GetBase()) return pt::kNothingFound;
  PtTransaction transaccion(GetBase());
  // The plan object alone: not even its symbol goes with it.
  const int estado =
      PtObject::Delete(profundidad, bloqueo, vigilancia);  // NOLINT(bugprone-parent-virtual-call): no cascade
  if (estado != pt::kNoSuchObject) Comprobar(estado);
  Comprobar(transaccion.Commit());
  return estado;
}

Calendario* Plan::ObtenerCalendario() {
  if (calendarioEnMemoria_ && calendario_.Refers(calendarioEnMemoria_)) return calendarioEnMemoria_;
  SoltarCalendario();
  if (calendario_.IsInvalid()) return nullptr;
  Calendario* calendario = nullptr;
  const int estado = calendario_.Get(calendario);
  if (estado == pt::kNoSuchObject) {
    calendario_.Clear();
    if (IsStored()) Comprobar(Store(0));
    return nullptr;
  }
  Comprobar(estado);
  return calendarioEnMemoria_ = calendario;
}

void Plan::AsignarCalendario(Calendario* calendario) {
  SoltarCalendario();
  calendario_.SetReference(calendario);
}

float Plan::PosicionDeFecha(const PtDate& fecha, bool incluirUltimo) {
  if (Calendario* calendario = ObtenerCalendario())
    return calendario->DiasLaborablesEntre(fecha_, fecha, incluirUltimo);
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
  return calendario ? calendario->DiasLaborablesEntre(fecha_, ObtenerFechaIntervalo(), false) : 0.0F;
}

void Plan::ObtenerTareas(TareaOnDemandLSet& tareas) {
  RecorrerLista(*this, tareas_, [&](Tarea& tarea) {
    Comprobar(tareas.Append(&tarea));
    return true;
  });
  RecorrerLista(*this, capitulos_, [&](CapituloActividades& capitulo) {
    capitulo.ObtenerTareas(tareas);
    return true;
  });
}

Tarea* Plan::PrimeraTareaPor(PtQuery& consulta) {
  if (!GetBase()) return nullptr;
  TareaOnDemandLSet tareas(GetBase());
  ObtenerTareas(tareas);
  if (tareas.GetNum() == 0) return nullptr;
  const int estado = tareas.Query(&consulta, &tareas);
  if (estado == pt::kNothingFound) return nullptr;
  Comprobar(estado);
  Tarea* tarea = nullptr;
  return tareas.GetNum() > 0 && tareas.Get(tarea, 0) >= 0 ? tarea : nullptr;
}

PtDate Plan::ObtenerFechaInicio() {
  TareaQuery consulta(GetBase());
  consulta.Filtrar(Tarea::kFechaInicioReal, pt::Value(PtDate()), 6);
  consulta.OrdenarPorFechaInicioReal(0);
  const Retenido<Tarea> primera(PrimeraTareaPor(consulta));
  return primera ? primera->ObtenerFechaInicio() : PtDate();
}

PtDate Plan::ObtenerFechaFin() {
  TareaQuery consulta(GetBase());
  consulta.OrdenarPorFechaFinReal(1);
  const Retenido<Tarea> ultima(PrimeraTareaPor(consulta));
  return ultima ? ultima->ObtenerFechaFin() : FechaDeHoy();
}

void Plan::QuitarTarea(Tarea* tarea) {
  if (!tarea || tareas_.Find(tarea) != 0) return;
  Comprobar(tareas_.Delete());
  tarea->AsignarNivel(0);
}
