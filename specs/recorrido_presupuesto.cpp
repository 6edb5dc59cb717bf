// The budget walks of the specification article collectors, over the raw lists of budgets and chapters.
#include "specs/recorrido_presupuesto.h"

#include <cstdint>
#include <functional>
#include <unordered_set>

#include "bank/capitulo_elementos.h"
#include "bank/capitulo_unidades.h"
#include "bank/elemento.h"
#include "bank/unidad_de_obra.h"
#include "persistence/retenido.h"
#include "works/obras.h"

namespace recorrido_presupuesto {
namespace {

using Ids = std::unordered_set<uint64_t>;

// Keys every identifier set in this file; objects with no stored identifier are keyed by address
// in AnadirUnico and IdsDe instead.
uint64_t Id(const PtObject& objeto) { return objeto.GetObjId().Value(); }

// Appends the object unless the set of identifiers has it (objects not stored by address).
void AnadirUnico(PtObjectSet& conjunto, Ids& ids, PtObject* objeto) {
  const uint64_t id = Id(*objeto) ? Id(*objeto) : reinterpret_cast<uintptr_t>(objeto);
  // A repeated key returns before Append, so each object enters the set once.
  if (!ids.insert(id).second) return;
  ComprobarEstadoBase(conjunto.Append(objeto));
}

// The identifiers of the set's entries.
Ids IdsDe(PtObjectSet& conjunto) {
  // Seeds from the set's current entries so the collectors never append what the caller already
  // passed in; Forget releases each reference Get took.
  Ids ids;
  for (int k = 0; k < conjunto.GetNum(); ++k) {
    PtObject* objeto = nullptr;
    if (conjunto.Get(objeto, k, 0) < 0 || !objeto) continue;
    ids.insert(Id(*objeto) ? Id(*objeto) : reinterpret_cast<uintptr_t>(objeto));
    objeto->Forget();
  }
  return ids;
}

// Visits every item reached from a budget: chapters (sub-chapters included), own items, included
// budgets; a budget-reference item goes on into its budget when `sigue` says so.
class Recorrido {
 public:
  // alPartida gets only items that are not PartidaBase. A PartidaBase never reaches it: sigue
  // decides whether its referenced budget is walked.
  Recorrido(std::function<void(Partida&)> alPartida, std::function<bool(PartidaBase&)> sigue)
      : alPartida_(std::move(alPartida)), sigue_(std::move(sigue)) {}

  void Visitar(Presupuesto& presupuesto) {
    // Budgets and chapters are each visited once per walk, even when reached both as included and
    // as referenced. Chapters come first, then own items, then included budgets.
    if (!presupuestos_.insert(Id(presupuesto)).second) return;
    auto& capitulos = presupuesto.CapitulosPrimerNivel();
    for (int k = 0; k < capitulos.GetNum(); ++k) {
      Retenido<CapituloPresupuesto> capitulo;
      if (capitulos.Get(capitulo.Recibir(), k, 0) >= 0 && capitulo) Visitar(*capitulo);
    }
    Partidas(presupuesto.Partidas());
    auto& incluidos = presupuesto.Subpresupuestos();
    for (int k = 0; k < incluidos.GetNum(); ++k) {
      Retenido<Presupuesto> incluido;
      if (incluidos.Get(incluido.Recibir(), k, 0) >= 0 && incluido) Visitar(*incluido);
    }
  }

 private:
  void Visitar(CapituloPresupuesto& capitulo) {
    if (!capitulos_.insert(Id(capitulo)).second) return;
    Partidas(capitulo.Partidas());
    auto& hijos = capitulo.Subcapitulos();
    for (int k = 0; k < hijos.GetNum(); ++k) {
      Retenido<CapituloPresupuesto> hijo;
      if (hijos.Get(hijo.Recibir(), k, 0) >= 0 && hijo) Visitar(*hijo);
    }
  }

  void Partidas(PartidaOnDemandLSet& partidas) {
    for (int k = 0; k < partidas.GetNum(); ++k) {
      Retenido<Partida> partida;
      if (partidas.Get(partida.Recibir(), k, 0) < 0 || !partida) continue;
      auto* base = dynamic_cast<PartidaBase*>(partida.get());
      if (!base) {
        alPartida_(*partida);
        continue;
      }
      // When sigue returns false, the item's referenced budget is not walked.
      if (!sigue_(*base)) continue;
      Retenido<Presupuesto> referido;
      if (base->ReferenciaPresupuesto().Get(referido.Recibir()) >= 0 && referido) Visitar(*referido);
    }
  }

  std::function<void(Partida&)> alPartida_;
  std::function<bool(PartidaBase&)> sigue_;
  Ids presupuestos_;
  Ids capitulos_;
};

// Calls `alUnidad` with each unit a priced item reached from the budget is priced by.
void PorUnidad(Presupuesto& presupuesto, const std::function<void(UnidadDeObra&)>& alUnidad) {
  // Only PartidaPrecio items whose unit reference resolves reach alUnidad, and sigue always
  // returns true. A unit priced by several items is passed once per item.
  Recorrido recorrido(
      [&](Partida& partida) {
        auto* precio = dynamic_cast<PartidaPrecio*>(&partida);
        if (!precio) return;
        Retenido<UnidadDeObra> unidad;
        if (precio->ReferenciaUnidad().Get(unidad.Recibir()) >= 0 && unidad) alUnidad(*unidad);
      },
      [](PartidaBase&) { return true; });
  recorrido.Visitar(presupuesto);
}

// Appends the chapter and its ancestors (through `padre`) until one already in the set.
template <class C, class Padre>
void AnadirCadena(C* capitulo, PtObjectSet& capitulos, Ids& ids, Padre padre) {
  Retenido<C> actual(capitulo);
  while (actual) {
    const uint64_t id = Id(*actual);
    // The walk stops at the first chapter already in the set, whose ancestors came with it.
    // Example: element E1 in chapter A under B adds A and B; element E2 in chapter C under A then
    // adds only C.
    if (ids.count(id)) break;
    AnadirUnico(capitulos, ids, actual.get());
    actual.Recibir() = padre(*actual);
  }
}

}  // namespace

void ReunirDePartidas(Presupuesto& presupuesto, PtObjectSet& unidades) {
  Ids ids = IdsDe(unidades);
  // Duplicates are dropped here through ids, including units the caller had already put in the
  // set.
  PorUnidad(presupuesto, [&](UnidadDeObra& unidad) { AnadirUnico(unidades, ids, &unidad); });
}

void ReunirUnidades(Presupuesto& presupuesto, PtObjectSet& unidades) {
  // Each reached unit appends its auxiliary units through its own gatherer; this function does no
  // filtering of its own.
  PorUnidad(presupuesto, [&](UnidadDeObra& unidad) { unidad.ReunirUnidadesAuxiliares(unidades); });
}

void ReunirElementos(Presupuesto& presupuesto, PtObjectSet& elementos) {
  PorUnidad(presupuesto, [&](UnidadDeObra& unidad) { unidad.ReunirElementos(elementos); });
}

void ReunirPresupuestos(Presupuesto& presupuesto, PtObjectSet& presupuestos) {
  Ids ids = IdsDe(presupuestos);
  // No item is passed to the first callback. Only PartidaPresupuesto references are followed, and
  // each referenced budget is appended and then walked.
  Recorrido recorrido([](Partida&) {},
                      [&](PartidaBase& partida) {
                        if (!dynamic_cast<PartidaPresupuesto*>(&partida)) return false;
                        Retenido<Presupuesto> referido;
                        if (partida.ReferenciaPresupuesto().Get(referido.Recibir()) >= 0 && referido)
                          AnadirUnico(presupuestos, ids, referido.get());
                        return true;
                      });
  recorrido.Visitar(presupuesto);
}

void ReunirCapitulosElementos(Presupuesto& presupuesto, PtObjectSet& capitulos) {
  PtObjectSet elementos(presupuesto.GetBase());
  ReunirElementos(presupuesto, elementos);
  Ids ids = IdsDe(capitulos);
  for (int k = 0; k < elementos.GetNum(); ++k) {
    Retenido<Elemento> elemento;
    PtObject* objeto = nullptr;
    if (elementos.Get(objeto, k, 0) < 0 || !objeto) continue;
    // The holder takes the cast result. When the cast fails, the reference Get took is released by
    // hand instead.
    elemento.Recibir() = dynamic_cast<Elemento*>(objeto);
    if (!elemento) {
      objeto->Forget();
      continue;
    }
    AnadirCadena(elemento->BuscarCapitulo(), capitulos, ids, [](CapituloElementos& c) { return c.Padre(); });
  }
}

void ReunirCapitulosUnidades(Presupuesto& presupuesto, PtObjectSet& capitulos) {
  PtObjectSet unidades(presupuesto.GetBase());
  ReunirUnidades(presupuesto, unidades);
  // Auxiliary units and priced units both go into the list, so chapters of both are climbed;
  // ReunirDePartidas skips units already there.
  ReunirDePartidas(presupuesto, unidades);
  Ids ids = IdsDe(capitulos);
  for (int k = 0; k < unidades.GetNum(); ++k) {
    PtObject* objeto = nullptr;
    if (unidades.Get(objeto, k, 0) < 0 || !objeto) continue;
    Retenido<PtObject> retenido(objeto);
    auto* unidad = dynamic_cast<UnidadDeObra*>(objeto);
    if (!unidad) continue;
    // Unit chapters climb through CapituloSuperior rather than Padre.
    AnadirCadena(unidad->BuscarCapitulo(), capitulos, ids,
                 [](CapituloUnidades& c) { return c.CapituloSuperior(); });
  }
}

void AnadirPartida(Presupuesto& presupuesto, Partida* partida) {
  if (!partida) return;
  // The item is appended to the budget's list, then given its parent, and only then stored, so the
  // stored item records its budget.
  presupuesto.Comprobar(presupuesto.Partidas().Append(partida));
  partida->PonerPresupuestoPadre(&presupuesto);
  partida->Comprobar(partida->Store(0));
}

}  // namespace recorrido_presupuesto
