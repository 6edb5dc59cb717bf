// Walking the activities of a schedule's pass: each one of a list held for its visit, and the links
// of a successor that name an activity.
#pragma once

#include "persistence/retenido.h"
#include "plan/listas_plan.h"
#include "plan/predecesora.h"
#include "plan/tarea.h"

// Calls `visitar(Tarea&)` with each activity of the list that can be read, held for the call.
template <class Visitar>
void ParaCadaTarea(Turno& comprueba, TareaOnDemandLSet& tareas, Visitar&& visitar) {
  for (int i = 0; i < tareas.GetNum(); ++i) {
    Retenido<Tarea> tarea;
    const int estado = tareas.Get(tarea.Recibir(), i);
    if (estado == pt::kNoSuchObject || estado == pt::kEmptyReference) continue;
    comprueba.Comprobar(estado);
    if (tarea) visitar(*tarea);
  }
}

// The links of `sucesora`'s list whose predecessor is `tarea`, each held for the call.
template <class Visitar>
void EnlacesDesde(Tarea& sucesora, Tarea& tarea, Visitar&& visitar) {
  RecorrerLista(sucesora, sucesora.ObtenerPredecesoras(), [&](Predecesora& enlace) {
    if (enlace.EsPredecesora(&tarea)) visitar(enlace);
    return true;
  });
}
