// Copying activities and links into another database: Tarea::CopiarEnBase, Predecesora::CopiarEn
// and the work list they share.
#include "plan/copia_tareas.h"

#include "persistence/nuevo_en_base.h"
#include "plan/listas_plan.h"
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
  origen.Remember();
  pendientes_.emplace_back(Retenido<Tarea>(&origen), &destino);
}

Tarea* CopiaTareas::PreviaLibre(Tarea& origen) {
  const PtString codigo = origen.ObtenerCodigo();
  auto [entrada, nueva] = previas_.try_emplace(codigo.Narrow());
  std::deque<Retenido<Tarea>>& libres = entrada->second;
  if (nueva) {
    // Asked once per code: the copy's own activities are passed over, so what is found was there
    // before the copy.
    TareaOnDemandLSet encontradas(base_);
    ConsultarCodigo(base_, origen, codigo, encontradas);
    for (int i = 0; i < encontradas.GetNum(); ++i) {
      Retenido<Tarea> tarea;
      if (encontradas.Get(tarea.Recibir(), i) < 0 || !tarea) continue;
      // "*" in a code is no pattern.
      if (tarea->ObtenerCodigo() == codigo && !propias_.contains(tarea.get()))
        libres.push_back(std::move(tarea));
    }
  }
  while (!libres.empty()) {
    Retenido<Tarea> tarea = std::move(libres.front());
    libres.pop_front();
    // One the copy was given to fill (`Registrar`) is no longer free.
    if (propias_.contains(tarea.get())) continue;
    return tarea.Liberar();
  }
  return nullptr;
}

Tarea* CopiaTareas::Destino(Tarea& origen) {
  if (auto encontrada = copias_.find(Identidad(origen)); encontrada != copias_.end())
    return encontrada->second;
  Tarea* destino = PreviaLibre(origen);
  if (destino) {
    // Taken as it is: it stands for this source activity and no other.
    propias_.insert(destino);
  } else {
    destino = new Tarea();
    if (const int estado = destino->Assign(base_); estado < 0) {
      destino->Forget();
      origen.Comprobar(estado);
    }
    sinEnlaces_.insert(destino);
    propias_.insert(destino);
    origen.Remember();
    pendientes_.emplace_back(Retenido<Tarea>(&origen), destino);
  }
  retenidas_.push_back(destino);
  copias_.emplace(Identidad(origen), destino);
  return destino;
}

void CopiaTareas::CopiarPendientes() {
  while (!pendientes_.empty()) {
    const Retenido<Tarea> origen = std::move(pendientes_.front().first);
    Tarea* destino = pendientes_.front().second;
    pendientes_.pop_front();
    CopiarTarea(*origen, *destino);
    sinEnlaces_.erase(destino);
  }
}

void CopiaTareas::CopiarTarea(Tarea& origen, Tarea& destino) {
  destino.AsignarCodigo(origen.ObtenerCodigo());
  destino.AsignarResumen(origen.ObtenerResumen());
  destino.AsignarTexto(origen.ObtenerTexto());
  destino.AsignarDuracion(origen.ObtenerDuracion());
  destino.Comprobar(destino.Store(0));
  RecorrerLista(origen, origen.ObtenerPredecesoras(), [&](Predecesora& enlace) {
    CopiarEnlace(enlace, destino);
    return true;
  });
  destino.Comprobar(destino.Store(0));
}

void CopiaTareas::CopiarEnlace(Predecesora& origen, Tarea& duenio) {
  auto* copia = NuevoEnBaseComprobado<Predecesora>(duenio, base_);
  const Retenido<Predecesora> retenida(copia);
  copia->AsignarTipo(origen.ObtenerTipo());
  copia->AsignarDesfase(origen.ObtenerDesfase());
  bool comprobarCiclo = true;
  if (const Retenido<Tarea> predecesora(origen.ObtenerPredecesora()); predecesora) {
    Tarea* destino = Destino(*predecesora);
    copia->AsignarPredecesora(destino);
    // An activity this copy made and has not filled yet has no links: nothing can reach it.
    comprobarCiclo = !sinEnlaces_.contains(destino);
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
