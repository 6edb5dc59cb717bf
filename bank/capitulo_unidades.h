// CapituloUnidades: a chapter of the bank's units of work, a node of a tree of chapters. A unit
// belongs to the chapter it is listed in, or else to the chapter whose code is the longest prefix
// of its own; the collectors gather a chapter's units, budgets and parametric concepts.
#pragma once

#include <cstdint>

#include "bank/arbol_capitulos.h"
#include "bank/companeros_banco.h"
#include "persistence/iterador.h"

class CapituloUnidades;
KALVIO_COMPANEROS_CON_CONSULTA(CapituloUnidades, ConsultaCapituloDe);

// Persistent members in schema order: X(number's name, field, type code[, index]). Type codes:
// 11 text, 0 reference or list, 1 8-bit integer.
#define PT_MEMBERS_CapituloUnidades(X)                         \
  X(kCodigo, codigo_, 11, .Index("codigoCapituloUnidadesIX_")) \
  X(kTitulo, titulo_, 11)                                      \
  X(kUnidades, unidades_, 0)                                   \
  X(kSubcapitulos, subcapitulos_, 0)                           \
  X(kEsSubcapitulo, esSubcapitulo_, 1)                         \
  X(kPadre, padre_, 0)                                         \
  X(kArticulosPliego, articulos_, 0)

class CapituloUnidades : public Turno {
  PT_CLASS(CapituloUnidades)
  friend struct ArbolCapitulos<CapituloUnidades>;

 public:
  static constexpr int kListaExplicita = kUnidades;

  CapituloUnidades() = default;
  CapituloUnidades(PtBase* base, const PtObjId* id, PtPtr2SurrTuple*& tupla) : Turno(base, id, tupla) {}

  // --- code and title ---
  // Stores the code with a leading run of '_' as the same number of '!'.
  void AsignarCodigo(const PtString& codigo) override;
  // The code with a leading run of '!' read back as '_'.
  PtString ObtenerCodigo() const override;
  PtString CodigoGuardado() const { return codigo_; }
  void AsignarTitulo(const PtString& titulo) override { titulo_ = titulo; }
  PtString ObtenerTitulo() const override { return titulo_; }

  // --- tree ---
  // Appends the child, marks it attached here and stores it (this chapter is not stored); the
  // store's status, unchecked. Checks neither that the child is free nor that no loop forms.
  int AnadirSubcapitulo(CapituloUnidades* hijo) {
    return ArbolCapitulos<CapituloUnidades>::AnadirSubcapitulo(*this, hijo);
  }
  // Removes the child's entry, clears its flag and stores it; the find status when not listed.
  // The child's parent reference stays.
  int QuitarSubcapitulo(CapituloUnidades* hijo) {
    return ArbolCapitulos<CapituloUnidades>::QuitarSubcapitulo(*this, hijo);
  }
  void SepararDelPadre() { ArbolCapitulos<CapituloUnidades>::SepararDelPadre(*this); }
  // The parent through the reference whatever the flag (held by the caller); null when unset or
  // not loadable.
  CapituloUnidades* Padre() { return ArbolCapitulos<CapituloUnidades>::Padre(*this); }
  CapituloUnidades* CapituloSuperior() { return Padre(); }
  bool TienePadre() const { return esSubcapitulo_ != 0; }
  // 1 for a root, else 1 plus the parent's level; computed once per chapter in memory.
  int Nivel() { return ArbolCapitulos<CapituloUnidades>::Nivel(*this); }
  CapituloUnidadesOnDemandLSet& Subcapitulos() { return subcapitulos_; }
  UnidadDeObraOnDemandLSet& Unidades() { return unidades_; }
  PtOnDemandSetOf<ArticuloPliego>& ArticulosPliego() { return articulos_; }

  // --- explicit units and articles (the chapter is not stored) ---
  void AnadirUnidad(UnidadDeObra* unidad);
  void QuitarUnidad(UnidadDeObra* unidad);
  void AnadirArticuloPliego(PtObject* articulo);
  void QuitarArticuloPliego(PtObject* articulo);
  // Every article of the bank's document that lists the chapter drops it, both sides stored;
  // nothing without a document.
  void DesasociarArticulosPliego();
  // The copy's step for articles: each article this chapter lists gives its associations to the
  // same-titled article of the copy's database, which then lists the copy (both sides stored).
  void LlevarArticulosA(CapituloUnidades& copia);
  // The explicit list (shared tree walks) and the removal of an object from it.
  UnidadDeObraOnDemandLSet& ListaExplicita() { return unidades_; }
  void QuitarObjetoExplicito(PtObject* objeto);

  // --- collectors: each adds to the set it is given ---
  // The units whose code begins with this chapter's, then the explicit ones not found so; mode 0
  // adds nothing to a chapter with subchapters, mode 3 adds the whole subtree without repeats.
  void ReunirUnidades(PtObjectSet& resultado, int modo);
  // ReunirUnidades without the mode-0 test, then the budgets by code (mode 3 recurses).
  void ReunirUnidadesYPresupuestos(PtObjectSet& resultado, int modo);
  // As ReunirUnidadesYPresupuestos, then the parametric concepts by code; `soloUnidades` ends 1
  // when no budget or parametric concept was added here or (mode 3) below, 0 otherwise.
  void ReunirConceptos(PtObjectSet& resultado, int16_t& soloUnidades, int modo);
  // The units by code; when none, the same for each subchapter in order.
  void ReunirUnidadesPorCodigo(PtObjectSet& resultado);
  void ReunirConceptosParametricos(PtObjectSet& resultado);
  void ReunirPresupuestos(PtObjectSet& resultado);

  // --- deletion and copy ---
  // Detaches from the parent and its articles and deletes the chapter in one transaction; a non-zero depth
  // deletes the whole subtree, depth 0 leaves the subchapters as roots. Units are never deleted. -2017
  // unchecked for a chapter not stored; otherwise the chapter's status.
  int Delete(int depth = 0, int lock = -1, int watch = -1) override;
  // The chapter with this code in the target database, made with its ancestor chain (and, unless
  // `soloAscendientes`, its subchapters) when absent; held by the caller.
  CapituloUnidades* CopiarABase(PtBase* destino, bool soloAscendientes);
  void ReunirCadenas1(PtStringLSet& lista) { ArbolCapitulos<CapituloUnidades>::ReunirCadenas1(*this, lista); }

 private:
  void Reunir(PtObjectSet& resultado, int modo, bool presupuestos, bool parametricos, int16_t* soloUnidades);

  PtString codigo_;
  PtString titulo_;
  UnidadDeObraOnDemandLSet unidades_;
  CapituloUnidadesOnDemandLSet subcapitulos_;
  uint8_t esSubcapitulo_ = 0;
  CapituloUnidadesOnDemand padre_;
  PtOnDemandSetOf<ArticuloPliego> articulos_;
  int32_t nivel_ = -1;  // transient: -1 until computed
};

using IteradorCapituloUnidades = IteradorDe<CapituloUnidades, CapituloUnidades::kCodigo, true>;

// Adds the database's root unit chapters (flag 0) to the set, in ascending code order.
void BuscarCapitulosUnidadesRaiz(PtObjectSet& resultado);
// Deletes the database's unit chapters that list nothing and collect no unit in mode 3.
void BorrarCapitulosUnidadesVacios(PtBase* base);
