// CapituloActividades: numbering its activities and the links it makes between them and between
// the activities of its sub-chapters.
#include <optional>
#include <string>

#include "persistence/retenido.h"
#include "plan/capitulo_actividades.h"
#include "plan/listas_plan.h"
#include "plan/tarea.h"

namespace {

// The nearest cut activity before position `i` of the list (held), null when none.
Tarea* DesmonteAnterior(PtOnDemandSetOf<Tarea>& tareas, int i) {
  for (int j = i - 1; j >= 0; --j) {
    Tarea* tarea = nullptr;
    if (tareas.Get(tarea, j) < 0 || !tarea) continue;
    if (tarea->EsDesmonte()) return tarea;
    tarea->Forget();
  }
  return nullptr;
}

// The first activity of `posteriores` (in list order) that overlaps an activity of `anteriores`
// (tried from the last) gets it as predecessor, finish to start, and is stored; true when one did.
bool EnlazarPrimerSolape(Turno& duenio, PtOnDemandSetOf<Tarea>& posteriores,
                         PtOnDemandSetOf<Tarea>& anteriores) {
  bool enlazada = false;
  RecorrerLista(duenio, posteriores, [&](Tarea& posterior) {
    for (int j = anteriores.GetNum() - 1; j >= 0 && !enlazada; --j) {
      Retenido<Tarea> anterior;
      if (anteriores.Get(anterior.Recibir(), j) < 0 || !anterior) continue;
      if (!posterior.SeSolapaCon(*anterior)) continue;
      posterior.AnadirPredecesora(anterior.get(), Tarea::kFinComienzo, 0.0F);
      duenio.Comprobar(posterior.Store(0));
      enlazada = true;
    }
    return !enlazada;
  });
  return enlazada;
}

}  // namespace

void CapituloActividades::NumerarTareas() {
  const std::string codigo = ObtenerCodigo().Narrow();
  // The activities' stores in one transaction: one commit for the chapter, not one per activity.
  std::optional<PtTransaction> transaccion;
  if (GetBase()) transaccion.emplace(GetBase());
  int ordinal = 0;
  RecorrerLista(*this, tareas_, [&](Tarea& tarea) {
    ++ordinal;
    tarea.AsignarCodigo(PtString(codigo + (ordinal < 10 ? "0" : "") + std::to_string(ordinal)));
    Comprobar(tarea.Store(0));
    return true;
  });
  if (transaccion) Comprobar(transaccion->Commit());
}

void CapituloActividades::EncadenarTareas() {
  for (int i = tareas_.GetNum() - 1; i >= 1; --i) {
    const Retenido<Tarea> tarea(TareaEn(i));
    if (!tarea || !tarea->EsDesmonte()) continue;
    const Retenido<Tarea> anterior(DesmonteAnterior(tareas_, i));
    if (!anterior) continue;
    tarea->AnadirPredecesora(anterior.get(), Tarea::kFinComienzo, 0.0F);
    Comprobar(tarea->Store(2));
    Comprobar(anterior->Store(2));
  }
}

void CapituloActividades::EnlazarTareasSinPredecesora() {
  for (int i = 0; i < tareas_.GetNum(); ++i) {
    const Retenido<Tarea> tarea(TareaEn(i));
    if (!tarea || !tarea->EsTerraplen() || tarea->NumeroPredecesoras() != 0) continue;
    const Retenido<Tarea> anterior(DesmonteAnterior(tareas_, i));
    if (!anterior) continue;
    tarea->AnadirPredecesora(anterior.get(), Tarea::kFinFin, 0.0F);
    Comprobar(tarea->Store(2));
    Comprobar(anterior->Store(2));
  }
}

int CapituloActividades::EnlazarSubcapitulos() {
  const int numero = subcapitulos_.GetNum();
  for (int k = numero - 2; k >= 0; --k) {
    Retenido<CapituloActividades> anterior;
    Retenido<CapituloActividades> posterior;
    if (subcapitulos_.Get(anterior.Recibir(), k) < 0 || !anterior) continue;
    if (subcapitulos_.Get(posterior.Recibir(), k + 1) < 0 || !posterior) continue;
    if (EnlazarPrimerSolape(*posterior, posterior->tareas_, anterior->tareas_)) return 1;
  }
  return 0;
}

int CapituloActividades::EnlazarConCapitulo(CapituloActividades* otro) {
  if (!otro) return 0;
  return EnlazarPrimerSolape(*this, tareas_, otro->tareas_) ? 1 : 0;
}

int CapituloActividades::EnlazarDesmontes(CapituloActividades* otro) {
  if (!otro) return 0;
  Retenido<Tarea> primera;
  RecorrerLista(*this, tareas_, [&](Tarea& tarea) {
    if (!tarea.EsDesmonte()) return true;
    tarea.Remember();
    primera = Retenido<Tarea>(&tarea);
    return false;
  });
  const Retenido<Tarea> ultima(DesmonteAnterior(otro->tareas_, otro->tareas_.GetNum()));
  if (!primera || !ultima) return 0;
  primera->AnadirPredecesora(ultima.get(), Tarea::kFinComienzo, 0.0F);
  Comprobar(primera->Store(2));
  Comprobar(ultima->Store(2));
  return 0;
}
