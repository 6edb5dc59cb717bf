// TramoPliego: a stretch of a stored specification document's article list. A document keeps its
// first articles in its own list and those appended after it was stored in stretches of at most
// kArticulosPorTramo entries (Pliego::AnadirArticuloGuardado), so that one more article writes one
// stretch, not the whole document. Each stretch names its document; every stretch but the last of
// a document is full.
#pragma once

#include "persistence/turno.h"

class ArticuloPliego;
class Pliego;
class TramoPliego;
KALVIO_COMPANEROS_TURNO(TramoPliego);

// Persistent members in schema order: X(number's name, field, type code). 0: reference or list of
// references (the list is indexed by the articles it holds).
#define PT_MEMBERS_TramoPliego(X) \
  X(kPliego, pliego_, 0)          \
  X(kArticulos, articulos_, 0)

class TramoPliego : public Turno {
  PT_CLASS(TramoPliego)
 public:
  static constexpr int kArticulosPorTramo = 128;

  TramoPliego() = default;
  TramoPliego(PtBase* base, const PtObjId* id, PtPtr2SurrTuple*& tupla) : Turno(base, id, tupla) {}

  PtOnDemandSetOf<ArticuloPliego>& Articulos() { return articulos_; }
  // Whether the stretch belongs to the document (compared by identifier, nothing loaded).
  bool DelPliego(const Pliego& pliego) const;
  void AsignarPliego(Pliego* pliego);

 private:
  PtOnDemandOf<Pliego> pliego_;
  PtOnDemandSetOf<ArticuloPliego> articulos_;
};
