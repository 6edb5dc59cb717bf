// ParrafoPliego: a paragraph of the technical specifications: a coded pair of texts under a facet,
// applying to a list of geographic scopes. Articles list their paragraphs; a paragraph does not
// point back to them (they are found by a query on the articles' paragraph lists).
#pragma once

#include "persistence/ambito_geografico.h"
#include "persistence/iterador.h"
#include "persistence/turno.h"
#include "specs/faceta_pliego.h"

class ParrafoPliego;

// Query over paragraphs: Turno's named conditions and the scope-list condition the scope's delete
// uses.
template <class T>
class ConsultaParrafoPliegoDe : public ConsultaTurnoDe<T> {
 public:
  using ConsultaTurnoDe<T>::ConsultaTurnoDe;
  // The scope list (member 4) refers to the object, its entries counted by (cuenta, comparacion):
  // (1, 5) is "at least one entry".
  int CondicionMiembro4(int cuenta, int comparacionCuenta, const PtObject* objeto) {
    return this->FiltrarObjeto(T::kAmbitos, cuenta, comparacionCuenta, objeto);
  }
  // The facet (member 3) is the given facet.
  int CondicionFaceta(const PtObject* faceta) { return this->FiltrarObjeto(T::kFaceta, 1, 0, faceta); }
  // The second text (member 2) compared with the value (1 equal; a pattern with "*" matches).
  int CondicionTexto2(const PtString& texto, int comparacion = 1) {
    return this->Filtrar(T::kTexto2, pt::Value(texto), comparacion);
  }
  // Sort on the second text (orden 0 ascending, 1 descending).
  int OrdenarPorTexto2(int orden = 0) { return this->Ordenar(T::kTexto2, orden); }
};

KALVIO_COMPANEROS_CON_CONSULTA(ParrafoPliego, ConsultaParrafoPliegoDe);

// Persistent members in schema order: X(number's name, field, type code[, .Key()]). Type codes:
// 11 text, 0 reference or list. The code is a key: finding a paragraph by code uses the index.
#define PT_MEMBERS_ParrafoPliego(X) \
  X(kCodigo, codigo_, 11, .Key())   \
  X(kTexto, texto_, 11)             \
  X(kTexto2, texto2_, 11)           \
  X(kFaceta, faceta_, 0)            \
  X(kAmbitos, ambitos_, 0)

class ParrafoPliego : public Turno {
  PT_CLASS(ParrafoPliego)
 public:
  ParrafoPliego() = default;
  ParrafoPliego(PtBase* base, const PtObjId* id, PtPtr2SurrTuple*& tupla) : Turno(base, id, tupla) {}

  // --- code and texts (stored as given) ---
  void AsignarCodigo(const PtString& codigo) override { codigo_ = codigo; }
  PtString ObtenerCodigo() const override { return codigo_; }
  void PonerTexto(const PtString& texto) { texto_ = texto; }
  void PonerTexto2(const PtString& texto) { texto2_ = texto; }
  PtString Texto() const { return texto_; }
  PtString Texto2() const { return texto2_; }

  // --- facet ---
  // Sets the facet reference; null clears it.
  void AsignarFaceta(FacetaPliego* faceta);
  // The facet, held by the caller; null when unset or no longer loadable.
  FacetaPliego* Faceta();

  // --- scopes (the paragraph is not stored) ---
  AmbitoGeograficoOnDemandLSet& AmbitosGeograficos() { return ambitos_; }
  // Appends the scope, also when it is listed already.
  void AnadirAmbitoGeografico(AmbitoGeografico* ambito);
  // Inserts the scope before the entry at 0 <= posicion < length; any other position: nothing.
  void InsertarAmbitoGeografico(AmbitoGeografico* ambito, int posicion);
  // Deletes one entry of the scope when listed; otherwise nothing.
  void QuitarAmbitoGeografico(AmbitoGeografico* ambito);
  // The scope's delete step: every entry of the scope goes from every paragraph of its database
  // that lists it, each paragraph stored. Answers 0, or the failing status (the changed paragraphs
  // are read back as stored) so that the delete is abandoned.
  static int QuitarAmbitoDeParrafos(AmbitoGeografico& ambito);

  // --- articles ---
  // Puts into the list the articles of the paragraph's database that list this paragraph; nothing
  // when the database has no specification document.
  void ReunirArticulos(PtObjectSet& resultado);

  // --- other databases ---
  // The paragraph of the target with this code (held by the caller), or a new one made there with
  // the code, both texts, Turno's strings 1 and 2, the facet's and the scopes' counterparts.
  ParrafoPliego* ObtenerEnBase(PtBase* destino);

  // In one transaction: takes the paragraph out of every article that lists it (each stored) and
  // deletes it; facet and scopes stay. Answers the deletion's status; a deletion that did not
  // succeed (nor found the paragraph gone) leaves everything as it was.
  int Delete(int depth = 0, int lock = -1, int watch = -1) override;

  // --- copies (parrafo_pliego_copias.cpp), each a new paragraph held by the caller ---
  // Shared members only: stored, then copied (the caller stores again).
  ParrafoPliego* CopiarEnBase(PtBase* destino) override;
  // The whole paragraph, stored: the shared members (identity string included), the code, both
  // texts, the facet of the target with the facet's identity string (else its counterpart by
  // code, made there when absent) and likewise each scope.
  ParrafoPliego* CopiarConContenidoEnBase(PtBase* destino);
  // The shared members, the other's code and texts, the facet and scopes of this database with the
  // identity strings of the other's (appended after this paragraph's own scopes).
  void CopiarDesde(const Turno& otro) override;
  // A journalled copy: kind-3 entries for the paragraph and kind-1 entries for its articles, then a
  // new paragraph in the target with the shared members, code, texts, and the facet and scopes of
  // the target with the same identity strings (journal snapshots when the target has none).
  virtual ParrafoPliego* CopiarEnBaseConVinculos(PtBase* destino);

 private:
  // Gives the copy the code, both texts and the target's counterparts of the facet and scopes (by
  // identity string first when `porIdentificador`, else by code, made there when absent).
  void LlevarContenidoA(ParrafoPliego& copia, PtBase* destino, bool porIdentificador);

  PtString codigo_;
  PtString texto_;
  PtString texto2_;
  FacetaPliegoOnDemand faceta_;
  AmbitoGeograficoOnDemandLSet ambitos_;
};

using IteradorParrafoPliego = IteradorDe<ParrafoPliego, ParrafoPliego::kCodigo, false>;
