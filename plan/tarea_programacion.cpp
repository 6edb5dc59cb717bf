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

// The activity's plan, its schedule brought up to date first (with the backward pass when
// `conPasadaTardia`); held, null without a plan. A schedule that raises (a cycle) gives the plan up
// first.
Plan* PlanAlDia(Tarea& tarea, bool conPasadaTardia = false) {
  Plan* p = nullptr;
  tarea.ObtenerPlan(p);
  Retenido<Plan> plan(p);
  if (plan && conPasadaTardia) {
    plan->CalcularDuracionConPasadaTardia();
  } else if (plan) {
    plan->CalcularDuracion();
  }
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
  // The successors' late values are the backward pass's: brought up to date first.
  const Retenido<Plan> plan(PlanAlDia(*this, true));
  float limite = plan ? plan->DuracionPrevistaAlDia() : 0.0F;
  // Every successor bounds it, with the backward pass's formulas for every link kind: the walk
  // that stopped at the first successor linked finish to start missed a tighter bound behind it.
  if (GetBase()) limite = FinSegunSucesoras(*this, limite, [](Tarea&) {});
  // In a plan, as the backward pass: never before its early finish.
  if (plan) limite = std::max(limite, ObtenerFinTemprano());
  AsignarFinTardio(limite);
  AsignarInicioTardio(limite - ObtenerDuracionTotal());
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
