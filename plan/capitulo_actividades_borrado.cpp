// CapituloActividades: the delete that takes the whole tree below the chapter with it, walked with
// a stack of its own and each list stored once, so that a deep or wide tree deletes in linear time.
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "bank/identidad_objeto.h"
#include "persistence/retenido.h"
#include "plan/capitulo_actividades.h"
#include "plan/listas_plan.h"
#include "plan/plan.h"
#include "plan/tarea.h"

namespace {

// Empties the chapter's activity list and stores the chapter once, then deletes each activity
// (depth 1: out of every other chapter and plan list). An activity's delete would otherwise find
// the chapter still listing it and store the chapter with the rest of its list, once per activity.
// The activities are loaded one at a time: the link stores of a delete write what they reach.
void BorrarTareas(CapituloActividades& capitulo) {
  TareaOnDemandLSet& lista = *capitulo.ObtenerListaTareas();
  if (lista.GetNum() == 0) return;
  TareaOnDemandLSet porBorrar(capitulo.GetBase());
  std::unordered_set<uint64_t> vistas;
  RecorrerLista(capitulo, lista, [&](Tarea& tarea) {
    if (vistas.insert(IdentidadObjeto(&tarea)).second) capitulo.Comprobar(porBorrar.Append(&tarea));
    return true;
  });
  capitulo.Comprobar(lista.Clear());
  capitulo.Comprobar(capitulo.Store(0));
  RecorrerLista(capitulo, porBorrar, [](Tarea& tarea) {
    tarea.Delete(1);
    return true;
  });
}

// The lists other than the deleted tree's that hold the chapter let it go: a chapter's sub-chapter
// list (outside the tree) and a plan's chapter list, each stored.
void SoltarDeOtrasListas(CapituloActividades& capitulo, const std::unordered_set<uint64_t>& arbol) {
  capitulo.RecorrerContenedores(
      [&](CapituloActividades& padre) {
        if (arbol.contains(IdentidadObjeto(&padre))) return true;
        int quitado = 0;
        do {
          quitado = padre.QuitarSubcapitulo(&capitulo);
        } while (quitado == 0);
        capitulo.Comprobar(padre.Store(0));
        return true;
      },
      [&](Plan& plan) {
        plan.QuitarCapitulo(&capitulo);
        capitulo.Comprobar(plan.Store(3));
        return true;
      });
}

}  // namespace

int CapituloActividades::Delete(int profundidad, int bloqueo, int vigilancia) {
  PtBase* base = GetBase();
  if (!base) return 0;
  // The walks below and above the chapter meet every sub-chapter list that holds an ancestor
  // before anything changes. The tree is listed once, each chapter before its sub-chapters.
  std::vector<Retenido<CapituloActividades>> arbol;
  std::unordered_set<uint64_t> identidades;
  RecorrerArbol([&](CapituloActividades& capitulo, bool esEste) {
    identidades.insert(IdentidadObjeto(&capitulo));
    if (esEste) return;
    capitulo.Remember();
    arbol.emplace_back(&capitulo);
  });
  {
    Plan* p = nullptr;
    ObtenerPlan(p);
    const Retenido<Plan> plan(p);
  }
  CambioEnPlan();
  PtTransaction transaccion(base);
  // 1. and 2. The sub-chapters from the deepest up (each after everything below it), each with its
  // activities; every list that held one of them is emptied or stored once.
  for (auto it = arbol.rbegin(); it != arbol.rend(); ++it) {
    CapituloActividades& capitulo = **it;
    BorrarTareas(capitulo);
    if (capitulo.subcapitulos_.GetNum() > 0) Comprobar(capitulo.subcapitulos_.Clear());
    SoltarDeOtrasListas(capitulo, identidades);
    capitulo.Comprobar(capitulo.Intervalo::Delete(1, bloqueo, vigilancia));
  }
  BorrarTareas(*this);
  if (subcapitulos_.GetNum() > 0) {
    Comprobar(subcapitulos_.Clear());
    Comprobar(Store(0));
  }
  // 3. and 4. Its parent's list lets it go, and so does its plan's: every list that holds it (an
  // old file may list a chapter under two parents).
  if (IsStored()) SoltarDeOtrasListas(*this, identidades);
  // 5. The chapter itself, with its symbol.
  const int estado = Intervalo::Delete(profundidad, bloqueo, vigilancia);
  Comprobar(transaccion.Commit());
  return estado;
}
