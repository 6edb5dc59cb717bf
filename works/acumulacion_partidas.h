// AcumulacionPartidas: the set that budget items accumulate into (Partida::AcumularEnLista): one
// priced item per unit of work, whose quantities are the weighted sums of the items of that unit.
// The item of a unit is found through an index from the unit to its position in the list, kept
// beside the list, so accumulating n items costs n lookups, not n searches of the list.
//
// Whose items: an accumulation over a list the caller passes in appends to that list and leaves
// every item it created to the caller. An accumulation made without a list keeps a list of its
// own, and the items it created are deleted from the database when it is discarded (Descartar or
// its destructor): an operation that only needs the sums leaves no stored item behind. The items of
// an accumulation of its own are never to be listed by a chapter or budget.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "works/partida_precio.h"

class AcumulacionPartidas {
 public:
  // Over the caller's list of priced items of `base`; the list may already hold items (they are
  // indexed on the first lookup). While the accumulation lives the list only grows.
  AcumulacionPartidas(PtBase* base, PartidaPrecioOnDemandLSet& lista);
  // Over an empty list of its own on `base`.
  explicit AcumulacionPartidas(PtBase* base);
  AcumulacionPartidas(const AcumulacionPartidas&) = delete;
  AcumulacionPartidas& operator=(const AcumulacionPartidas&) = delete;
  // An accumulation of its own deletes what it created (a database failure there is not
  // reported: call Descartar first to see it).
  ~AcumulacionPartidas();

  PtBase* Base() const { return base_; }
  PartidaPrecioOnDemandLSet& Lista() { return *lista_; }
  bool EsPropia() const { return propia_ != nullptr; }
  int Numero() { return lista_->GetNum(); }
  // The item at the position, held by the caller; null for an entry whose item is gone.
  PartidaPrecio* Obtener(int posicion);
  // The list's first item priced by the unit, held by the caller; null when none.
  PartidaPrecio* Buscar(UnidadDeObra* unidad);
  // Appends an item made by the accumulation (assigned to the base, priced by its unit) and
  // indexes it.
  void AnadirCreada(PartidaPrecio* partida);
  // Of its own: deletes every item it created, in one transaction, and empties the list. Over the
  // caller's list: nothing (the items are the caller's).
  void Descartar();

 private:
  using Clave = uint64_t;
  // The unit's identity in the index: its object identity, or its address while not stored.
  static Clave ClaveDe(const PtObject* unidad);
  // The key of the item's unit; 0 without a unit (or when it is gone).
  static Clave ClaveDe(PartidaPrecio& partida);
  // Indexes the entries appended since the last lookup.
  void Indexar();
  void Reindexar();

  PtBase* base_;
  std::unique_ptr<PartidaPrecioOnDemandLSet> propia_;
  PartidaPrecioOnDemandLSet* lista_;
  std::unordered_map<Clave, int> posiciones_;
  int indexadas_ = 0;
  // Positions of the items this accumulation created.
  std::vector<int> creadas_;
};
