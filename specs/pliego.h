// Pliego: the technical specification document of a database, the root that lists its
// specification articles. One is stored with every works database; the document of a database is
// the first object of its PliegoAllSet. A transient document (never stored) is the result
// container of the collectors, which append to its article list. A stored document keeps the
// articles appended to it one by one in stretches of their own (TramoPliego): its article list is
// its own entries followed by those of its stretches, in order.
#pragma once

#include "persistence/turno.h"
#include "specs/tramo_pliego.h"

class ArticuloPliego;
class Banco;
class Elemento;
class Pliego;
class Presupuesto;
class UnidadDeObra;
KALVIO_COMPANEROS_TURNO(Pliego);

// Persistent members in schema order: X(number's name, field, type code). 0: list of references.
// The stretches came after the class's version 9 was fixed; a document stored without them reads
// with none, so databases of before open without a conversion.
#define PT_MEMBERS_Pliego(X)   \
  X(kArticulos, articulos_, 0) \
  X(kTramos, tramos_, 0)

class Pliego : public Turno {
  PT_CLASS(Pliego)
 public:
  // An empty document (no articles).
  Pliego() = default;
  Pliego(PtBase* base, const PtObjId* id, PtPtr2SurrTuple*& tupla) : Turno(base, id, tupla) {}

  // --- the article list (the document is not stored, except by ReunirTramos and
  // AnadirArticuloGuardado) ---
  // The whole list to read: the document's own entries followed by its stretches', as they stand
  // at the call (the next call shows later changes). Reading writes nothing and leaves the
  // stretches where they are; the list changes only through the operations below.
  PtOnDemandSetOf<ArticuloPliego>& Articulos();
  // Deletes the stored document with its stretches, in one transaction (nothing on a failure).
  int Delete(int depth = 0, int lock = -1, int watch = -1) override;
  // The number of articles listed, stretches included, without bringing them in.
  int NumeroArticulos();
  // Appends the article, also when it is listed already.
  void AnadirArticulo(ArticuloPliego* articulo);
  // Appends the article at the end of a stored document and stores what that changes, in one
  // transaction: the last stretch, or a new stretch and the document (whose own list, when longer
  // than a stretch, is moved into stretches first). The cost does not grow with the document. A
  // document that is not stored takes it in its own list and is stored. On a failure the document
  // and its stretches are as stored before, and the error raises.
  void AnadirArticuloGuardado(ArticuloPliego* articulo);
  // Deletes one entry of the article when listed; otherwise nothing. The stretches are gathered
  // only when the entry is in one of them.
  void QuitarArticulo(ArticuloPliego* articulo);
  // Inserts before the entry at 0 <= posicion < number of articles; otherwise nothing. The
  // stretches are gathered only for a place among their entries.
  void InsertarArticulo(ArticuloPliego* articulo, int posicion);
  // This document's article with exactly the title (the first listed when several), held by the
  // caller; null when none. Found through the title index, without reading the list's articles.
  ArticuloPliego* ArticuloTitulado(const PtString& titulo);
  // The number of articles of the first unit of the database (extent order) that has any; 0 when
  // none has, or without a database.
  int HayUnidadesAsociadas();

  // --- searches (pliego_busquedas.cpp): the objects whose member holds the text (any run before
  // and after it) are added to the caller's set; "*" in the text is any run, nothing else is
  // special ---
  // Everything below in this order; a paragraph matching both its texts is added once.
  void BuscarTexto(const PtString& texto, PtObjectSet& resultado);
  void BuscarParrafosTexto(const PtString& texto, PtObjectSet& resultado);
  void BuscarParrafosTexto2(const PtString& texto, PtObjectSet& resultado);
  // This document's articles by title.
  void BuscarArticulos(const PtString& texto, PtObjectSet& resultado);
  void BuscarFacetas(const PtString& texto, PtObjectSet& resultado);
  void BuscarAmbitos(const PtString& texto, PtObjectSet& resultado);
  // Specification chapters by title.
  void BuscarCapitulos(const PtString& texto, PtObjectSet& resultado);

  // --- collectors (pliego_colectores.cpp): each appends to the result container's list the
  // articles that apply to the source, each once; nothing when this document lists no article
  // (but ReunirArticulosElementoYCapitulos always takes the element's own). An entry whose
  // article is gone is skipped. Results said sorted are in ascending order number ---
  void ReunirArticulosBanco(Banco* banco, Pliego& resultado);
  void ReunirArticulosElementos(PtObjectSet& elementos, Pliego& resultado);
  void ReunirArticulosUnidades(PtObjectSet& unidades, Pliego& resultado);
  void ReunirArticulosCapitulosElementos(PtObjectSet& capitulos, Pliego& resultado);
  void ReunirArticulosCapitulosUnidades(PtObjectSet& capitulos, Pliego& resultado);
  // The element's articles, then those of its chapter and every ancestor (a chapter met again
  // ends the climb).
  void ReunirArticulosElementoYCapitulos(Elemento* elemento, Pliego& resultado);
  // The object's articles; sorted.
  void ReunirArticulosElemento(Elemento* elemento, Pliego& resultado);
  void ReunirArticulosUnidad(UnidadDeObra* unidad, Pliego& resultado);
  // Everything that applies to the budget: its own articles, the bank's, those of its elements,
  // units (auxiliary and priced), element and unit chapter chains and of the budgets it reaches
  // (each budget once, so budgets that include each other end); sorted.
  void ReunirArticulosPresupuesto(Presupuesto* presupuesto, Pliego& resultado);
  // For each budget its own articles and ReunirArticulosPresupuesto; sorted.
  void ReunirArticulosPresupuestos(PtObjectSet& presupuestos, Pliego& resultado);
  // ReunirArticulosPresupuesto of a temporary budget made of one priced item of the unit; the
  // temporary item and budget are deleted again: nothing of them stays stored.
  void ReunirArticulosUnidadConPresupuesto(UnidadDeObra* unidad, Pliego& resultado);
  // The unit and unit-chapter part of the same temporary budget; sorted; nothing stays stored.
  void ReunirArticulosUnidadBasico(UnidadDeObra* unidad, Pliego& resultado);

  // --- transfer (pliego_traslado.cpp) ---
  // ArticuloPliego::TrasladarAsociaciones of each article into the target; answers the target's
  // document (held by the caller) or null.
  Pliego* TrasladarArticulos(PtBase* destino, bool crear);
  // When the source object's database has a document and none of its units carries articles: for
  // each article of this document, the same-titled article of the source gives its associations
  // to this database, creating what is missing; with the progress window titled "L_PLIEGO_1",
  // whose cancel raises interrupcion_proceso and keeps the articles done before.
  void ActualizarAsociacionesArticulos(Turno* fuente);

 private:
  friend class ColeccionArticulos;
  // Brings the stretches' entries into the document's own list, after its own, and stores the
  // document and deletes the stretches in one transaction (on a base open for reading only, in
  // memory alone). Only a change of the list among the stretches' entries calls it (never a
  // read); nothing when there are none.
  void ReunirTramos();
  // Moves every entry of the document's own list, in order, into new stretches (in memory).
  void RepartirEnTramos();
  TramoPliego* NuevoTramo();
  // The position of the article in the whole list (the first when listed more than once), or -1.
  int PosicionArticulo(ArticuloPliego* articulo);
  PtOnDemandSetOf<ArticuloPliego> articulos_;
  PtObjectSetOf<TramoPliego> tramos_;
  // Not stored: the whole list as Articulos() last put it together for a document with stretches.
  PtOnDemandSetOf<ArticuloPliego> lista_;
};
