// Plan: the resources of its activities, per element over a window and gathered by keyword.
#include <algorithm>
#include <vector>

#include "bank/companeros_banco.h"
#include "persistence/retenido.h"
#include "plan/calendario.h"
#include "plan/plan.h"
#include "plan/tarea.h"

// Sums one element's yield over the plan's activities, using each activity's own stored copy of
// its line of that element, scaled to a window of day positions. A date window is first turned
// into working-day positions counted from the plan's member date. Gathering rebuilds the lines of
// the activities that have a keyword, or of all of them, adds those lines into a set and reorders
// the set by amount, largest first.
double Plan::ConsumoElementoEntreDias(Elemento* elemento, float desde, float hasta) {
  double total = 0.0;
  if (!GetBase() || !elemento) return total;
  TareaOnDemandLSet tareas(GetBase());
  ObtenerTareas(tareas);
  for (int i = 0; i < tareas.GetNum(); ++i) {
    Tarea* cargada = nullptr;
    if (tareas.Get(cargada, i) < 0 || !cargada) continue;
    const Retenido<Tarea> tarea(cargada);
    tarea->ObtenerRecursos();
    Consumo* copia = nullptr;
    tarea->CopiarRecursoDeElemento(copia, elemento);
    if (!copia) continue;
    tarea->AjustarRecursoEntreDias(copia, desde, hasta);
    total += copia->Rendimiento();
    // The stored copy serves this loop alone: it is deleted and released once its scaled yield is
    // counted.
    Comprobar(copia->Delete(1));
    copia->Forget();
  }
  return total;
}

double Plan::ConsumoElementoEntreFechas(Elemento* elemento, const PtDate& desde, const PtDate& hasta) {
  const PtDate origen = ObtenerFechaMiembro();
  Calendario todosLaborables;
  Calendario* calendario = ObtenerCalendario();
  // Without a plan calendar, a default local one counts the days, and both ends are counted from
  // the same origin.
  if (!calendario) calendario = &todosLaborables;
  return ConsumoElementoEntreDias(elemento, calendario->DiasLaborablesEntre(origen, desde, true),
                                  calendario->DiasLaborablesEntre(origen, hasta, true));
}

void Plan::ReunirRecursos(PtObjectSet* recursos, const PtString& clave) {
  if (!GetBase()) return;
  TareaOnDemandLSet tareas(GetBase());
  ObtenerTareas(tareas);
  for (int i = 0; i < tareas.GetNum(); ++i) {
    Tarea* cargada = nullptr;
    if (tareas.Get(cargada, i) < 0 || !cargada) continue;
    const Retenido<Tarea> tarea(cargada);
    // An empty keyword takes every activity.
    if (!clave.IsEmpty() && !tarea->TieneClave(clave)) continue;
    tarea->ConstruirRecursos();
    if (recursos) tarea->AcumularRecursos(*recursos);
  }
  if (!recursos) return;
  // Sorted by the line's amount, largest first (equal amounts keep their order).
  std::vector<std::pair<double, PtObject*>> lineas;
  for (int i = 0; i < recursos->GetNum(); ++i) {
    PtObject* objeto = nullptr;
    if (recursos->Get(objeto, i) < 0 || !objeto) continue;
    auto* linea = dynamic_cast<Consumo*>(objeto);
    // Entries that are not lines sort as 0: amounts 50, a non-line and 30 come back as 50, 30,
    // then the non-line.
    lineas.emplace_back(linea ? linea->Importe().Valor() : 0.0, objeto);
  }
  std::stable_sort(lineas.begin(), lineas.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  // Entries that could not be read were skipped above, so refilling the set drops them.
  Comprobar(recursos->Clear());
  for (auto& [importe, objeto] : lineas) {
    Comprobar(recursos->Append(objeto));
    objeto->Forget();
  }
}
