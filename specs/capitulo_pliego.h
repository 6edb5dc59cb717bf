// CapituloPliego: a chapter of the technical specifications, a node of a tree of chapters that
// groups specification articles. Every walk of the tree visits a chapter at most once, so a tree
// made to loop by attaching chapters under each other still ends.
#pragma once

#include <cstdint>

#include "bank/arbol_capitulos.h"
#include "persistence/iterador.h"
#include "persistence/turno.h"

class ArticuloPliego;
class CapituloPliego;
KALVIO_COMPANEROS_TURNO(CapituloPliego);

// Persistent members in schema order: X(number's name, field, type code[, .Key()]). Type codes:
// 11 text, 0 reference or list, 1 8-bit integer. The code is a key: finding by code uses the index.
#define PT_MEMBERS_CapituloPliego(X)   \
  X(kCodigo, codigo_, 11, .Key())      \
  X(kTitulo, titulo_, 11)              \
  X(kArticulos, articulos_, 0)         \
  X(kSubcapitulos, subcapitulos_, 0)   \
  X(kEsSubcapitulo, esSubcapitulo_, 1) \
  X(kPadre, padre_, 0)

class CapituloPliego : public Turno {
  PT_CLASS(CapituloPliego)
  friend struct ArbolCapitulos<CapituloPliego>;

 public:
  CapituloPliego() = default;
  CapituloPliego(PtBase* base, const PtObjId* id, PtPtr2SurrTuple*& tupla) : Turno(base, id, tupla) {}

  // Forgets the level computed before the load.
  void Activate() override {
    Turno::Activate();
    nivel_ = -1;
  }

  // Code and title, stored and answered as given.
  void AsignarCodigo(const PtString& codigo) override { codigo_ = codigo; }
  PtString ObtenerCodigo() const override { return codigo_; }
  PtString CodigoGuardado() const { return codigo_; }
  void AsignarTitulo(const PtString& titulo) override { titulo_ = titulo; }
  PtString ObtenerTitulo() const override { return titulo_; }

  // --- lists (this chapter is not stored) ---
  // Appends the article (status checked); answers the status.
  int AnadirArticulo(ArticuloPliego* articulo);
  // Deletes the article's entry when listed (status answered); otherwise the failed find's status.
  int QuitarArticulo(ArticuloPliego* articulo);
  // Appends the child, marks it a sub-chapter pointing here and stores it; the store's status.
  // Checks neither that the child is free nor that no loop forms.
  int AnadirSubcapitulo(CapituloPliego* hijo) {
    return ArbolCapitulos<CapituloPliego>::AnadirSubcapitulo(*this, hijo);
  }
  // Removes the child's entry, clears its flag and stores it (its parent reference stays); the
  // failed find's status when not listed.
  int QuitarSubcapitulo(CapituloPliego* hijo) {
    return ArbolCapitulos<CapituloPliego>::QuitarSubcapitulo(*this, hijo);
  }
  PtOnDemandSetOf<ArticuloPliego>& Articulos() { return articulos_; }
  CapituloPliegoOnDemandLSet& Subcapitulos() { return subcapitulos_; }
  bool EsSubcapitulo() const { return esSubcapitulo_ != 0; }
  // The parent (held by the caller), or null.
  CapituloPliego* CapituloPadre() { return ArbolCapitulos<CapituloPliego>::Padre(*this); }
  // 1 for a root, else 1 plus the parent's level; computed once per chapter in memory.
  int Nivel() { return ArbolCapitulos<CapituloPliego>::Nivel(*this); }

  // Adds the database's root chapters (flag 0) to the set, in code order.
  static void CapitulosRaiz(PtObjectSet& resultado) { ArbolCapitulos<CapituloPliego>::Raices(resultado); }
  // The chapter with this code in the target database (held by the caller), made there when absent
  // with code and title, its sub-chapter tree (unless `soloEste`) and its parent chain; articles
  // are not copied. A chapter found there is answered unchanged.
  CapituloPliego* CopiarArbolEnBase(PtBase* destino, bool soloEste);
  // In one transaction: out of its parent's list, the whole subtree (each chapter once), then the
  // chapter. Listed articles stay. Answers 99, or -2017 for a chapter not stored; an error leaves
  // everything as it was.
  int Delete(int depth = 0, int lock = -1, int watch = -1) override;

 private:
  PtString codigo_;
  PtString titulo_;
  PtOnDemandSetOf<ArticuloPliego> articulos_;
  CapituloPliegoOnDemandLSet subcapitulos_;
  uint8_t esSubcapitulo_ = 0;
  CapituloPliegoOnDemand padre_;
  int32_t nivel_ = -1;  // transient: -1 until computed
};

using IteradorCapituloPliego = IteradorDe<CapituloPliego, CapituloPliego::kCodigo, false>;
