// Pliego: the technical specification document of a database, the root that lists its
// specification articles. One is stored with every works database; the document of a database is
// the first object of its PliegoAllSet.
#pragma once

#include "persistence/turno.h"

class ArticuloPliego;
class Pliego;
KALVIO_COMPANEROS_TURNO(Pliego);

// Persistent members in schema order: X(number's name, field, type code). 0: list of references.
#define PT_MEMBERS_Pliego(X) X(kArticulos, articulos_, 0)

class Pliego : public Turno {
  PT_CLASS(Pliego)
 public:
  // An empty document (no articles).
  Pliego() = default;
  Pliego(PtBase* base, const PtObjId* id, PtPtr2SurrTuple*& tupla) : Turno(base, id, tupla) {}

  // The article list, in stored order.
  PtOnDemandSetOf<ArticuloPliego>& Articulos() { return articulos_; }

 private:
  PtOnDemandSetOf<ArticuloPliego> articulos_;
};
