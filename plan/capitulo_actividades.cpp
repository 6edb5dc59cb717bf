// CapituloActividades: declaration, the schedule's answers from the activities below, the owning
// plan and the parent chapter.
#include "plan/capitulo_actividades.h"

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "bank/identidad_objeto.h"
#include "core/literales.h"
#include "persistence/conversiones_ptstring.h"
#include "persistence/excepciones_persistencia.h"
#include "persistence/retenido.h"
#include "plan/camino_capitulos.h"
#include "plan/clases_plan.h"
#include "plan/listas_plan.h"
#include "plan/padres_en_memoria.h"
#include "plan/plan.h"
#include "plan/tarea.h"

KALVIO_CLASE(CapituloActividades, Intervalo);

// Drops what PadresEnMemoria noted for this chapter before the object is destroyed.
CapituloActividades::~CapituloActividades() { PadresEnMemoria::OlvidarCapitulo(*this); }

void CapituloActividades::Activate() {
  Intervalo::Activate();
  // The depth is reset on each activation, so ObtenerProfundidad works it out again from the
  // parent.
  profundidad_ = -1;
}

void CapituloActividades::ObtenerTareas(TareaOnDemandLSet& tareas) { ObtenerTareasRecursivo(tareas); }

void CapituloActividades::RecorrerArbol(const std::function<void(CapituloActividades&, bool)>& visitar,
                                        std::set<uint64_t>* vistos) {
  // A chapter listed by two parents (stored so by an old file) is visited once, below the first.
  std::set<uint64_t> propios;
  // Without a set from the caller, a local one serves this walk only. ObtenerTareasRecursivo can
  // pass a set that several walks share.
  if (!vistos) vistos = &propios;
  // A chapter already seen is not visited at all, not even as the root.
  if (!vistos->insert(IdentidadObjeto(this)).second) return;
  struct Marco {
    CapituloActividades* capitulo;
    Retenido<CapituloActividades> retenido;  // empty for the chapter the walk starts from
    int siguiente;
    bool quitadas;  // an entry whose object is gone was taken out of its list
  };
  std::set<uint64_t> enCamino{IdentidadObjeto(this)};
  std::vector<Marco> pila;
  // Each frame keeps its chapter, the index of the next sub-chapter entry, and whether dangling
  // entries were removed. Depth-first with an explicit stack avoids recursing in C++.
  pila.push_back({this, Retenido<CapituloActividades>(), 0, false});
  visitar(*this, true);
  while (!pila.empty()) {
    // The frame is fetched afresh on each turn because push_back may move the frames; marco and
    // capitulo are not used after a push.
    Marco& marco = pila.back();
    CapituloActividades& capitulo = *marco.capitulo;
    CapituloActividadesOnDemandLSet& lista = capitulo.subcapitulos_;
    if (marco.siguiente >= lista.GetNum()) {
      // Only a stored chapter is stored again after losing entries. A chapter that was never
      // stored keeps the removal in memory.
      if (marco.quitadas && capitulo.IsStored()) capitulo.Comprobar(capitulo.Store(0));
      enCamino.erase(IdentidadObjeto(&capitulo));
      pila.pop_back();
      continue;
    }
    CapituloActividades* sub = nullptr;
    const int estado = lista.Get(sub, marco.siguiente);
    if (estado == pt::kNoSuchObject || estado == pt::kEmptyReference) {
      // A dangling entry is deleted at its index, and siguiente is not advanced because the next
      // entry moves into that index.
      capitulo.Comprobar(lista.Seek(marco.siguiente));
      capitulo.Comprobar(lista.Delete());
      CambioEnPlan();
      marco.quitadas = true;
      continue;
    }
    capitulo.Comprobar(estado);
    ++marco.siguiente;
    if (!sub) continue;
    Retenido<CapituloActividades> retenido(sub);
    // A sub-chapter already on the current path means the tree loops back, and Ciclo throws. The
    // holder releases the sub-chapter during unwinding.
    if (!enCamino.insert(IdentidadObjeto(sub)).second) CaminoCapitulos::Ciclo(*sub);
    // Reached through a second parent: it is taken off the path again and its subtree is not
    // walked twice.
    if (!vistos->insert(IdentidadObjeto(sub)).second) {
      enCamino.erase(IdentidadObjeto(sub));
      continue;
    }
    pila.push_back({sub, std::move(retenido), 0, false});
    visitar(*sub, false);
  }
}

void CapituloActividades::ObtenerTareasRecursivo(TareaOnDemandLSet& tareas, std::set<uint64_t>* vistos) {
  RecorrerArbol(
      [&](CapituloActividades& capitulo, bool) {
        // Parents are visited before their sub-chapters, so a chapter's tasks come before those
        // below it, in list order.
        RecorrerLista(capitulo, capitulo.tareas_, [&](Tarea& tarea) {
          capitulo.Comprobar(tareas.Append(&tarea));
          return true;
        });
      },
      vistos);
}

void CapituloActividades::ObtenerIntervalos(PtObjectSet& intervalos) {
  RecorrerArbol([&](CapituloActividades& capitulo, bool raiz) {
    // The root chapter itself is left out, but its own tasks are included.
    if (!raiz) Comprobar(intervalos.Append(&capitulo));
    RecorrerLista(capitulo, capitulo.tareas_, [&](Tarea& tarea) {
      capitulo.Comprobar(intervalos.Append(&tarea));
      return true;
    });
  });
}

int CapituloActividades::ObtenerSubcapitulosRecursivo(PtObjectSet& capitulos) {
  RecorrerArbol([&](CapituloActividades& capitulo, bool raiz) {
    if (!raiz) Comprobar(capitulos.Append(&capitulo));
  });
  // Always returns 0.
  return 0;
}

Tarea* CapituloActividades::PrimeraTareaPor(int miembro, int orden) {
  if (!GetBase()) return nullptr;
  TareaOnDemandLSet tareas(GetBase());
  ObtenerTareas(tareas);
  if (tareas.GetNum() == 0) return nullptr;
  TareaQuery consulta(GetBase());
  consulta.Ordenar(miembro, orden);
  // The query reads the gathered tasks and writes its sorted result back into the same set, so
  // entry 0 is the first task in that order.
  const int estado = tareas.Query(&consulta, &tareas);
  // No task matching is not an error: it answers null.
  if (estado == pt::kNothingFound) return nullptr;
  Comprobar(estado);
  Tarea* tarea = nullptr;
  return tareas.GetNum() > 0 && tareas.Get(tarea, 0) >= 0 ? tarea : nullptr;
}

float CapituloActividades::ObtenerInicio() {
  // Callers use order 0 for starts and 1 for ends, and hold the task in a Retenido. With no task
  // the answer is 0, or today for the dates.
  const Retenido<Tarea> tarea(PrimeraTareaPor(Tarea::kInicioTemprano, 0));
  return tarea ? tarea->ObtenerInicioTemprano() : 0.0F;
}

float CapituloActividades::ObtenerFin() {
  const Retenido<Tarea> tarea(PrimeraTareaPor(Tarea::kFinTemprano, 1));
  return tarea ? tarea->ObtenerFinTemprano() : 0.0F;
}

float CapituloActividades::ObtenerInicioReal() {
  const Retenido<Tarea> tarea(PrimeraTareaPor(Tarea::kInicioReal, 0));
  return tarea ? tarea->ObtenerInicioReal() : 0.0F;
}

float CapituloActividades::ObtenerFinReal() {
  const Retenido<Tarea> tarea(PrimeraTareaPor(Tarea::kFinReal, 1));
  return tarea ? tarea->ObtenerFinReal() : 0.0F;
}

PtDate CapituloActividades::ObtenerFechaInicio() {
  const Retenido<Tarea> tarea(PrimeraTareaPor(Tarea::kFechaInicioReal, 0));
  return tarea ? tarea->ObtenerFechaInicio() : FechaDeHoy();
}

PtDate CapituloActividades::ObtenerFechaFin() {
  const Retenido<Tarea> tarea(PrimeraTareaPor(Tarea::kFechaFinReal, 1));
  return tarea ? tarea->ObtenerFechaFin() : FechaDeHoy();
}

void CapituloActividades::ObtenerPlan(Plan*& plan) {
  // An unstored chapter answers null, because the plan and parent lookups are stored queries.
  plan = nullptr;
  if (!GetBase() || !IsStored()) return;
  // Up the parents one after the other, each given up once its parent is found.
  std::set<uint64_t> vistos;
  Retenido<CapituloActividades> retenido;
  for (CapituloActividades* capitulo = this; capitulo; capitulo = retenido.get()) {
    // Meeting the same chapter twice going up means the parent links loop, and Ciclo throws.
    if (!vistos.insert(IdentidadObjeto(capitulo)).second) CaminoCapitulos::Ciclo(*capitulo);
    PlanQuery consulta(GetBase());
    consulta.CondicionCapitulo(capitulo);
    plan = PrimeroQue<Plan>(*capitulo, consulta);
    if (plan) return;
    // The parent is looked up while the current chapter is still held; the move then drops the
    // chapter just searched.
    Retenido<CapituloActividades> padre(capitulo->BuscarPadre());
    retenido = std::move(padre);
  }
}

CapituloActividades* CapituloActividades::BuscarPadre() {
  if (!GetBase() || !IsStored()) return nullptr;
  CapituloActividadesQuery consulta(GetBase());
  // A chapter with two parents gets the first one the query returns.
  consulta.CondicionSubcapitulo(this);
  return PrimeroQue<CapituloActividades>(*this, consulta);
}

int CapituloActividades::ObtenerProfundidad() {
  if (profundidad_ == -1) {
    profundidad_ = 1;
    if (const Retenido<CapituloActividades> padre(ObtenerPadre()); padre)
      profundidad_ += padre->ObtenerNivel();
  }
  return profundidad_;
}

int CapituloActividades::AnadirTarea(Tarea* tarea) {
  if (!tarea) return 0;
  NivelDebajo(1);
  CambioEnPlan();
  Comprobar(tareas_.Append(tarea));
  return ColocarTarea(*tarea);
}

int CapituloActividades::InsertarTarea(Tarea* tarea, int posicion) {
  const int numero = tareas_.GetNum();
  // An out-of-range position returns the count and changes nothing. With 3 tasks, position 3
  // appends and 4 is refused.
  if (!tarea || posicion < 0 || posicion > numero) return numero;
  NivelDebajo(1);
  CambioEnPlan();
  if (posicion == numero) {
    Comprobar(tareas_.Append(tarea));
  } else {
    Comprobar(tareas_.Seek(posicion));
    Comprobar(tareas_.Insert(tarea));
  }
  return ColocarTarea(*tarea);
}

int CapituloActividades::ColocarTarea(Tarea& tarea) {
  tarea.AsignarNivel(NivelDebajo(1));
  // The task inherits the chapter's positions only where its own are 0.
  if (ObtenerPosicionInicial() != 0.0F && tarea.ObtenerPosicionInicial() == 0.0F)
    tarea.AsignarPosicionInicial(ObtenerPosicionInicial());
  if (ObtenerPosicionFinal() != 0.0F && tarea.ObtenerPosicionFinal() == 0.0F)
    tarea.AsignarPosicionFinal(ObtenerPosicionFinal());
  Plan* p = nullptr;
  ObtenerPlan(p);
  const Retenido<Plan> plan(p);
  // A chapter not yet hung on a plan neither gives a slack nor stores.
  if (!plan) return 0;
  // The slack is the plan's total duration less the task's. The result is the status of storing
  // the task, which happens only when a plan is found.
  tarea.AsignarHolgura(plan->ObtenerDuracionTotal() - tarea.ObtenerDuracionTotal());
  return Comprobar(tarea.Store(0));
}

int CapituloActividades::QuitarTarea(Tarea* tarea) {
  const int estado = tareas_.Find(tarea);
  // Any status other than 0 (not found or an error) is returned without a change. On a match,
  // Delete removes the entry Find left the list on.
  if (estado != 0) return estado;
  CambioEnPlan();
  Comprobar(tareas_.Delete());
  tarea->AsignarNivel(0);
  return estado;
}

void CapituloActividades::ComprobarSinPadre(CapituloActividadesOnDemandLSet& destino) {
  // Already being in the target list also counts as having a parent.
  bool colgado = destino.Find(this) == 0;
  // A list changed in memory and not stored yet: its owner noted it.
  if (!colgado) colgado = PadresEnMemoria::Alguno(*this, [](Intervalo&) { return true; });
  if (!colgado && GetBase() && IsStored()) {
    // The stored lists that hold it, each as the object in memory holds it now (a list changed and
    // not yet stored counts as it stands).
    const auto loTiene = [&](CapituloActividadesOnDemandLSet& lista) {
      colgado = lista.Find(this) == 0;
      return !colgado;
    };
    // Returning false stops at the first container found. Parent chapters are searched before
    // plans, and a plan is searched through its chapter list.
    RecorrerContenedores([&](CapituloActividades& padre) { return loTiene(padre.subcapitulos_); },
                         [&](Plan& plan) { return loTiene(*plan.ObtenerCapitulos()); });
  }
  if (colgado)
    throw error_datos(BuscarLiteral("M_CAPACTIV_2") + PtStringATexto(ObtenerCodigo()),
                      kErrorCapituloConPadre);
}

void CapituloActividades::RecorrerContenedores(const std::function<bool(CapituloActividades&)>& padre,
                                               const std::function<bool(Plan&)>& plan) {
  CapituloActividadesQuery porSubcapitulo(GetBase());
  porSubcapitulo.CondicionSubcapitulo(this);
  CapituloActividadesOnDemandLSet padres(GetBase());
  ConsultarExtension<CapituloActividades>(*this, porSubcapitulo, padres);
  bool sigue = true;
  // A callback that returns false ends the walk, and then the plans are not searched at all.
  RecorrerLista(*this, padres, [&](CapituloActividades& p) {
    sigue = padre(p);
    return sigue;
  });
  if (!sigue) return;
  PlanQuery porCapitulo(GetBase());
  porCapitulo.CondicionCapitulo(this);
  PlanOnDemandLSet planes(GetBase());
  ConsultarExtension<Plan>(*this, porCapitulo, planes);
  RecorrerLista(*this, planes, plan);
}

void CapituloActividades::ComprobarColgable(CapituloActividades& subcapitulo) {
  // A sub-chapter that already hangs anywhere is refused before the cycle checks.
  subcapitulo.ComprobarSinPadre(subcapitulos_);
  // Without a parent, it is above this chapter only when this chapter is in its tree.
  if (&subcapitulo == this) CaminoCapitulos::Ciclo(subcapitulo);
  if (subcapitulo.subcapitulos_.GetNum() == 0) return;
  const uint64_t este = IdentidadObjeto(this);
  subcapitulo.RecorrerArbol([&](CapituloActividades& capitulo, bool) {
    // This chapter inside the sub-chapter's tree would make the tree loop. For example, hanging A
    // under B when B is already below A raises the error.
    if (IdentidadObjeto(&capitulo) == este) CaminoCapitulos::Ciclo(subcapitulo);
  });
}

void CapituloActividades::AnadirSubcapitulo(CapituloActividades* subcapitulo) {
  if (subcapitulo) Colgar(*subcapitulo, true);
}

void CapituloActividades::Colgar(CapituloActividades& subcapitulo, bool comprobarSitio) {
  // With comprobarSitio false no checks run, so the caller must already have made them.
  NivelDebajo(subcapitulo.tareas_.GetNum() > 0 ? 2 : 1);
  if (comprobarSitio) ComprobarColgable(subcapitulo);
  CambioEnPlan();
  Comprobar(subcapitulos_.Append(&subcapitulo));
  // Noting the parent in memory lets ComprobarSinPadre see the link before either chapter is
  // stored.
  PadresEnMemoria::Anotar(subcapitulo, *this);
  ColocarSubcapitulo(subcapitulo);
}

int CapituloActividades::InsertarSubcapitulo(CapituloActividades* subcapitulo, int posicion) {
  const int numero = subcapitulos_.GetNum();
  // Unlike InsertarTarea, a position equal to the count is refused: it returns the count, and an
  // empty list refuses every position. Success returns 0.
  if (!subcapitulo || posicion < 0 || posicion >= numero) return numero;
  NivelDebajo(subcapitulo->tareas_.GetNum() > 0 ? 2 : 1);
  ComprobarColgable(*subcapitulo);
  CambioEnPlan();
  Comprobar(subcapitulos_.Seek(posicion));
  Comprobar(subcapitulos_.Insert(subcapitulo));
  PadresEnMemoria::Anotar(*subcapitulo, *this);
  ColocarSubcapitulo(*subcapitulo);
  return 0;
}

void CapituloActividades::ColocarSubcapitulo(CapituloActividades& subcapitulo) {
  subcapitulo.AsignarNivel(NivelDebajo(1));
  // Only the sub-chapter's own tasks are relabelled and stored; tasks deeper in its tree are left
  // as they are.
  const int16_t nivel = subcapitulo.tareas_.GetNum() > 0 ? NivelDebajo(2) : 0;
  RecorrerLista(subcapitulo, subcapitulo.tareas_, [&](Tarea& tarea) {
    tarea.AsignarNivel(nivel);
    if (tarea.GetBase()) Comprobar(tarea.Store(0));
    return true;
  });
}

int CapituloActividades::QuitarSubcapitulo(CapituloActividades* subcapitulo) {
  const int estado = subcapitulos_.Find(subcapitulo);
  // As with QuitarTarea, any status other than 0 is returned with no change, and on a match the
  // entry is deleted.
  if (estado != 0) return estado;
  CambioEnPlan();
  Comprobar(subcapitulos_.Delete());
  subcapitulo->AsignarNivel(0);
  return estado;
}

Tarea* CapituloActividades::TareaEn(int posicion) {
  Tarea* tarea = nullptr;
  // Any negative status answers null.
  if (tareas_.Get(tarea, posicion) < 0) return nullptr;
  return tarea;
}
