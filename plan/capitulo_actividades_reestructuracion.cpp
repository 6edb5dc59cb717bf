// CapituloActividades: merging the activities that take no time into a later one of their kind,
// and turning a chapter without sub-chapters into one activity.
#include <algorithm>
#include <cmath>

#include "core/redondeo.h"
#include "persistence/nuevo_en_base.h"
#include "persistence/retenido.h"
#include "plan/capitulo_actividades.h"
#include "plan/plan.h"
#include "plan/predecesora.h"
#include "plan/tarea.h"

namespace {

// The duration mark of an activity merged into another, deleted afterwards.
constexpr float kFusionada = -1.0F;

// Merges `r` into `q`; false, nothing changed, when r's references have no place in q: pairs of a
// unit and its measurement in a q with budget items, or budget items in a q without them (they
// would turn q to mode by items, where its own pairs and kept amount no longer count).
bool Fusionar(Tarea& r, Tarea& q) {
  if (r.NumeroMedicionesSinPartidas() > 0 && q.ModoPorPartidas()) return false;
  if (r.ModoPorPartidas() && !q.ModoPorPartidas()) return false;
  if (r.ObtenerResumen() != q.ObtenerResumen())
    q.AsignarResumen(r.ObtenerResumen() + " " + q.ObtenerResumen());
  const double primera = q.RecibirMediciones(r);
  q.RecibirPartidas(r);
  // The merged activity's daily output (its first string member; 1 for a new activity).
  const double rendimiento = r.ObtenerCadena1Numero();
  if (rendimiento > 0.0 && std::isfinite(rendimiento)) {
    const double dias = RedondearDecimales(primera / rendimiento, 0);
    if (std::isfinite(dias) && dias > q.ObtenerDuracion()) q.AsignarDuracion(static_cast<float>(dias));
  }
  r.AsignarDuracion(kFusionada);
  q.AsignarPosicionInicial(std::min(q.ObtenerPosicionInicial(), r.ObtenerPosicionInicial()));
  q.AsignarPosicionFinal(std::max(q.ObtenerPosicionFinal(), r.ObtenerPosicionFinal()));
  r.Comprobar(r.Store(0));
  q.Comprobar(q.Store(3));
  return true;
}

}  // namespace

void CapituloActividades::FusionarTareas() {
  const int n = tareas_.GetNum();
  for (int i = 0; i < n; ++i) {
    const Retenido<Tarea> r(TareaEn(i));
    if (!r || r->ObtenerDuracionTotal() != 0.0F) continue;
    for (int j = i + 1; j < n; ++j) {
      const Retenido<Tarea> q(TareaEn(j));
      if (!q || !r->MismasClaves(*q)) continue;
      Fusionar(*r, *q);
      break;
    }
    if (r->ObtenerDuracionTotal() == 0.0F) {
      r->AsignarDuracion(1.0F);
      Comprobar(r->Store(2));
    }
  }
  for (int i = n - 1; i >= 0; --i) {
    const Retenido<Tarea> r(TareaEn(i));
    if (!r || r->ObtenerDuracionTotal() != kFusionada) continue;
    if (r->NumeroSucesoras() > 0) {
      Retenido<Tarea> sucesora;
      if (r->ObtenerSucesoras().Get(sucesora.Recibir(), 0) >= 0 && sucesora) {
        // Every link of the successor to it (each pass takes one out: at most that many passes).
        for (int k = sucesora->NumeroPredecesoras(); k > 0; --k) {
          const Retenido<Predecesora> enlace(sucesora->EnlaceConPredecesora(r.get()));
          if (!enlace) break;
          sucesora->QuitarPredecesora(enlace.get());
          Comprobar(sucesora->Store(0));
        }
      }
    }
    QuitarTarea(r.get());
    Comprobar(r->Delete(1));
  }
  if (GetBase()) Comprobar(Store(0));
}

Tarea* CapituloActividades::ConvertirEnTarea() {
  if (subcapitulos_.GetNum() > 0 || !GetBase()) return nullptr;
  Retenido<Tarea> nueva(NuevoEnBaseComprobado<Tarea>(*this, GetBase()));
  nueva->AsignarCodigo(ObtenerCodigo());
  nueva->AsignarResumen(ObtenerTitulo());
  nueva->AsignarTexto(ObtenerTexto());
  nueva->AsignarNivel(ObtenerNivel());
  Comprobar(nueva->Store(3));
  TareaOnDemandLSet antiguas(tareas_);
  const Retenido<CapituloActividades> padre(BuscarPadre());
  if (padre) {
    padre->InsertarTarea(nueva.get(), 0);
    Comprobar(padre->Store(0));
    nueva->AbsorberTareas(antiguas);
    padre->QuitarSubcapitulo(this);
    Comprobar(padre->Store(0));
  } else {
    Plan* p = nullptr;
    ObtenerPlan(p);
    const Retenido<Plan> plan(p);
    if (plan) {
      plan->AnadirTarea(nueva.get());
      Comprobar(plan->Store(0));
    }
    nueva->AbsorberTareas(antiguas);
  }
  Comprobar(Delete(1));
  Comprobar(nueva->Store(3));
  return nueva.Liberar();
}
