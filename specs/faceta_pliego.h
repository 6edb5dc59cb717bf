// FacetaPliego: a facet of the technical specifications, a coded heading with a text under which
// paragraphs are grouped. Each paragraph refers to at most one facet; deleting a facet clears it
// from every paragraph that refers to it.
#pragma once

#include "persistence/iterador.h"
#include "persistence/turno.h"

class FacetaPliego;
KALVIO_COMPANEROS_TURNO(FacetaPliego);
// The compact sets: temporary results of the find by code and of lookups by identity.
using FacetaPliegoOnDemandCSet = PtOnDemandSetOf<FacetaPliego>;
using FacetaPliegoIndirectCSet = PtObjectSetOf<FacetaPliego>;

// Persistent members in schema order: X(number's name, field, type code[, .Key()]). The code is
// a key: finding a facet by code goes through the index.
#define PT_MEMBERS_FacetaPliego(X) \
  X(kCodigo, codigo_, 11, .Key())  \
  X(kTexto, texto_, 11)

class FacetaPliego : public Turno {
  PT_CLASS(FacetaPliego)
 public:
  FacetaPliego() = default;
  FacetaPliego(PtBase* base, const PtObjId* id, PtPtr2SurrTuple*& tupla) : Turno(base, id, tupla) {}

  // The code, stored and answered as given.
  void AsignarCodigo(const PtString& codigo) override { codigo_ = codigo; }
  PtString ObtenerCodigo() const override { return codigo_; }
  void PonerTexto(const PtString& texto) { texto_ = texto; }
  PtString Texto() const { return texto_; }

  // The facet of the target database with this code (held by the caller), or a new one made and
  // stored there with this code and text (no other member). A failed store raises error_poet.
  FacetaPliego* ObtenerEnBase(PtBase* destino);
  // In one transaction: clears the facet from every paragraph that refers to it (each stored),
  // then deletes it. Answers the deletion's status; only a deletion that succeeded (or found the
  // facet already gone) commits, anything else leaves facet and paragraphs as they were.
  int Delete(int depth = 0, int lock = -1, int watch = -1) override;

  // Copies into another database, each a new facet held by the caller: the shared members only
  // (stored, then copied: the caller stores again); with the code and text too (stored).
  FacetaPliego* CopiarEnBase(PtBase* destino) override;
  virtual FacetaPliego* CopiarEnBaseConVinculos(PtBase* destino);
  // The shared members, then the other facet's code and text.
  void CopiarDesde(const Turno& otro) override;

 private:
  PtString codigo_;
  PtString texto_;
};

using IteradorFacetaPliego = IteradorDe<FacetaPliego, FacetaPliego::kCodigo, false>;
