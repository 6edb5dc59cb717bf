// ArticuloPliego: an article of the technical specifications: a titled, numbered piece of text
// made of paragraphs, listed by the database's specification document and associated with the
// units, elements, unit and element chapters and budgets it applies to. Every association is kept
// on both sides: the article's operations change the article's list and the other object's list
// together and store the other object (the caller stores the article).
#pragma once

#include <cstdint>

#include "persistence/iterador.h"
#include "persistence/turno.h"
#include "specs/parrafo_pliego.h"

class ArticuloPliego;
class Banco;
class CapituloElementos;
class CapituloUnidades;
class Elemento;
class Pliego;
class Presupuesto;
class UnidadDeObra;
template <class T>
struct AsociacionArticulo;

// Query over articles: the title, the order number and the lists and reference that hold a given
// object (each "at least one entry"), and the two sorts.
template <class T>
class ConsultaArticuloPliegoDe : public ConsultaTurnoDe<T> {
 public:
  using ConsultaTurnoDe<T>::ConsultaTurnoDe;
  // The title equal to the text or matching a "*" pattern.
  int CondicionTitulo(const PtString& titulo, int comparacion = 1) {
    return this->Filtrar(T::kTitulo, pt::Value(titulo), comparacion);
  }
  int CondicionOrden(int32_t orden, int comparacion = 1) {
    return this->Filtrar(T::kOrden, pt::Value(orden), comparacion);
  }
  int CondicionUnidad(const PtObject* unidad) { return Lista(T::kUnidades, unidad); }
  int CondicionElemento(const PtObject* elemento) { return Lista(T::kElementos, elemento); }
  int CondicionCapituloUnidades(const PtObject* capitulo) { return Lista(T::kCapitulosUnidades, capitulo); }
  int CondicionCapituloUnidades(const PtRef& capitulo) {
    return this->FiltrarObjeto(T::kCapitulosUnidades, 1, 5, capitulo);
  }
  int CondicionCapituloElementos(const PtObject* capitulo) { return Lista(T::kCapitulosElementos, capitulo); }
  int CondicionCapituloElementos(const PtRef& capitulo) {
    return this->FiltrarObjeto(T::kCapitulosElementos, 1, 5, capitulo);
  }
  int CondicionPresupuesto(const PtObject* presupuesto) { return Lista(T::kPresupuestos, presupuesto); }
  int CondicionBanco(const PtObject* banco) { return this->FiltrarObjeto(T::kBanco, 1, 0, banco); }
  int CondicionParrafo(const PtObject* parrafo) { return Lista(T::kParrafos, parrafo); }
  int OrdenarPorTitulo(int orden = 0) { return this->Ordenar(T::kTitulo, orden); }
  int OrdenarPorOrden(int orden = 0) { return this->Ordenar(T::kOrden, orden); }

 private:
  int Lista(int m, const PtObject* objeto) { return this->FiltrarObjeto(m, 1, 5, objeto); }
};

KALVIO_COMPANEROS_CON_CONSULTA(ArticuloPliego, ConsultaArticuloPliegoDe);

// Persistent members in schema order: X(number's name, field, type code[, .Key()]). Type codes:
// 11 text, 8 32-bit integer, 0 reference or list. The title is the article's key.
#define PT_MEMBERS_ArticuloPliego(X)             \
  X(kTitulo, titulo_, 11, .Key())                \
  X(kOrden, orden_, 8)                           \
  X(kUnidades, unidades_, 0)                     \
  X(kElementos, elementos_, 0)                   \
  X(kCapitulosUnidades, capitulosUnidades_, 0)   \
  X(kCapitulosElementos, capitulosElementos_, 0) \
  X(kPresupuestos, presupuestos_, 0)             \
  X(kBanco, banco_, 0)                           \
  X(kParrafos, parrafos_, 0)

class ArticuloPliego : public Turno {
  PT_CLASS(ArticuloPliego)
  template <class T>
  friend struct AsociacionArticulo;

 public:
  ArticuloPliego() = default;
  ArticuloPliego(PtBase* base, const PtObjId* id, PtPtr2SurrTuple*& tupla) : Turno(base, id, tupla) {}

  // --- title, order, bank ---
  void AsignarTitulo(const PtString& titulo) override { titulo_ = titulo; }
  PtString ObtenerTitulo() const override { return titulo_; }
  void AsignarOrden(int32_t orden) { orden_ = orden; }
  int32_t Orden() const { return orden_; }
  void AsignarBanco(Banco* banco);
  // The bank, held by the caller; null when unset or no longer loadable.
  Banco* BancoArticulo();

  // --- associations, five kinds of one pattern (articulo_pliego_asociaciones.cpp) ---
  // The list getter first removes the entries whose object is gone (the article is then stored).
  // Asociar: appends when not listed, the other side adds the article, the other object is stored.
  // AsociarDe: Asociar for each object of the other article's list. Insertar: at 0 <= position <
  // length only (no duplicate test), both sides. Desasociar: when listed, both sides. Desasociar
  // (plural): every entry whose object loads, last first, both sides. RetirarDe: the article goes
  // from each object's list, its own list stays.
  PtOnDemandSetOf<UnidadDeObra>& Unidades();
  void AsociarUnidad(UnidadDeObra* unidad);
  void AsociarUnidadesDe(ArticuloPliego& otro);
  void InsertarUnidad(UnidadDeObra* unidad, int posicion);
  void DesasociarUnidad(UnidadDeObra* unidad);
  void DesasociarUnidades();
  void RetirarDeUnidades();

  PtOnDemandSetOf<Elemento>& Elementos();
  void AsociarElemento(Elemento* elemento);
  void AsociarElementosDe(ArticuloPliego& otro);
  void InsertarElemento(Elemento* elemento, int posicion);
  void DesasociarElemento(Elemento* elemento);
  void DesasociarElementos();
  void RetirarDeElementos();

  PtOnDemandSetOf<CapituloUnidades>& CapitulosUnidades();
  void AsociarCapituloUnidades(CapituloUnidades* capitulo);
  void AsociarCapitulosUnidadesDe(ArticuloPliego& otro);
  void InsertarCapituloUnidades(CapituloUnidades* capitulo, int posicion);
  void DesasociarCapituloUnidades(CapituloUnidades* capitulo);
  void DesasociarCapitulosUnidades();
  void RetirarDeCapitulosUnidades();

  PtOnDemandSetOf<CapituloElementos>& CapitulosElementos();
  void AsociarCapituloElementos(CapituloElementos* capitulo);
  void AsociarCapitulosElementosDe(ArticuloPliego& otro);
  void InsertarCapituloElementos(CapituloElementos* capitulo, int posicion);
  void DesasociarCapituloElementos(CapituloElementos* capitulo);
  void DesasociarCapitulosElementos();
  void RetirarDeCapitulosElementos();

  PtOnDemandSetOf<Presupuesto>& Presupuestos();
  void AsociarPresupuesto(Presupuesto* presupuesto);
  void AsociarPresupuestosDe(ArticuloPliego& otro);
  void InsertarPresupuesto(Presupuesto* presupuesto, int posicion);
  void DesasociarPresupuesto(Presupuesto* presupuesto);
  void DesasociarPresupuestos();
  void RetirarDePresupuestos();

  // The five AsociarXDe / DesasociarX (plural), kinds in the order units, elements, unit chapters,
  // element chapters, budgets.
  void AsociarTodoDe(ArticuloPliego& otro);
  void DesasociarTodo();
  // Takes the article out of its bank's list (bank stored); nothing without a bank.
  void QuitarDeBanco();
  // Takes the article out of its database's document (stored); nothing without a document.
  void QuitarDePliego();

  // --- paragraphs (the article is not stored) ---
  PtOnDemandSetOf<ParrafoPliego>& Parrafos() { return parrafos_; }
  // Appends the paragraph unless listed.
  void AnadirParrafo(ParrafoPliego* parrafo);
  // Position 0 or inside the list: inserts before that entry (no duplicate test); the length:
  // AnadirParrafo; any other position: nothing.
  void InsertarParrafo(ParrafoPliego* parrafo, int posicion);
  // Deletes one entry of the paragraph when listed.
  void QuitarParrafo(ParrafoPliego* parrafo);

  // --- other databases (articulo_pliego_traslado.cpp) ---
  // The article of the target's document with this title, given this article's associations
  // matched there by code (kinds in the order unit chapters, element chapters, units, elements,
  // budgets; an object the target lacks is copied there first when `crear`, skipped otherwise;
  // nothing twice) and the target's bank when this article has one; held by the caller. When the
  // target's document has no such article one is made there with the title, order number and the
  // paragraphs' counterparts, and no association. Null when the target has no document.
  ArticuloPliego* TrasladarAsociaciones(PtBase* destino, bool crear);
  // As TrasladarAsociaciones without bank and without creating anything; nothing when the target
  // has no article of this title.
  void CopiarAsociacionesABase(PtBase* destino);
  // Afterwards the target holds the article of this title (made as TrasladarAsociaciones makes it
  // when missing), associated with every object of the target whose code is that of one of this
  // article's associated objects; nothing else is created.
  void CopiarABase(PtBase* destino);

  // --- copies (articulo_pliego_copias.cpp), each a new article held by the caller ---
  // Shared members only: stored, then copied (the caller stores again).
  ArticuloPliego* CopiarEnBase(PtBase* destino) override;
  // The shared members, title, order number; the paragraph list becomes the paragraphs of this
  // database with the identity strings of the other's, in its order. No association, no bank.
  void CopiarDesde(const Turno& otro) override;
  // As CopiarEnBase, then title, order number and the paragraphs of the target with the same
  // identity strings (a copy of the paragraph made there when it has none); stored.
  virtual ArticuloPliego* CopiarEnBaseConVinculos(PtBase* destino);

  // In one transaction: out of the document, out of every associated object and of the bank (each
  // stored), then deleted. Answers the deletion's status; only a deletion that succeeded (or found
  // the article gone) commits, anything else leaves every object as it was. Paragraphs stay.
  int Delete(int depth = 0, int lock = -1, int watch = -1) override;

  // Re-sorts the set in place by "TITULO" or "ORDEN" (direction 2 descending, any other ascending);
  // any other key leaves it unchanged.
  static void Ordenar(PtObjectSet& articulos, const PtString& clave, int direccion);

 private:
  template <class T>
  PtOnDemandSetOf<T>& Purgada();
  template <class T>
  void Asociar(T* objeto);
  template <class T>
  void AsociarDe(ArticuloPliego& otro);
  template <class T>
  void Insertar(T* objeto, int posicion);
  template <class T>
  void Desasociar(T* objeto);
  template <class T>
  void DesasociarTodos();
  template <class T>
  void RetirarDe();
  template <class T>
  void Trasladar(ArticuloPliego& destino, PtBase* base, bool crear);
  // The article of the target with this title (held by the caller); null when the target has no
  // document or no such article. `pliego` receives the target's document (held) when it has one.
  ArticuloPliego* BuscarEn(PtBase* destino, Pliego*& pliego);
  // A new article of the target's document with this title, order number and paragraphs; held.
  ArticuloPliego* CrearEn(PtBase* destino, Pliego& pliego);
  void Enlazar(ArticuloPliego& destino, PtBase* base, bool crear);

  PtString titulo_;
  int32_t orden_ = 0;
  PtOnDemandSetOf<UnidadDeObra> unidades_;
  PtOnDemandSetOf<Elemento> elementos_;
  PtOnDemandSetOf<CapituloUnidades> capitulosUnidades_;
  PtOnDemandSetOf<CapituloElementos> capitulosElementos_;
  PtOnDemandSetOf<Presupuesto> presupuestos_;
  PtOnDemandOf<Banco> banco_;
  PtOnDemandSetOf<ParrafoPliego> parrafos_;
};

using IteradorArticuloPliego = IteradorDe<ArticuloPliego, ArticuloPliego::kTitulo, false>;
