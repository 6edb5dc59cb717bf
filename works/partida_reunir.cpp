// What priced items and referring items add to the collectors of their chapter or budget.
#include "bank/unidad_de_obra.h"
#include "persistence/retenido.h"
#include "works/recorrido_presupuesto.h"

namespace {

// The priced item's unit, held; null without one.
UnidadDeObra* UnidadDe(PartidaPrecio& partida) {
  // Returns null for an empty reference or a deleted unit; any other failing status goes to
  // Comprobar. Callers hold the result in a Retenido.
  UnidadDeObra* unidad = nullptr;
  const int estado = partida.ReferenciaUnidad().Get(unidad);
  if (estado == pt::kEmptyReference || estado == pt::kNoSuchObject) return nullptr;
  partida.Comprobar(estado);
  return unidad;
}

// The referring item's budget, held; null without one.
Presupuesto* ReferidoDe(PartidaBase& partida) {
  Presupuesto* presupuesto = nullptr;
  const int estado = partida.ReferenciaPresupuesto().Get(presupuesto);
  if (estado == pt::kEmptyReference || estado == pt::kNoSuchObject) return nullptr;
  partida.Comprobar(estado);
  return presupuesto;
}

// A referring item passes the collection on to the budget it refers to, or adds nothing when it
// has none.
void Reenviar(PartidaBase& partida, PtObjectSet& conjunto, ColeccionPresupuesto que) {
  Retenido<Presupuesto> presupuesto(ReferidoDe(partida));
  if (presupuesto) presupuesto->Reunir(conjunto, que);
}

}  // namespace

// A priced item adds itself, once.
void PartidaPrecio::ReunirPartidas(PtObjectSet& conjunto) { AnadirUnaVez(*this, conjunto, this); }

void PartidaPrecio::ReunirConcepto(PtObjectSet& conjunto) {
  Retenido<UnidadDeObra> unidad(UnidadDe(*this));
  // The unit that prices the item is added once; an item without a unit adds nothing.
  if (unidad) AnadirUnaVez(*this, conjunto, unidad.get());
}

void PartidaPrecio::ReunirUnidades(PtObjectSet& conjunto) {
  Retenido<UnidadDeObra> unidad(UnidadDe(*this));
  if (!unidad) return;
  // When the set carries a gathering of identities, its current identities go along to the unit's
  // walk; otherwise the unit walks without them.
  if (IdentidadesConjunto* reunion = ReunionDe(conjunto))
    unidad->ReunirUnidadesAuxiliares(conjunto, reunion->Actuales());
  else
    unidad->ReunirUnidadesAuxiliares(conjunto);
}

void PartidaPrecio::ReunirElementos(PtObjectSet& conjunto) {
  Retenido<UnidadDeObra> unidad(UnidadDe(*this));
  if (!unidad) return;
  if (IdentidadesConjunto* reunion = ReunionDe(conjunto))
    unidad->ReunirElementos(conjunto, reunion->Actuales());
  else
    unidad->ReunirElementos(conjunto);
}

// Each PartidaBase collector forwards its own kind: items go to kPartidas, concept to
// kUnidadesPrecio, units to kUnidadesAuxiliares and elements to kElementos.
void PartidaBase::ReunirPartidas(PtObjectSet& conjunto) {
  Reenviar(*this, conjunto, ColeccionPresupuesto::kPartidas);
}

void PartidaBase::ReunirConcepto(PtObjectSet& conjunto) {
  Reenviar(*this, conjunto, ColeccionPresupuesto::kUnidadesPrecio);
}

void PartidaBase::ReunirUnidades(PtObjectSet& conjunto) {
  Reenviar(*this, conjunto, ColeccionPresupuesto::kUnidadesAuxiliares);
}

void PartidaBase::ReunirElementos(PtObjectSet& conjunto) {
  Reenviar(*this, conjunto, ColeccionPresupuesto::kElementos);
}

// The referred budget is added once, then asked for the budgets below it, so nesting through
// budget items is followed.
void PartidaPresupuesto::ReunirPresupuestos(PtObjectSet& conjunto) {
  Retenido<Presupuesto> presupuesto(ReferidoDe(*this));
  if (!presupuesto) return;
  AnadirUnaVez(*this, conjunto, presupuesto.get());
  presupuesto->Reunir(conjunto, ColeccionPresupuesto::kPresupuestos);
}
