// Tarea: its place in the plan's schedule: the early start and finish brought up to date, the late
// finish from its successors and the slack.
#include <algorithm>

#include "persistence/retenido.h"
#include "plan/listas_plan.h"
#include "plan/pasadas_plan.h"
#include "plan/plan.h"
#include "plan/predecesora.h"
#include "plan/tarea.h"

namespace {

// The activity's plan, its schedule brought up to date first; held, null without a plan. A
// schedule that raises (a cycle) gives the plan up first.
Plan* PlanAlDia(Tarea& tarea) {
  Plan* p = nullptr;
  tarea.ObtenerPlan(p);
  Retenido<Plan> plan(p);
  if (plan) plan->CalcularDuracion();
  return plan.Liberar();
}

}  // namespace

float Tarea::ObtenerInicio() {
  const Retenido<Plan> plan(PlanAlDia(*this));
  return ObtenerInicioTemprano();
}

float Tarea::ObtenerFin() {
  const Retenido<Plan> plan(PlanAlDia(*this));
  return ObtenerFinTemprano();
}

float Tarea::CalcularFinTardio() {
  float limite = 0.0F;
  if (const Retenido<Plan> plan(PlanAlDia(*this)); plan) limite = plan->DuracionPrevistaAlDia();
  if (sucesoras_.GetNum() > 0 && GetBase()) {
    // The successors by late start, smallest first (a copy: the activity's own list keeps its order).
    TareaOnDemandLSet sucesoras(GetBase());
    RecorrerLista(*this, sucesoras_, [&](Tarea& s) {
      Comprobar(sucesoras.Append(&s));
      return true;
    });
    if (sucesoras.GetNum() > 1) {
      TareaQuery consulta(GetBase());
      consulta.OrdenarPorInicioTardio(0);
      const int estado = sucesoras.Query(&consulta, &sucesoras);
      if (estado != pt::kNothingFound) Comprobar(estado);
    }
    const float duracion = ObtenerDuracionTotal();
    RecorrerLista(*this, sucesoras, [&](Tarea& s) {
      // Every link of the successor that names this activity bounds it, with the formulas of the
      // plan's backward pass; a successor without one counts as finish to start without lag. The
      // walk stops after the first successor linked finish to start.
      bool enlazada = false;
      bool finComienzo = false;
      EnlacesDesde(s, *this, [&](Predecesora& enlace) {
        enlazada = true;
        finComienzo = finComienzo || enlace.ObtenerTipo() == kFinComienzo;
        limite = FinSegunEnlace(
            limite, enlace.ObtenerTipo(), enlace.ObtenerDesfase(), duracion,
            [&] { return s.ObtenerInicioTardio(); }, [&] { return s.ObtenerFinTardio(); });
      });
      if (!enlazada) {
        limite = std::min(limite, s.ObtenerInicioTardio());
        finComienzo = true;
      }
      return !finComienzo;
    });
  }
  AsignarFinTardio(limite);
  return limite;
}

void Tarea::CalcularHolguraYFinTardio() {
  Plan* p = nullptr;
  ObtenerPlan(p);
  const Retenido<Plan> plan(p);
  if (!plan || plan->ObtenerPasadaTardia() == 0) return;
  CalcularFinTardio();
  AsignarHolgura(ObtenerInicioTardio() - ObtenerInicioTemprano());
}
