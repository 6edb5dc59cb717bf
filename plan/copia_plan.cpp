// Copying a plan and its chapter trees into another database. One copy of activities serves the
// whole plan: an activity copied first as the predecessor of another is the one its own list
// receives, and no activity is copied twice. Every walk keeps its own stack, and what the
// destination held before is looked up once per code, so the copy is linear in the plan.
#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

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

  // The chapter tree of `origen` into `destino`, in one transaction. A source chapter whose code a
  // chapter the destination held before the copy carries (another than its own copy) copies nothing
  // of itself nor of what lies below it; its copy stays empty. The tree is walked with a stack of
  // its own, so its depth is bounded by memory alone; each copy is hung on its parent once its own
  // subtree is copied. A chapter met again on its own path raises error_datos.
  void CopiarCapitulo(CapituloActividades& origen, CapituloActividades& destino) {
    struct Marco {
      Retenido<CapituloActividades> origen;  // empty for the chapter the copy starts from
      Retenido<CapituloActividades> destino;
      CapituloActividades* fuente;
      CapituloActividades* copia;
      std::vector<Retenido<CapituloActividades>> subcapitulos;
      std::size_t siguiente = 0;
      bool rellenado = false;
    };
    PtTransaction transaccion(base_);
    std::set<uint64_t> enCamino;
    std::vector<Marco> pila;
    const auto entrar = [&](Marco marco) {
      if (marco.fuente->IsStored() && !enCamino.insert(marco.fuente->GetObjId().Value()).second)
        CaminoCapitulos::Ciclo(*marco.fuente);
      marco.rellenado = Rellenar(*marco.fuente, *marco.copia);
      if (marco.rellenado) {
        RecorrerLista(*marco.fuente, marco.fuente->subcapitulos_, [&](CapituloActividades& sub) {
          sub.Remember();
          marco.subcapitulos.emplace_back(&sub);
          return true;
        });
      }
      pila.push_back(std::move(marco));
    };
    entrar(
        {Retenido<CapituloActividades>(), Retenido<CapituloActividades>(), &origen, &destino, {}, 0, false});
    while (!pila.empty()) {
      Marco& marco = pila.back();
      if (marco.siguiente < marco.subcapitulos.size()) {
        Retenido<CapituloActividades> sub = std::move(marco.subcapitulos[marco.siguiente++]);
        Retenido<CapituloActividades> copia(NuevoCapitulo(*marco.copia));
        CapituloActividades* fuente = sub.get();
        CapituloActividades* nueva = copia.get();
        entrar({std::move(sub), std::move(copia), fuente, nueva, {}, 0, false});
        continue;
      }
      // The chapter's subtree is copied: it is stored and hung on its parent's copy.
      if (marco.rellenado) marco.copia->Comprobar(marco.copia->Store(3));
      if (marco.fuente->IsStored()) enCamino.erase(marco.fuente->GetObjId().Value());
      Marco hecho = std::move(marco);
      pila.pop_back();
      // Its tree holds only this copy's chapters: the parent's is not in it, and walking it on
      // every level would make a deep tree's copy quadratic.
      if (!pila.empty()) pila.back().copia->Colgar(*hecho.copia, false);
    }
    destino.Comprobar(transaccion.Commit());
  }

  // A new chapter of the destination, stored (held by the caller); the copy never takes it for one
  // the destination held before.
  CapituloActividades* NuevoCapitulo(Turno& duenio) {
    Retenido<CapituloActividades> capitulo(NuevoEnBaseComprobado<CapituloActividades>(duenio, base_));
    capitulo->Comprobar(capitulo->Store(0));
    propios_.insert(capitulo->GetObjId().Value());
    return capitulo.Liberar();
  }

  // A loose activity of the plan copied (or found) in the destination.
  Tarea* CopiarTarea(Tarea& origen) {
    Tarea* copia = tareas_.Destino(origen);
    tareas_.CopiarPendientes();
    return copia;
  }

 private:
  // The data and activities of one chapter into its copy; false (the copy left as it is) when a
  // chapter the destination held before the copy carries the code.
  bool Rellenar(CapituloActividades& origen, CapituloActividades& destino) {
    if (OtroDelCodigo(destino, origen.ObtenerCodigo())) return false;
    if (destino.IsStored()) propios_.insert(destino.GetObjId().Value());
    destino.AsignarCodigo(origen.ObtenerCodigo());
    destino.AsignarTitulo(origen.ObtenerTitulo());
    RecorrerLista(origen, origen.tareas_, [&](Tarea& tarea) {
      Tarea* copia = tareas_.Destino(tarea);
      tareas_.CopiarPendientes();
      destino.AnadirTarea(copia);
      return true;
    });
    return true;
  }

  // Whether the destination held, before the copy, a chapter of the code other than `destino`.
  // The destination's chapters of a code are asked for once per copy; the chapters this copy made
  // are passed over (two source chapters of one code are both copied).
  bool OtroDelCodigo(CapituloActividades& destino, const PtString& codigo) {
    auto [entrada, nueva] = previos_.try_emplace(codigo.Narrow());
    std::vector<uint64_t>& previos = entrada->second;
    if (nueva) {
      CapituloActividadesQuery consulta(base_);
      consulta.FiltrarCodigo(codigo);
      CapituloActividadesOnDemandLSet iguales(base_);
      ConsultarExtension<CapituloActividades>(destino, consulta, iguales);
      RecorrerLista(destino, iguales, [&](CapituloActividades& otro) {
        if (otro.IsStored() && otro.ObtenerCodigo() == codigo && !propios_.contains(otro.GetObjId().Value()))
          previos.push_back(otro.GetObjId().Value());
        return true;
      });
    }
    const uint64_t propio = destino.IsStored() ? destino.GetObjId().Value() : 0;
    return std::any_of(previos.begin(), previos.end(), [&](uint64_t id) { return id != propio; });
  }

  PtBase* base_;
  CopiaTareas tareas_;
  std::unordered_set<uint64_t> propios_;  // stored identities of the chapters this copy made or filled
  std::unordered_map<std::string, std::vector<uint64_t>> previos_;  // by code: the chapters of before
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
  // An activity the destination already lists as loose is not listed twice.
  std::unordered_set<uint64_t> listadas;
  RecorrerLista(*destino, destino->tareas_, [&](Tarea& tarea) {
    if (tarea.IsStored()) listadas.insert(tarea.GetObjId().Value());
    return true;
  });
  RecorrerLista(*this, tareas_, [&](Tarea& tarea) {
    Tarea* copiada = copia.CopiarTarea(tarea);
    if (!copiada->IsStored() || listadas.insert(copiada->GetObjId().Value()).second)
      destino->AnadirTarea(copiada);
    return true;
  });
  destino->Comprobar(destino->Store(3));
  RecorrerLista(*this, capitulos_, [&](CapituloActividades& capitulo) {
    Retenido<CapituloActividades> nuevo(copia.NuevoCapitulo(*destino));
    copia.CopiarCapitulo(capitulo, *nuevo);
    destino->AnadirCapitulo(nuevo.get());
    return true;
  });
  destino->CalcularDuracion();
  destino->Comprobar(destino->Store(3));
  destino->Comprobar(transaccion.Commit());
}
