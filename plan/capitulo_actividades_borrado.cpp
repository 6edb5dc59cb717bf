// CapituloActividades: the delete that takes the whole tree below the chapter with it.
#include "persistence/retenido.h"
#include "plan/capitulo_actividades.h"
#include "plan/plan.h"
#include "plan/tarea.h"

int CapituloActividades::Delete(int profundidad, int bloqueo, int vigilancia) {
  PtBase* base = GetBase();
  if (!base) return 0;
  // The walks below and above the chapter meet every sub-chapter list that holds an ancestor
  // before anything changes.
  {
    CapituloActividadesOnDemandLSet todos(base);
    ObtenerSubcapitulosRecursivo(todos);
    Plan* p = nullptr;
    ObtenerPlan(p);
    const Retenido<Plan> plan(p);
  }
  CambioEnPlan();
  PtTransaction transaccion(base);
  // 1. The activities, always from the head of the list (each delete takes its entry out).
  for (int n = tareas_.GetNum(); n > 0 && tareas_.GetNum() > 0; --n) {
    Retenido<Tarea> tarea;
    const int estado = tareas_.Get(tarea.Recibir(), 0);
    if (estado != pt::kNoSuchObject && estado != pt::kEmptyReference) Comprobar(estado);
    if (tarea) tarea->Delete(1);
    // An entry the activity's delete did not reach (or whose object is gone) goes here.
    if (tareas_.GetNum() > 0 && (!tarea || tareas_.Find(tarea.get()) == 0)) {
      Comprobar(tareas_.Seek(0));
      Comprobar(tareas_.Delete());
    }
  }
  // 2. The sub-chapters the same way, each with its own tree.
  for (int n = subcapitulos_.GetNum(); n > 0 && subcapitulos_.GetNum() > 0; --n) {
    Retenido<CapituloActividades> subcapitulo;
    const int estado = subcapitulos_.Get(subcapitulo.Recibir(), 0);
    if (estado != pt::kNoSuchObject && estado != pt::kEmptyReference) Comprobar(estado);
    if (subcapitulo) subcapitulo->Delete(1);
    if (subcapitulos_.GetNum() > 0 && (!subcapitulo || subcapitulos_.Find(subcapitulo.get()) == 0)) {
      Comprobar(subcapitulos_.Seek(0));
      Comprobar(subcapitulos_.Delete());
    }
  }
  // 3. Its parent's list lets it go.
  if (const Retenido<CapituloActividades> padre(BuscarPadre()); padre) {
    if (padre->subcapitulos_.Find(this) == 0) {
      Comprobar(padre->subcapitulos_.Delete());
      AsignarNivel(0);
    }
    Comprobar(padre->Store(0));
  }
  // 4. So does its plan's.
  Plan* p = nullptr;
  ObtenerPlan(p);
  if (const Retenido<Plan> plan(p); plan) {
    plan->QuitarCapitulo(this);
    Comprobar(plan->Store(3));
  }
  // 5. The chapter itself, with its symbol.
  const int estado = Intervalo::Delete(profundidad, bloqueo, vigilancia);
  Comprobar(transaccion.Commit());
  return estado;
}
