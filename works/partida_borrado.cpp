// Partida: deletion out of every budget and chapter, and the parent chapter's figures.
#include "persistence/retenido.h"
#include "plan/tarea.h"
#include "works/obras.h"

namespace {

// Removes every entry of the item from the item lists of the owners (of class T) that hold it,
// storing each owner.
template <class T, class Q>
void QuitarDeListas(Partida& partida) {
  PtAllSetOf<T> extension(partida.GetBase());
  Q consulta;
  consulta.CondicionPartida(&partida);
  PtOnDemandSet duenios(partida.GetBase());
  // The query picks the owners whose item list holds the item. kNothingFound means there are none
  // and returns quietly; any other failing status goes through Comprobar.
  const int hallado = extension.Query(&consulta, &duenios);
  if (hallado == pt::kNothingFound) return;
  partida.Comprobar(hallado);
  for (int i = 0; i < duenios.GetNum(); ++i) {
    PtObject* objeto = nullptr;
    partida.Comprobar(duenios.Get(objeto, i, 0));
    Retenido<T> duenio(static_cast<T*>(objeto));
    while (duenio->Partidas().Find(&partida) == 0) duenio->Comprobar(duenio->Partidas().Delete());
    duenio->Comprobar(duenio->Store(0));
  }
}

// Takes the item out of every activity of the work plan that executes it, storing each.
void QuitarDeTareas(Partida& partida) {
  TareaAllSet tareas(partida.GetBase());
  // A database without any activity skips building the query.
  if (tareas.GetNum() == 0) return;
  TareaQuery consulta(partida.GetBase());
  consulta.FiltrarPorObjetoReferido(&partida);
  PtOnDemandSet halladas(partida.GetBase());
  const int hallado = tareas.Query(&consulta, &halladas);
  if (hallado == pt::kNothingFound) return;
  partida.Comprobar(hallado);
  for (int i = 0; i < halladas.GetNum(); ++i) {
    PtObject* objeto = nullptr;
    partida.Comprobar(halladas.Get(objeto, i, 0));
    Retenido<Tarea> tarea(static_cast<Tarea*>(objeto));
    tarea->QuitarReferencia(&partida);
    tarea->Comprobar(tarea->Store(3));
  }
}

}  // namespace

int Partida::Delete(int profundidad, int bloqueo, int vigilancia) {
  PtTransaction grupo(GetBase());
  // Only a stored item is looked for in budgets, chapters and activities. Those links are removed
  // before the item's own parts and the item itself are deleted, all inside one transaction.
  if (IsStored()) {
    QuitarDeListas<Presupuesto, PresupuestoQuery>(*this);
    QuitarDeListas<CapituloPresupuesto, CapituloPresupuestoQuery>(*this);
    QuitarDeTareas(*this);
  }
  BorrarPropias();
  const int estado = PtObject::Delete(profundidad, bloqueo, vigilancia);
  AsignarEstado(estado);
  // kNoSuchObject is returned without being checked, so deleting an item that is already gone
  // still commits.
  if (estado != pt::kNoSuchObject) ComprobarEstado();
  Comprobar(grupo.Commit());
  return estado;
}

CapituloPresupuesto* Partida::CargarCapituloPadre() {
  if (capituloPadre_.IsInvalid()) return nullptr;
  CapituloPresupuesto* capitulo = nullptr;
  const int estado = capituloPadre_.Get(capitulo);
  // A missing chapter or an empty reference gives null, and any other failing status is raised.
  // The caller holds the returned chapter; each caller here wraps it in Retenido.
  if (estado == pt::kNoSuchObject || estado == pt::kEmptyReference) return nullptr;
  Comprobar(estado);
  return capitulo;
}

PtString Partida::CodigoCapituloPadre() {
  Retenido<CapituloPresupuesto> capitulo(CargarCapituloPadre());
  return capitulo ? capitulo->ObtenerCodigo() : PtString();
}

PtString Partida::TituloCapituloPadre() {
  Retenido<CapituloPresupuesto> capitulo(CargarCapituloPadre());
  return capitulo ? capitulo->ObtenerTitulo() : PtString();
}

int Partida::PosicionEnCapitulo() {
  Retenido<CapituloPresupuesto> capitulo(CargarCapituloPadre());
  // Gives -1 without a parent chapter or when the chapter's list lacks the item; otherwise it
  // gives the zero-based position where Find left the list.
  if (!capitulo || capitulo->Partidas().Find(this) != 0) return -1;
  return capitulo->Partidas().GetCurrentPosition();
}

bool Partida::EsUltimaDelCapitulo() {
  Retenido<CapituloPresupuesto> capitulo(CargarCapituloPadre());
  if (!capitulo) return false;
  const int numero = capitulo->Partidas().GetNum();
  if (numero == 0 || capitulo->Partidas().Find(this) != 0) return false;
  // With 5 entries the item is last when it sits at position 4. An empty list answers false before
  // any search.
  return capitulo->Partidas().GetCurrentPosition() == numero - 1;
}
