// The amounts a chapter of activities and a plan answer of their own (the others add up their
// activities, plan/intervalo_importes.cpp).
#include <algorithm>

#include "persistence/retenido.h"
#include "plan/calendario.h"
#include "plan/capitulo_actividades.h"
#include "plan/plan.h"

namespace {

Dinero& CeroDosDecimales(Dinero& importe) {
  importe.PonerDecimales(2);
  importe = Dinero(0, 2);
  return importe;
}

}  // namespace

Dinero& CapituloActividades::ImporteManual2(Dinero& importe) { return CeroDosDecimales(importe); }

Dinero& CapituloActividades::ImportePlan(Dinero& importe) {
  Plan* p = nullptr;
  ObtenerPlan(p);
  const Retenido<Plan> plan(p);
  if (!plan) return CeroDosDecimales(importe);
  plan->Importe1(importe);
  Comprobar(plan->Store(3));
  return importe;
}

Dinero& CapituloActividades::ImporteResumenObra(Dinero& importe) { return CeroDosDecimales(importe); }

Dinero& Plan::ImporteManual2(Dinero& importe) { return CeroDosDecimales(importe); }

namespace {

// The date's day position from the plan's interval date: working days by the calendar, calendar
// days without one.
float Posicion(Plan& plan, const PtDate& fecha) {
  const PtDate origen = plan.ObtenerFechaMiembro();
  if (Calendario* calendario = plan.ObtenerCalendario())
    return calendario->DiasLaborablesEntre(origen, fecha, true);
  return static_cast<float>(fecha - origen);
}

}  // namespace

Dinero& Plan::Importe2EntreFechas(Dinero& importe, const PtDate& desde, const PtDate& hasta) {
  const float a = Posicion(*this, desde);
  const float b = std::min(Posicion(*this, hasta), duracion_);
  return Importe2EntreDias(importe, a, b);
}

Dinero& Plan::Importe3EntreFechas(Dinero& importe, const PtDate& desde, const PtDate& hasta) {
  return Importe3EntreDias(importe, Posicion(*this, desde), Posicion(*this, hasta));
}
