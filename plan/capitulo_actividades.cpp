// CapituloActividades: declaration, the schedule's answers from the activities below, the owning
// plan and the parent chapter.
#include "plan/capitulo_actividades.h"

#include "bank/registro_clases_modelos.h"
#include "persistence/retenido.h"
#include "plan/listas_plan.h"
#include "plan/plan.h"
#include "plan/tarea.h"

KALVIO_CLASE(CapituloActividades, Intervalo);

void CapituloActividades::Activate() {
  Intervalo::Activate();
  profundidad_ = -1;
}

void CapituloActividades::ObtenerTareas(TareaOnDemandLSet& tareas) {
  RecorrerLista(*this, tareas_, [&](Tarea& tarea) {
    Comprobar(tareas.Append(&tarea));
    return true;
  });
  RecorrerLista(*this, subcapitulos_, [&](CapituloActividades& subcapitulo) {
    subcapitulo.ObtenerTareas(tareas);
    return true;
  });
}

Tarea* CapituloActividades::PrimeraTareaPor(int miembro, int orden) {
  if (!GetBase()) return nullptr;
  TareaOnDemandLSet tareas(GetBase());
  ObtenerTareas(tareas);
  if (tareas.GetNum() == 0) return nullptr;
  TareaQuery consulta(GetBase());
  consulta.Ordenar(miembro, orden);
  const int estado = tareas.Query(&consulta, &tareas);
  if (estado == pt::kNothingFound) return nullptr;
  Comprobar(estado);
  Tarea* tarea = nullptr;
  return tareas.GetNum() > 0 && tareas.Get(tarea, 0) >= 0 ? tarea : nullptr;
}

float CapituloActividades::ObtenerInicio() {
  const Retenido<Tarea> tarea(PrimeraTareaPor(Tarea::kInicioTemprano, 0));
  return tarea ? tarea->ObtenerInicioTemprano() : 0.0F;
}

float CapituloActividades::ObtenerFin() {
  const Retenido<Tarea> tarea(PrimeraTareaPor(Tarea::kFinTemprano, 1));
  return tarea ? tarea->ObtenerFinTemprano() : 0.0F;
}

float CapituloActividades::ObtenerInicioReal() {
  const Retenido<Tarea> tarea(PrimeraTareaPor(Tarea::kInicioReal, 0));
  return tarea ? tarea->ObtenerInicioReal() : 0.0F;
}

float CapituloActividades::ObtenerFinReal() {
  const Retenido<Tarea> tarea(PrimeraTareaPor(Tarea::kFinReal, 1));
  return tarea ? tarea->ObtenerFinReal() : 0.0F;
}

PtDate CapituloActividades::ObtenerFechaInicio() {
  const Retenido<Tarea> tarea(PrimeraTareaPor(Tarea::kFechaInicioReal, 0));
  return tarea ? tarea->ObtenerFechaInicio() : PtDate();
}

PtDate CapituloActividades::ObtenerFechaFin() {
  const Retenido<Tarea> tarea(PrimeraTareaPor(Tarea::kFechaFinReal, 1));
  return tarea ? tarea->ObtenerFechaFin() : PtDate();
}

void CapituloActividades::ObtenerPlan(Plan*& plan) {
  plan = nullptr;
  if (!GetBase() || !IsStored()) return;
  PlanQuery consulta(GetBase());
  consulta.CondicionCapitulo(this);
  plan = PrimeroQue<Plan>(*this, consulta);
  if (plan) return;
  const Retenido<CapituloActividades> padre(BuscarPadre());
  if (padre) padre->ObtenerPlan(plan);
}

CapituloActividades* CapituloActividades::BuscarPadre() {
  if (!GetBase() || !IsStored()) return nullptr;
  CapituloActividadesQuery consulta(GetBase());
  consulta.CondicionSubcapitulo(this);
  return PrimeroQue<CapituloActividades>(*this, consulta);
}

int CapituloActividades::QuitarTarea(Tarea* tarea) {
  const int estado = tareas_.Find(tarea);
  if (estado != 0) return estado;
  Comprobar(tareas_.Delete());
  tarea->AsignarNivel(0);
  return estado;
}
