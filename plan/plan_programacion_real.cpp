// Plan: the actual schedule, through the plan's calendar: the actual forward and backward passes
// and the actual duration. Each store writes the one object whose values the pass set (depth 0): a
// deeper store writes every object in memory it reaches, all the activities a caller holds.
#include <algorithm>

#include "persistence/retenido.h"
#include "plan/cambios_plan.h"
#include "plan/pasadas_plan.h"
#include "plan/plan.h"

void Plan::CalcularFechasReales(TareaOnDemandLSet& tareas) {
  const ProgramacionEnCurso enCurso;
  const float base = PosicionDeFecha(ObtenerFechaIntervalo(), true);
  ParaCadaTarea(*this, tareas, [&](Tarea& tarea) {
    const float duracion = tarea.ObtenerDuracionTotalReal();
    float inicio = base;
    if (!tarea.ObtenerFechaInicio().IsEmpty()) {
      inicio = PosicionDeFecha(tarea.ObtenerFechaInicio(), true);
    } else {
      RecorrerLista(tarea, tarea.ObtenerPredecesoras(), [&](Predecesora& enlace) {
        const Retenido<Tarea> p(enlace.ObtenerPredecesora());
        if (!p) return true;
        inicio = InicioSegunEnlace(
            inicio, enlace.ObtenerTipo(), enlace.ObtenerDesfase(), duracion,
            [&] { return p->ObtenerInicioReal(); }, [&] { return p->ObtenerFinReal(); });
        return true;
      });
    }
    tarea.AsignarInicioReal(inicio);
    tarea.AsignarFinReal(inicio + duracion);
    Comprobar(tarea.Store(0));
  });
}

void Plan::CalcularFechasTardiasReales(TareaOnDemandLSet& tareas) {
  const ProgramacionEnCurso enCurso;
  ParaCadaTarea(*this, tareas, [&](Tarea& tarea) {
    const float duracion = tarea.ObtenerDuracionTotalReal();
    float fin = duracionReal_;
    if (!tarea.ObtenerFechaFin().IsEmpty()) {
      fin = PosicionDeFecha(tarea.ObtenerFechaFin(), true);
    } else {
      // Only the links their owners list: a detached link's record does not count.
      RecorrerLista(tarea, tarea.ObtenerSucesoras(), [&](Tarea& s) {
        EnlacesDesde(s, tarea, [&](Predecesora& enlace) {
          fin = FinSegunEnlace(
              fin, enlace.ObtenerTipo(), enlace.ObtenerDesfase(), duracion,
              [&] { return s.ObtenerInicioTardioReal(); }, [&] { return s.ObtenerFinTardioReal(); });
        });
        return true;
      });
    }
    tarea.AsignarFinTardioReal(fin);
    tarea.AsignarHolguraReal(fin - tarea.ObtenerFinReal());
    tarea.AsignarInicioTardioReal(fin - duracion);
    Comprobar(tarea.Store(0));
  });
}

float Plan::CalcularDuracionReal() {
  if (!GetBase()) return duracionReal_;
  const ProgramacionEnCurso enCurso;
  // The passes follow the order numbers: numbered again when they no longer follow the links.
  OrdenarTareas();
  float duracion = 0.0F;
  {
    TareaOnDemandLSet tareas(GetBase());
    TareasOrdenadas(tareas, 0);
    CalcularFechasReales(tareas);
    ParaCadaTarea(*this, tareas, [&](Tarea& tarea) {
      duracion = std::max(duracion, tarea.ObtenerDuracionTotalReal() + tarea.ObtenerInicioReal());
    });
  }
  // The backward pass is bounded by the duration just computed.
  duracionReal_ = duracion;
  TareaOnDemandLSet tareas(GetBase());
  TareasOrdenadas(tareas, 1);
  CalcularFechasTardiasReales(tareas);
  Comprobar(Store(0));
  return duracion;
}

float Plan::RecalcularDuracionReal() {
  if (!GetBase()) return duracionReal_;
  const ProgramacionEnCurso enCurso;
  OrdenarTareas();
  TareaOnDemandLSet tareas(GetBase());
  TareasOrdenadas(tareas, 0);
  CalcularFechasReales(tareas);
  float duracion = 0.0F;
  ParaCadaTarea(*this, tareas, [&](Tarea& tarea) {
    duracion = std::max(duracion, tarea.ObtenerDuracionTotalReal() + tarea.ObtenerInicioReal());
  });
  duracionReal_ = duracion;
  Comprobar(Store(0));
  return duracion;
}
