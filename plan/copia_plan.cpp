// Copying a plan and its chapter trees into another database. One copy of activities serves the
// whole plan: an activity copied first as the predecessor of another is the one its own list
// receives, and no activity is copied twice.
#include <cstdint>
#include <unordered_set>

#include "persistence/nuevo_en_base.h"
#include "persistence/retenido.h"
#include "plan/camino_capitulos.h"
#include "plan/capitulo_actividades.h"
#include "plan/copia_tareas.h"
#include "plan/listas_plan.h"
#include "plan/plan.h"

class CopiaPlan {
 public:
  explicit CopiaPlan(PtBase* base) : base_(base), tareas_(base) {}

  // The chapter tree of `origen` into `destino`, in a transaction of its own (aborted, copying
  // nothing, when the destination database holds another chapter of this code).
  void CopiarCapitulo(CapituloActividades& origen, CapituloActividades& destino) {
    const CaminoCapitulos::Paso paso(CaminoCapitulos::Descendente(), origen);
    PtTransaction transaccion(base_);
    CapituloActividadesQuery consulta(base_);
    consulta.FiltrarCodigo(origen.ObtenerCodigo());
    CapituloActividadesOnDemandLSet iguales(base_);
    ConsultarExtension<CapituloActividades>(destino, consulta, iguales);
    // Only a chapter the destination held before the copy refuses it: the chapters this copy made
    // (two source chapters of one code) do not.
    bool existe = false;
    RecorrerLista(destino, iguales, [&](CapituloActividades& otro) {
      existe = &otro != &destino && otro.ObtenerCodigo() == origen.ObtenerCodigo() &&
               !(otro.IsStored() && capitulosPropios_.contains(otro.GetObjId().Value()));
      return !existe;
    });
    if (existe) return;
    destino.AsignarCodigo(origen.ObtenerCodigo());
    destino.AsignarTitulo(origen.ObtenerTitulo());
    RecorrerLista(origen, origen.tareas_, [&](Tarea& tarea) {
      Tarea* copia = tareas_.Destino(tarea);
      tareas_.CopiarPendientes();
      destino.AnadirTarea(copia);
      return true;
    });
    RecorrerLista(origen, origen.subcapitulos_, [&](CapituloActividades& subcapitulo) {
      Retenido<CapituloActividades> copia(NuevoEnBaseComprobado<CapituloActividades>(destino, base_));
      CopiarCapitulo(subcapitulo, *copia);
      destino.AnadirSubcapitulo(copia.get());
      return true;
    });
    destino.Comprobar(destino.Store(3));
    destino.Comprobar(transaccion.Commit());
    capitulosPropios_.insert(destino.GetObjId().Value());
  }

  // A loose activity of the plan copied (or found) in the destination.
  Tarea* CopiarTarea(Tarea& origen) {
    Tarea* copia = tareas_.Destino(origen);
    tareas_.CopiarPendientes();
    return copia;
  }

 private:
  PtBase* base_;
  CopiaTareas tareas_;
  std::unordered_set<uint64_t> capitulosPropios_;  // stored identities of the chapters copied
};

void CapituloActividades::CopiarABase(CapituloActividades* destino) {
  if (!destino || !destino->GetBase()) return;
  CopiaPlan copia(destino->GetBase());
  copia.CopiarCapitulo(*this, *destino);
}

void Plan::CopiarABase(Plan* destino) {
  if (!destino || !destino->GetBase()) return;
  PtBase* base = destino->GetBase();
  PtTransaction transaccion(base);
  // Only another plan of the same code refuses the copy: the destination plan itself does not.
  PlanOnDemandLSet planes(base);
  PlanQuery consulta(base);
  ConsultarExtension<Plan>(*destino, consulta, planes);
  bool existe = false;
  RecorrerLista(*destino, planes, [&](Plan& otro) {
    existe = &otro != destino && otro.ObtenerCodigo() == ObtenerCodigo();
    return !existe;
  });
  if (existe) return;
  destino->AsignarCodigo(ObtenerCodigo());
  destino->AsignarTitulo(ObtenerTitulo());
  destino->AsignarTexto(ObtenerTexto());
  destino->AsignarFecha(fecha_);
  CopiaPlan copia(base);
  RecorrerLista(*this, tareas_, [&](Tarea& tarea) {
    Tarea* copiada = copia.CopiarTarea(tarea);
    // An activity the destination already lists as loose is not listed twice.
    if (destino->tareas_.Find(copiada) != 0) destino->AnadirTarea(copiada);
    return true;
  });
  destino->Comprobar(destino->Store(3));
  RecorrerLista(*this, capitulos_, [&](CapituloActividades& capitulo) {
    Retenido<CapituloActividades> nuevo(NuevoEnBaseComprobado<CapituloActividades>(*destino, base));
    copia.CopiarCapitulo(capitulo, *nuevo);
    destino->AnadirCapitulo(nuevo.get());
    return true;
  });
  destino->CalcularDuracion();
  destino->Comprobar(destino->Store(3));
  destino->Comprobar(transaccion.Commit());
}
