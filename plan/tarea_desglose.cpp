// Tarea: breaking an activity down into a chapter of one activity per budget item, and taking over
// the items of other activities.
#include <string>

#include "bank/companeros_banco.h"
#include "persistence/retenido.h"
#include "plan/capitulo_actividades.h"
#include "plan/plan.h"
#include "plan/tarea.h"
#include "works/obras.h"

void Tarea::DesglosarPorPartidas() {
  if (NumeroPartidas() <= 1 || !GetBase()) return;
  auto* nuevo = new CapituloActividades();
  const Retenido<CapituloActividades> capitulo(nuevo);
  Comprobar(nuevo->Assign(GetBase()));
  nuevo->AsignarCodigo(ObtenerCodigo());
  nuevo->AsignarTitulo(ObtenerResumen());
  Comprobar(nuevo->Store(0));
  const Retenido<CapituloActividades> padre(ObtenerCapitulo());
  Plan* p = nullptr;
  if (!padre) ObtenerPlan(p);
  const Retenido<Plan> plan(p);
  if (padre) {
    padre->AnadirSubcapitulo(nuevo);
    Comprobar(padre->Store(0));
  } else if (plan) {
    plan->AnadirCapitulo(nuevo);
    Comprobar(plan->Store(0));
  }
  Comprobar(nuevo->Store(0));
  for (int i = 0; i < partidas_.GetNum(); ++i) {
    const Retenido<Turno> objeto(Entrada(partidas_, i));
    auto* partida = dynamic_cast<Partida*>(objeto.get());
    if (!partida) continue;
    auto* tarea = new Tarea();
    const Retenido<Tarea> hecha(tarea);
    Comprobar(tarea->Assign(GetBase()));
    tarea->AsignarCodigo(ObtenerCodigo() + PtString("." + std::to_string(i)));
    tarea->AsignarResumen(partida->TextoConcepto());
    tarea->AnadirPartida(partida);
    if (auto* precio = dynamic_cast<PartidaPrecio*>(partida)) {
      Retenido<UnidadDeObra> unidad;
      if (!precio->ReferenciaUnidad().IsInvalid() && precio->ReferenciaUnidad().Get(unidad.Recibir()) >= 0 &&
          unidad) {
        const int dias = CalcularDuracionUnidad(unidad.get(), partida->CantidadMedida(0), 1.0F, 1);
        if (dias > 0) tarea->AsignarDuracion(static_cast<float>(dias));
      }
    }
    Comprobar(tarea->Store(0));
    nuevo->AnadirTarea(tarea);
    Comprobar(tarea->Store(0));
    Comprobar(nuevo->Store(0));
  }
  Comprobar(Delete(1));
  if (padre) Comprobar(padre->Store(0));
}

void Tarea::AbsorberTareas(TareaOnDemandLSet& tareas) {
  for (int i = tareas.GetNum() - 1; i >= 0; --i) {
    Tarea* cargada = nullptr;
    if (tareas.Get(cargada, i) < 0 || !cargada) continue;
    const Retenido<Tarea> otra(cargada);
    if (otra.get() == this) continue;
    TurnoOnDemandLSet& suyas = otra->ObtenerPartidas();
    for (int k = suyas.GetNum() - 1; k >= 0; --k) {
      const Retenido<Turno> partida(otra->Entrada(suyas, k));
      if (!partida || partidas_.Find(partida.get()) == 0) continue;
      Comprobar(partidas_.Append(partida.get()));
      if (GetBase()) Comprobar(Store(0));
    }
    const Retenido<CapituloActividades> capitulo(otra->ObtenerCapitulo());
    if (capitulo) {
      capitulo->QuitarTarea(otra.get());
      Comprobar(capitulo->Store(0));
    }
    Comprobar(otra->Delete(1));
  }
}
