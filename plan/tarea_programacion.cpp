// Tarea: its place in the plan's schedule: the early start and finish brought up to date, the late
// finish from its successors and the slack.
#include <algorithm>

#include "persistence/retenido.h"
#include "plan/listas_plan.h"
#include "plan/plan.h"
#include "plan/predecesora.h"
#include "plan/tarea.h"

namespace {

// The activity's plan, its schedule brought up to date first; held, null without a plan.
Plan* PlanAlDia(Tarea& tarea) {
  Plan* plan = nullptr;
  tarea.ObtenerPlan(plan);
  if (plan) plan->CalcularDuracion();
  return plan;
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
    RecorrerLista(*this, sucesoras, [&](Tarea& s) {
      const Retenido<Predecesora> enlace(s.EnlaceConPredecesora(this));
      const int tipo = enlace ? enlace->ObtenerTipo() : kFinComienzo;
      const float desfase = enlace ? enlace->ObtenerDesfase() : 0.0F;
      switch (tipo) {
        case kFinComienzo:
          limite = std::min(limite, s.ObtenerInicioTardio() - desfase);
          return false;
        case kComienzoComienzo:
          limite = std::min(limite, s.ObtenerInicioTardio() - desfase + s.ObtenerDuracionTotal());
          break;
        case kFinFin:
          limite = std::min(limite, s.ObtenerFinTardio() - desfase);
          break;
        default:
          break;
      }
      return true;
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
