// Copying a plan and its chapter trees into another database. One copy of activities serves the
// whole plan: every activity is first hung where its source hangs (the loose list, then each
// chapter tree), and only then are the links copied, so an activity met as a predecessor alone is
// one no list of the copy receives. No activity is copied twice, and none hangs in two lists: a
// chapter listed by two parents is copied once, below the first, and an activity listed twice in
// the source is hung where it is met first. Every walk keeps its own stack, and what the
// destination held before is looked up once per code, so the copy is linear in the plan.
#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "bank/identidad_objeto.h"
#include "persistence/nuevo_en_base.h"
#include "persistence/retenido.h"
#include "plan/camino_capitulos.h"
#include "plan/capitulo_actividades.h"
#include "plan/copia_tareas.h"
#include "plan/listas_plan.h"
#include "plan/plan.h"

class CopiaPlan {
 public:
  // Into `base`, whose plan `plan` (null: none) receives the loose activities.
  explicit CopiaPlan(PtBase* base, Plan* plan = nullptr) : base_(base), tareas_(base, plan) {}

  // Whether the source chapter was met before in this copy (listed by two parents): it is copied
  // once, below the first; noted as met otherwise.
  bool Visto(CapituloActividades& fuente) { return !vistos_.insert(IdentidadObjeto(&fuente)).second; }

  // The chapter tree of `origen` into `destino`; the caller holds the transaction and copies the
  // links afterwards (`CopiarEnlaces`). A source chapter whose code a chapter the destination held
  // before the copy carries (another than its own copy) copies nothing of itself nor of what lies
  // below it; its copy stays empty. The tree is walked with a stack of its own, so its depth is
  // bounded by memory alone; each copy is hung on its parent once its own subtree is copied. A
  // chapter met again on its own path raises error_datos; one met again elsewhere is not copied
  // again.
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
    std::set<uint64_t> enCamino;
    std::vector<Marco> pila;
    const auto entrar = [&](Marco marco) {
      if (!enCamino.insert(IdentidadObjeto(marco.fuente)).second) CaminoCapitulos::Ciclo(*marco.fuente);
      Visto(*marco.fuente);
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
        if (enCamino.contains(IdentidadObjeto(sub.get()))) CaminoCapitulos::Ciclo(*sub);
        if (vistos_.contains(IdentidadObjeto(sub.get()))) continue;
        Retenido<CapituloActividades> copia(NuevoCapitulo(*marco.copia));
        CapituloActividades* fuente = sub.get();
        CapituloActividades* nueva = copia.get();
        entrar({std::move(sub), std::move(copia), fuente, nueva, {}, 0, false});
        continue;
      }
      // The chapter's subtree is copied: it is stored and hung on its parent's copy.
      if (marco.rellenado) marco.copia->Comprobar(marco.copia->Store(3));
      enCamino.erase(IdentidadObjeto(marco.fuente));
      Marco hecho = std::move(marco);
      pila.pop_back();
      // Its tree holds only this copy's chapters: the parent's is not in it, and walking it on
      // every level would make a deep tree's copy quadratic.
      if (!pila.empty()) pila.back().copia->Colgar(*hecho.copia, false);
    }
  }

  // A new chapter of the destination, stored (held by the caller); the copy never takes it for one
  // the destination held before.
  CapituloActividades* NuevoCapitulo(Turno& duenio) {
    Retenido<CapituloActividades> capitulo(NuevoEnBaseComprobado<CapituloActividades>(duenio, base_));
    capitulo->Comprobar(capitulo->Store(0));
    propios_.insert(capitulo->GetObjId().Value());
    return capitulo.Liberar();
  }

  // The destination activity of a loose activity of the plan; null when this copy hung it already.
  Tarea* CopiarSuelta(Tarea& origen) {
    Tarea* copia = tareas_.Destino(origen, CopiaTareas::Lugar::kSuelta);
    return colgadas_.insert(copia).second ? copia : nullptr;
  }

  // The links of every activity the copy met, with the predecessors they bring.
  void CopiarEnlaces() { tareas_.CopiarPendientes(); }

 private:
  // The data and activities of one chapter into its copy; false (the copy left as it is) when a
  // chapter the destination held before the copy carries the code.
  bool Rellenar(CapituloActividades& origen, CapituloActividades& destino) {
    if (OtroDelCodigo(destino, origen.ObtenerCodigo())) return false;
    if (destino.IsStored()) propios_.insert(destino.GetObjId().Value());
    destino.AsignarCodigo(origen.ObtenerCodigo());
    destino.AsignarTitulo(origen.ObtenerTitulo());
    RecorrerLista(origen, origen.tareas_, [&](Tarea& tarea) {
      Tarea* copia = tareas_.Destino(tarea, CopiaTareas::Lugar::kCapitulo);
      // An activity the source lists twice hangs where the copy met it first.
      if (colgadas_.insert(copia).second) destino.AnadirTarea(copia);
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
  std::set<uint64_t> vistos_;                                       // the source chapters met
  std::unordered_set<const Tarea*> colgadas_;  // the destination activities this copy hung
};

void CapituloActividades::CopiarABase(CapituloActividades* destino) {
  if (!destino || !destino->GetBase()) return;
  PtTransaction transaccion(destino->GetBase());
  CopiaPlan copia(destino->GetBase());
  copia.CopiarCapitulo(*this, *destino);
  copia.CopiarEnlaces();
  destino->Comprobar(destino->Store(3));
  destino->Comprobar(transaccion.Commit());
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
  CopiaPlan copia(base, destino);
  // An activity the destination already lists as loose is not listed twice.
  std::unordered_set<uint64_t> listadas;
  RecorrerLista(*destino, destino->tareas_, [&](Tarea& tarea) {
    if (tarea.IsStored()) listadas.insert(tarea.GetObjId().Value());
    return true;
  });
  RecorrerLista(*this, tareas_, [&](Tarea& tarea) {
    Tarea* copiada = copia.CopiarSuelta(tarea);
    if (copiada && (!copiada->IsStored() || listadas.insert(copiada->GetObjId().Value()).second))
      destino->AnadirTarea(copiada);
    return true;
  });
  destino->Comprobar(destino->Store(3));
  // A chapter also listed below another of the plan's chapters is copied once, where met first.
  RecorrerLista(*this, capitulos_, [&](CapituloActividades& capitulo) {
    if (copia.Visto(capitulo)) return true;
    Retenido<CapituloActividades> nuevo(copia.NuevoCapitulo(*destino));
    copia.CopiarCapitulo(capitulo, *nuevo);
    destino->AnadirCapitulo(nuevo.get());
    return true;
  });
  copia.CopiarEnlaces();
  destino->CalcularDuracion();
  destino->Comprobar(destino->Store(3));
  destino->Comprobar(transaccion.Commit());
}
