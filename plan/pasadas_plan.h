// Walking the activities of a schedule's pass: each one of a list held for its visit, and the links
// of a successor that name an activity.
#pragma once

#include <algorithm>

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

// The start of an activity of `duracion` raised to what a link of kind `tipo` and lag `desfase`
// allows after its predecessor, whose start and finish `inicioPredecesora()` and
// `finPredecesora()` answer (asked only when the kind needs them); a link of another kind leaves
// `inicio` as it is.
template <class Inicio, class Fin>
float InicioSegunEnlace(float inicio, int tipo, float desfase, float duracion, Inicio&& inicioPredecesora,
                        Fin&& finPredecesora) {
  switch (tipo) {
    case Tarea::kFinComienzo:
      return std::max(inicio, finPredecesora() + desfase);
    case Tarea::kComienzoComienzo:
      return std::max(inicio, inicioPredecesora() + desfase);
    case Tarea::kFinFin:
      return std::max(inicio, finPredecesora() + desfase - duracion);
    case Tarea::kComienzoFin:
      return std::max(inicio, inicioPredecesora() + desfase - duracion);
    default:
      return inicio;
  }
}

// The finish of an activity of `duracion` lowered to what a link of kind `tipo` and lag `desfase`
// allows before its successor, whose late start and finish the two callables answer; a link of
// another kind leaves `fin` as it is.
template <class Inicio, class Fin>
float FinSegunEnlace(float fin, int tipo, float desfase, float duracion, Inicio&& inicioSucesora,
                     Fin&& finSucesora) {
  switch (tipo) {
    case Tarea::kFinComienzo:
      return std::min(fin, inicioSucesora() - desfase);
    case Tarea::kComienzoComienzo:
      return std::min(fin, inicioSucesora() - desfase + duracion);
    case Tarea::kFinFin:
      return std::min(fin, finSucesora() - desfase);
    case Tarea::kComienzoFin:
      return std::min(fin, finSucesora() - desfase + duracion);
    default:
      return fin;
  }
}

// The late finish the links of `tarea`'s successors allow it, from `fin` down: every link of each
// successor that names it bounds it (FinSegunEnlace with the successor's late start and finish).
// A successor whose links name it none bounds nothing; `sinEnlace(sucesora)` is called with it.
template <class SinEnlace>
float FinSegunSucesoras(Tarea& tarea, float fin, SinEnlace&& sinEnlace) {
  const float duracion = tarea.ObtenerDuracionTotal();
  RecorrerLista(tarea, tarea.ObtenerSucesoras(), [&](Tarea& s) {
    bool enlazada = false;
    EnlacesDesde(s, tarea, [&](Predecesora& enlace) {
      enlazada = true;
      fin = FinSegunEnlace(
          fin, enlace.ObtenerTipo(), enlace.ObtenerDesfase(), duracion,
          [&] { return s.ObtenerInicioTardio(); }, [&] { return s.ObtenerFinTardio(); });
    });
    if (!enlazada) sinEnlace(s);
    return true;
  });
  return fin;
}
