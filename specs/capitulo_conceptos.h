// CapituloConceptos: a chapter of a price bank's parametric concepts, a node of a tree of chapters
// with its concepts and sub-chapters. Every walk of the tree visits a chapter at most once, so a
// tree made to loop (a chapter below itself) still ends.
#pragma once

#include <cstdint>
#include <vector>

#include "persistence/iterador.h"
#include "persistence/turno.h"
#include "specs/concepto_parametrico.h"

class CapituloConceptos;

// Query over concept chapters: Turno's named conditions and the chapter's code.
template <class T>
class ConsultaCapituloConceptosDe : public ConsultaTurnoDe<T> {
 public:
  using ConsultaTurnoDe<T>::ConsultaTurnoDe;
  // The code (member 0) compared with a text or a "*" pattern.
  int CondicionMiembro0(const PtString& codigo, int comparacion = 1) {
    return this->Filtrar(T::kCodigo, pt::Value(codigo), comparacion);
  }
  int OrdenarPorCodigo(int orden = 0) { return this->Ordenar(T::kCodigo, orden); }
};

KALVIO_COMPANEROS_CON_CONSULTA(CapituloConceptos, ConsultaCapituloConceptosDe);

// Persistent members in schema order: X(number's name, field, type code[, .Key() or .Index(name)]).
// Type codes: 11 text, 0 reference or reference list, 1 8-bit integer. The code is a key: finding
// a chapter by code goes through the index.
#define PT_MEMBERS_CapituloConceptos(X) \
  X(kCodigo, codigo_, 11, .Key())       \
  X(kTitulo, titulo_, 11)               \
  X(kConceptos, conceptos_, 0)          \
  X(kSubcapitulos, subcapitulos_, 0)    \
  X(kEsSubcapitulo, esSubcapitulo_, 1)  \
  X(kPadre, padre_, 0)

class CapituloConceptos : public Turno {
  PT_CLASS(CapituloConceptos)
 public:
  CapituloConceptos() = default;
  CapituloConceptos(PtBase* base, const PtObjId* id, PtPtr2SurrTuple*& tupla) : Turno(base, id, tupla) {}

  void AsignarCodigo(const PtString& codigo) override { codigo_ = codigo; }
  PtString ObtenerCodigo() const override { return codigo_; }
  void AsignarTitulo(const PtString& titulo) override { titulo_ = titulo; }
  PtString ObtenerTitulo() const override { return titulo_; }

  // Appends the concept to member 2 (checked); stores nothing.
  void AnadirConceptoParametrico(ConceptoParametrico* concepto);
  // Appends the child to member 3, marks it as a sub-chapter pointing here and stores it with
  // depth 0 (this chapter is not stored); answers the store's status (checked).
  int AnadirSubcapitulo(CapituloConceptos* hijo);
  // Deletes the concept's entry when member 2 holds it (checked); otherwise nothing.
  void QuitarConceptoParametrico(ConceptoParametrico* concepto);
  // Deletes the child's entry, clears its flag and stores it with depth 0 (status answered); the
  // status of the failed search when member 3 does not hold it. Its parent reference stays.
  int QuitarSubcapitulo(CapituloConceptos* hijo);
  // The parent chapter (held by the caller), or null.
  CapituloConceptos* CapituloPadre();
  CapituloConceptos* CapituloPadre2() { return CapituloPadre(); }
  // The topmost chapter above this one (held by the caller; this chapter itself, held once more,
  // when it has no parent). The climb stops at a chapter already met.
  CapituloConceptos* CapituloRaizDelArbol();
  bool EsSubcapitulo() const { return esSubcapitulo_ != 0; }
  ConceptoParametricoOnDemandLSet& Conceptos() { return conceptos_; }
  CapituloConceptosOnDemandLSet& Subcapitulos() { return subcapitulos_; }

  // Adds to the set the concepts whose code begins with this chapter's code; when none, does the
  // same for each sub-chapter in order, going below a chapter only while the set is still empty.
  // Each chapter is searched at most once.
  void ConceptosDelCapitulo(PtObjectSet& resultado);
  // Deletes (depth 0) every chapter of the database for which ConceptosDelCapitulo finds nothing.
  static void BorrarCapitulosVacios(PtBase* base);
  // Adds to the set the database's root chapters (flag 0) sorted by code.
  static void CapitulosRaiz(PtObjectSet& resultado);
  // Detaches the chapter from its parent (both stored), deletes its sub-chapters (each once, at any
  // depth, deepest first) and then the chapter, without a transaction of its own; answers the final
  // deletion's status unchecked. Listed concepts are not deleted.
  int Delete(int depth = 0, int lock = -1, int watch = -1) override;

 private:
  // Takes the chapter out of its parent's sub-chapter list (both stored); the reference stays.
  void SepararDelPadre();

  PtString codigo_;
  PtString titulo_;
  ConceptoParametricoOnDemandLSet conceptos_;
  CapituloConceptosOnDemandLSet subcapitulos_;
  uint8_t esSubcapitulo_ = 0;
  CapituloConceptosOnDemand padre_;
};

using IteradorCapituloConceptos = IteradorDe<CapituloConceptos, CapituloConceptos::kCodigo, false>;
