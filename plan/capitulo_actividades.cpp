// CapituloActividades: declaration, the schedule's answers from the activities below, the owning
// plan and the parent chapter.
#include "plan/capitulo_actividades.h"

#include "bank/registro_clases_modelos.h"
#include "persistence/retenido.h"
#include "plan/camino_capitulos.h"
#include "plan/listas_plan.h"
#include "plan/plan.h"
#include "plan/tarea.h"

KALVIO_CLASE(CapituloActividades, Intervalo);

void CapituloActividades::Activate() {
  Intervalo::Activate();
  profundidad_ = -1;
}

void CapituloActividades::ObtenerTareas(TareaOnDemandLSet& tareas) { ObtenerTareasRecursivo(tareas); }

void CapituloActividades::ObtenerTareasRecursivo(TareaOnDemandLSet& tareas) {
  const CaminoCapitulos::Paso paso(CaminoCapitulos::Descendente(), *this);
  RecorrerLista(*this, tareas_, [&](Tarea& tarea) {
    Comprobar(tareas.Append(&tarea));
    return true;
  });
  RecorrerLista(*this, subcapitulos_, [&](CapituloActividades& subcapitulo) {
    subcapitulo.ObtenerTareasRecursivo(tareas);
    return true;
  });
}

void CapituloActividades::ObtenerIntervalos(PtObjectSet& intervalos) {
  const CaminoCapitulos::Paso paso(CaminoCapitulos::Descendente(), *this);
  RecorrerLista(*this, tareas_, [&](Tarea& tarea) {
    Comprobar(intervalos.Append(&tarea));
    return true;
  });
  RecorrerLista(*this, subcapitulos_, [&](CapituloActividades& subcapitulo) {
    Comprobar(intervalos.Append(&subcapitulo));
    subcapitulo.ObtenerIntervalos(intervalos);
    return true;
  });
}

int CapituloActividades::ObtenerSubcapitulosRecursivo(PtObjectSet& capitulos) {
  const CaminoCapitulos::Paso paso(CaminoCapitulos::Descendente(), *this);
  RecorrerLista(*this, subcapitulos_, [&](CapituloActividades& subcapitulo) {
    Comprobar(capitulos.Append(&subcapitulo));
    subcapitulo.ObtenerSubcapitulosRecursivo(capitulos);
    return true;
  });
  return 0;
}

Tarea* CapituloActividades::PrimeraTareaPor(int miembro, int orden) {
  if (!GetBase()) return nullptr;
  TareaOnDemandLSet tareas(GetBase());
  ObtenerTareas(tareas);
  if (tareas.GetNum() == 0) return nullptr;
  TareaQuery consulta(GetBase());
  consulta.Ordenar(miembro, orden);
  const int estado = tareas.Query(&consulta, &tareas);
  if (estado == pt::kNothingFound) return nullptr;
  Comprobar(estado);
  Tarea* tarea = nullptr;
  return tareas.GetNum() > 0 && tareas.Get(tarea, 0) >= 0 ? tarea : nullptr;
}

float CapituloActividades::ObtenerInicio() {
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
  plan = nullptr;
  if (!GetBase() || !IsStored()) return;
  const CaminoCapitulos::Paso paso(CaminoCapitulos::Ascendente(), *this);
  PlanQuery consulta(GetBase());
  consulta.CondicionCapitulo(this);
  plan = PrimeroQue<Plan>(*this, consulta);
  if (plan) return;
  const Retenido<CapituloActividades> padre(BuscarPadre());
  if (padre) padre->ObtenerPlan(plan);
}

CapituloActividades* CapituloActividades::BuscarPadre() {
  if (!GetBase() || !IsStored()) return nullptr;
  CapituloActividadesQuery consulta(GetBase());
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
  CambioEnPlan();
  Comprobar(tareas_.Append(tarea));
  return ColocarTarea(*tarea);
}

int CapituloActividades::InsertarTarea(Tarea* tarea, int posicion) {
  const int numero = tareas_.GetNum();
  if (!tarea || posicion < 0 || posicion > numero) return numero;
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
  tarea.AsignarNivel(static_cast<int16_t>(ObtenerNivel() + 1));
  if (ObtenerPosicionInicial() != 0.0F && tarea.ObtenerPosicionInicial() == 0.0F)
    tarea.AsignarPosicionInicial(ObtenerPosicionInicial());
  if (ObtenerPosicionFinal() != 0.0F && tarea.ObtenerPosicionFinal() == 0.0F)
    tarea.AsignarPosicionFinal(ObtenerPosicionFinal());
  Plan* p = nullptr;
  ObtenerPlan(p);
  const Retenido<Plan> plan(p);
  // A chapter not yet hung on a plan neither gives a slack nor stores.
  if (!plan) return 0;
  tarea.AsignarHolgura(plan->ObtenerDuracionTotal() - tarea.ObtenerDuracionTotal());
  return Comprobar(tarea.Store(0));
}

int CapituloActividades::QuitarTarea(Tarea* tarea) {
  const int estado = tareas_.Find(tarea);
  if (estado != 0) return estado;
  CambioEnPlan();
  Comprobar(tareas_.Delete());
  tarea->AsignarNivel(0);
  return estado;
}

void CapituloActividades::AnadirSubcapitulo(CapituloActividades* subcapitulo) {
  if (!subcapitulo) return;
  CambioEnPlan();
  Comprobar(subcapitulos_.Append(subcapitulo));
  ColocarSubcapitulo(*subcapitulo);
}

int CapituloActividades::InsertarSubcapitulo(CapituloActividades* subcapitulo, int posicion) {
  const int numero = subcapitulos_.GetNum();
  if (!subcapitulo || posicion < 0 || posicion >= numero) return numero;
  CambioEnPlan();
  Comprobar(subcapitulos_.Seek(posicion));
  Comprobar(subcapitulos_.Insert(subcapitulo));
  ColocarSubcapitulo(*subcapitulo);
  return 0;
}

void CapituloActividades::ColocarSubcapitulo(CapituloActividades& subcapitulo) {
  subcapitulo.AsignarNivel(static_cast<int16_t>(ObtenerNivel() + 1));
  const auto nivel = static_cast<int16_t>(ObtenerNivel() + 2);
  RecorrerLista(subcapitulo, subcapitulo.tareas_, [&](Tarea& tarea) {
    tarea.AsignarNivel(nivel);
    if (tarea.GetBase()) Comprobar(tarea.Store(0));
    return true;
  });
}

int CapituloActividades::QuitarSubcapitulo(CapituloActividades* subcapitulo) {
  const int estado = subcapitulos_.Find(subcapitulo);
  if (estado != 0) return estado;
  CambioEnPlan();
  Comprobar(subcapitulos_.Delete());
  subcapitulo->AsignarNivel(0);
  return estado;
}

Tarea* CapituloActividades::TareaEn(int posicion) {
  Tarea* tarea = nullptr;
  if (tareas_.Get(tarea, posicion) < 0) return nullptr;
  return tarea;
}
