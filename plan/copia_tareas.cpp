// Copying activities and links into another database: Tarea::CopiarEnBase, Predecesora::CopiarEn
// and the work list they share.
#include "plan/copia_tareas.h"

#include "persistence/nuevo_en_base.h"
#include "plan/capitulo_actividades.h"
#include "plan/listas_plan.h"
#include "plan/plan.h"
#include "plan/predecesora.h"

namespace {

// The activities of `base` whose code matches `codigo` as the index finds it (a "*" in it still
// has to be compared by the caller); a failed query raises through `comprueba`.
void ConsultarCodigo(PtBase* base, Turno& comprueba, const PtString& codigo, TareaOnDemandLSet& encontradas) {
  TareaQuery consulta(base);
  consulta.FiltrarCodigo(codigo);
  PtAllSetOf<Tarea> extension(base);
  const int estado = extension.Query(&consulta, &encontradas);
  if (estado != pt::kNothingFound) comprueba.Comprobar(estado);
}

}  // namespace

CopiaTareas::~CopiaTareas() {
  for (Tarea* tarea : retenidas_) tarea->Forget();
}

uint64_t CopiaTareas::Identidad(const Tarea& tarea) {
  return tarea.IsStored() ? tarea.GetObjId().Value() : reinterpret_cast<uintptr_t>(&tarea);
}

Tarea* CopiaTareas::BuscarPorCodigo(PtBase* base, Turno& comprueba, const PtString& codigo,
                                    const std::unordered_set<const Tarea*>& excluidas) {
  TareaOnDemandLSet encontradas(base);
  ConsultarCodigo(base, comprueba, codigo, encontradas);
  Tarea* hallada = nullptr;
  for (int i = 0; i < encontradas.GetNum() && !hallada; ++i) {
    Tarea* tarea = nullptr;
    if (encontradas.Get(tarea, i) < 0 || !tarea) continue;
    if (tarea->ObtenerCodigo() == codigo && !excluidas.contains(tarea))  // "*" in a code is no pattern
      hallada = tarea;
    else
      tarea->Forget();
  }
  return hallada;
}

void CopiaTareas::Registrar(Tarea& origen, Tarea& destino) {
  copias_.emplace(Identidad(origen), &destino);
  propias_.insert(&destino);
  CopiarDatos(origen, destino);
  destino.Comprobar(destino.Store(0));
  Encolar(origen, destino, false);
}

CopiaTareas::Tenencia CopiaTareas::TenenciaDe(Turno& comprueba, const Tarea& tarea) {
  if (!tenenciasLeidas_) {
    // Every list of the destination that holds activities, read once: the chapters' first, then
    // the plans' loose lists (the destination plan's alone leaves an activity free for a loose one).
    tenenciasLeidas_ = true;
    std::vector<uint64_t> ids;
    CapituloActividadesAllSet capitulos(base_);
    for (int i = 0; i < capitulos.GetNum(); ++i) {
      Retenido<CapituloActividades> capitulo;
      const int estado = capitulos.Get(capitulo.Recibir(), i);
      if (estado == pt::kNoSuchObject || !capitulo) continue;
      comprueba.Comprobar(estado);
      ids.clear();
      capitulo->ObtenerListaTareas()->AppendStoredIds(ids);
      for (const uint64_t id : ids)
        if (id != 0) tenencias_[id] = Tenencia::kOtra;
    }
    PlanAllSet planes(base_);
    for (int i = 0; i < planes.GetNum(); ++i) {
      Retenido<Plan> plan;
      const int estado = planes.Get(plan.Recibir(), i);
      if (estado == pt::kNoSuchObject || !plan) continue;
      comprueba.Comprobar(estado);
      ids.clear();
      plan->ObtenerListaTareas()->AppendStoredIds(ids);
      const Tenencia suya = plan.get() == plan_ ? Tenencia::kSueltaDelPlan : Tenencia::kOtra;
      for (const uint64_t id : ids) {
        if (id == 0) continue;
        auto [entrada, nueva] = tenencias_.try_emplace(id, suya);
        if (!nueva && entrada->second != suya) entrada->second = Tenencia::kOtra;
      }
    }
  }
  if (!tarea.IsStored()) return Tenencia::kNada;
  const auto entrada = tenencias_.find(tarea.GetObjId().Value());
  return entrada == tenencias_.end() ? Tenencia::kNada : entrada->second;
}

Tarea* CopiaTareas::PreviaLibre(Tarea& origen, Lugar lugar) {
  const PtString codigo = origen.ObtenerCodigo();
  auto [entrada, nueva] = previas_.try_emplace(codigo.Narrow());
  Previas& libres = entrada->second;
  if (nueva) {
    // Asked once per code: the copy's own activities are passed over, so what is found was there
    // before the copy.
    TareaOnDemandLSet encontradas(base_);
    ConsultarCodigo(base_, origen, codigo, encontradas);
    for (int i = 0; i < encontradas.GetNum(); ++i) {
      Retenido<Tarea> tarea;
      if (encontradas.Get(tarea.Recibir(), i) < 0 || !tarea) continue;
      // "*" in a code is no pattern.
      if (tarea->ObtenerCodigo() != codigo || propias_.contains(tarea.get())) continue;
      const auto tenencia = static_cast<size_t>(TenenciaDe(origen, *tarea));
      libres.porTenencia[tenencia].push_back({static_cast<size_t>(i), std::move(tarea)});
    }
  }
  // Hung nowhere, any will do; loose, one the destination plan's loose list holds stays there; in
  // a chapter, only one no list holds.
  const bool permitida[3] = {true, lugar != Lugar::kCapitulo, lugar == Lugar::kNinguno};
  std::deque<Previa>* elegida = nullptr;
  for (size_t k = 0; k < 3; ++k) {
    if (!permitida[k]) continue;
    std::deque<Previa>& cola = libres.porTenencia[k];
    // One the copy was given to fill (`Registrar`) is no longer free.
    while (!cola.empty() && propias_.contains(cola.front().tarea.get())) cola.pop_front();
    if (!cola.empty() && (!elegida || cola.front().orden < elegida->front().orden)) elegida = &cola;
  }
  if (!elegida) return nullptr;
  Tarea* tarea = elegida->front().tarea.Liberar();
  elegida->pop_front();
  return tarea;
}

Tarea* CopiaTareas::Destino(Tarea& origen, Lugar lugar) {
  if (auto encontrada = copias_.find(Identidad(origen)); encontrada != copias_.end())
    return encontrada->second;
  Tarea* destino = PreviaLibre(origen, lugar);
  const bool tomada = destino != nullptr;
  if (!tomada) {
    destino = new Tarea();
    if (const int estado = destino->Assign(base_); estado < 0) {
      destino->Forget();
      origen.Comprobar(estado);
    }
    retenidas_.push_back(destino);
    sinEnlaces_.insert(destino);
    CopiarDatos(origen, *destino);
    destino->Comprobar(destino->Store(0));
  } else {
    retenidas_.push_back(destino);
  }
  // Taken as it is, it stands for this source activity and no other.
  propias_.insert(destino);
  copias_.emplace(Identidad(origen), destino);
  // Without links there is nothing left to give it (one this copy made keeps none).
  if (origen.NumeroPredecesoras() == 0) return destino;
  Encolar(origen, *destino, tomada);
  return destino;
}

void CopiaTareas::Encolar(Tarea& origen, Tarea& destino, bool tomada) {
  pendientes_.push_back({TareaOnDemand(), &destino, tomada});
  pendientes_.back().origen.SetReference(&origen);
}

void CopiaTareas::CopiarPendientes() {
  while (!pendientes_.empty()) {
    Pendiente pendiente = std::move(pendientes_.front());
    pendientes_.pop_front();
    Retenido<Tarea> origen;
    pendiente.destino->Comprobar(pendiente.origen.Get(origen.Recibir()));
    if (origen) CopiarEnlaces(*origen, *pendiente.destino, pendiente.tomada);
    sinEnlaces_.erase(pendiente.destino);
  }
}

void CopiaTareas::CopiarDatos(Tarea& origen, Tarea& destino) {
  destino.AsignarCodigo(origen.ObtenerCodigo());
  destino.AsignarResumen(origen.ObtenerResumen());
  destino.AsignarTexto(origen.ObtenerTexto());
  destino.AsignarDuracion(origen.ObtenerDuracion());
}

void CopiaTareas::CopiarEnlaces(Tarea& origen, Tarea& destino, bool tomada) {
  RecorrerLista(origen, origen.ObtenerPredecesoras(), [&](Predecesora& enlace) {
    Tarea* predecesora = nullptr;
    if (const Retenido<Tarea> p(enlace.ObtenerPredecesora()); p) predecesora = Destino(*p);
    if (tomada) {
      // An activity taken as it is keeps its own links: it receives the ones it lacks.
      if (!predecesora) return true;
      bool tiene = false;
      RecorrerLista(destino, destino.ObtenerPredecesoras(), [&](Predecesora& suyo) {
        tiene = suyo.EsPredecesora(predecesora) && suyo.ObtenerTipo() == enlace.ObtenerTipo() &&
                suyo.ObtenerDesfase() == enlace.ObtenerDesfase();
        return !tiene;
      });
      if (tiene) return true;
    }
    CopiarEnlace(enlace, destino, predecesora);
    return true;
  });
}

void CopiaTareas::CopiarEnlace(Predecesora& origen, Tarea& duenio, Tarea* predecesora) {
  auto* copia = NuevoEnBaseComprobado<Predecesora>(duenio, base_);
  const Retenido<Predecesora> retenida(copia);
  copia->AsignarTipo(origen.ObtenerTipo());
  copia->AsignarDesfase(origen.ObtenerDesfase());
  bool comprobarCiclo = true;
  if (predecesora) {
    copia->AsignarPredecesora(predecesora);
    // An activity this copy made and has not given its links yet has no predecessors: nothing can
    // lead round through it.
    comprobarCiclo = !sinEnlaces_.contains(predecesora);
  }
  duenio.Comprobar(copia->Store(0));
  duenio.Enlazar(*copia, -1, comprobarCiclo);
}

void Tarea::CopiarEnBase(Tarea& destino) {
  PtBase* base = destino.GetBase();
  if (!base) return;
  PtTransaction transaccion(base);
  // The destination keeps its own activity of this code (another than the one to fill): the
  // transaction aborts.
  if (const Retenido<Tarea> existente(
          CopiaTareas::BuscarPorCodigo(base, destino, ObtenerCodigo(), {&destino}));
      existente)
    return;
  CopiaTareas copia(base);
  copia.Registrar(*this, destino);
  copia.CopiarPendientes();
  destino.Comprobar(destino.Store(0));
  destino.Comprobar(transaccion.Commit());
}

void Predecesora::CopiarEn(Predecesora& destino) {
  PtBase* base = destino.GetBase();
  if (!base) return;
  PtTransaction transaccion(base);
  destino.AsignarTipo(tipo_);
  destino.AsignarDesfase(desfase_);
  CopiaTareas copia(base);
  if (const Retenido<Tarea> predecesora(ObtenerPredecesora()); predecesora)
    destino.AsignarPredecesora(copia.Destino(*predecesora));
  if (const Retenido<Tarea> duenia(ObtenerTarea()); duenia) destino.AsignarTarea(copia.Destino(*duenia));
  copia.CopiarPendientes();
  destino.Comprobar(destino.Store(0));
  destino.Comprobar(transaccion.Commit());
}
