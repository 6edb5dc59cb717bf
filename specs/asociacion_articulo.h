// The five kinds of association of a specification article described once: per kind the list,
// the other side's add and remove, the counterpart by code in another database and the copy
// there; and the article's operations written once over the kind. Included only by the article's
// own sources.
#pragma once

#include "bank/banco.h"
#include "bank/capitulo_elementos.h"
#include "bank/capitulo_unidades.h"
#include "bank/elemento.h"
#include "bank/unidad_de_obra.h"
#include "persistence/retenido.h"
#include "specs/articulo_pliego.h"
#include "works/presupuesto.h"

namespace asociacion_articulo {

// The object of class T of the base whose stored code is exactly `guardado` (held by the caller),
// or null: one query through the code index, the result compared again ("*" is no pattern here).
template <class T>
T* PorCodigoGuardado(PtBase* base, const PtString& guardado) {
  // No base or an empty code gives null without any query.
  if (!base || guardado.IsEmpty()) return nullptr;
  PtAllSetOf<T> extension(base);
  ConsultaDe<T> consulta(base);
  consulta.Filtrar(T::kCodigo, pt::Value(guardado), 1);
  PtOnDemandSet encontrados(base);
  const int estado = extension.Query(&consulta, &encontrados);
  if (estado == pt::kNothingFound) return nullptr;
  ComprobarEstadoBase(estado);
  // Each hit of the indexed query is compared again with == on CodigoGuardado, so only an exact
  // match is returned. The returned object stays held for the caller; every other object read is
  // forgotten.
  for (int k = 0; k < encontrados.GetNum(); ++k) {
    PtObject* objeto = nullptr;
    if (encontrados.Get(objeto, k, 0) < 0 || !objeto) continue;
    auto* tipado = dynamic_cast<T*>(objeto);
    if (tipado && tipado->CodigoGuardado() == guardado) return tipado;
    objeto->Forget();
  }
  return nullptr;
}

}  // namespace asociacion_articulo

// Declared only: any T other than the five specializations below is an incomplete type and fails
// to compile.
template <class T>
struct AsociacionArticulo;

template <>
struct AsociacionArticulo<UnidadDeObra> {
  static PtOnDemandSetOf<UnidadDeObra>& Lista(ArticuloPliego& a) { return a.unidades_; }
  static void Anadir(UnidadDeObra& o, ArticuloPliego* a) { o.AnadirArticuloPliego(a); }
  static void Quitar(UnidadDeObra& o, ArticuloPliego* a) { o.QuitarArticuloPliego(a); }
  // Units and elements copy with CopiarABase(base, true), chapters with CopiarABase(base, false),
  // and budgets through TrasladarA.
  static UnidadDeObra* Copiar(UnidadDeObra& o, PtBase* base) { return o.CopiarABase(base, true); }
};

template <>
struct AsociacionArticulo<Elemento> {
  static PtOnDemandSetOf<Elemento>& Lista(ArticuloPliego& a) { return a.elementos_; }
  static void Anadir(Elemento& o, ArticuloPliego* a) { o.AnadirArticuloPliego(a); }
  static void Quitar(Elemento& o, ArticuloPliego* a) { o.QuitarArticuloPliego(a); }
  static Elemento* Copiar(Elemento& o, PtBase* base) { return o.CopiarABase(base, true); }
};

template <>
struct AsociacionArticulo<CapituloUnidades> {
  static PtOnDemandSetOf<CapituloUnidades>& Lista(ArticuloPliego& a) { return a.capitulosUnidades_; }
  static void Anadir(CapituloUnidades& o, ArticuloPliego* a) { o.AnadirArticuloPliego(a); }
  static void Quitar(CapituloUnidades& o, ArticuloPliego* a) { o.QuitarArticuloPliego(a); }
  static CapituloUnidades* Copiar(CapituloUnidades& o, PtBase* base) { return o.CopiarABase(base, false); }
};

template <>
struct AsociacionArticulo<CapituloElementos> {
  static PtOnDemandSetOf<CapituloElementos>& Lista(ArticuloPliego& a) { return a.capitulosElementos_; }
  static void Anadir(CapituloElementos& o, ArticuloPliego* a) { o.AnadirArticuloPliego(a); }
  static void Quitar(CapituloElementos& o, ArticuloPliego* a) { o.QuitarArticuloPliego(a); }
  static CapituloElementos* Copiar(CapituloElementos& o, PtBase* base) { return o.CopiarABase(base, false); }
};

template <>
struct AsociacionArticulo<Presupuesto> {
  static PtOnDemandSetOf<Presupuesto>& Lista(ArticuloPliego& a) { return a.presupuestos_; }
  static void Anadir(Presupuesto& o, ArticuloPliego* a) { o.AnadirArticuloPliego(a); }
  static void Quitar(Presupuesto& o, ArticuloPliego* a) { o.QuitarArticuloPliego(a); }
  static Presupuesto* Copiar(Presupuesto& o, PtBase* base) { return o.TrasladarA(base); }
};

// Walks from the end, so deleting an entry whose object no longer exists (kNoSuchObject) never
// shifts an entry still to be read. Objects read are forgotten at once. Example: [a, gone, b]
// reads b, deletes gone and reads a, leaving [a, b].
template <class T>
PtOnDemandSetOf<T>& ArticuloPliego::Purgada() {
  auto& lista = AsociacionArticulo<T>::Lista(*this);
  bool quitadas = false;
  for (int k = lista.GetNum() - 1; k >= 0; --k) {
    T* objeto = nullptr;
    const int estado = lista.Get(objeto, k, 0);
    if (estado == pt::kNoSuchObject) {
      Comprobar(lista.Delete());
      quitadas = true;
    } else if (objeto) {
      objeto->Forget();
    }
  }
  // On a base open for reading only the entries are dropped in memory alone: a read never fails.
  if (quitadas && GetBase() && GetBase()->GetOpenMode() == 2) Comprobar(Store(0));
  return lista;
}

template <class T>
void ArticuloPliego::Asociar(T* objeto) {
  auto& lista = AsociacionArticulo<T>::Lista(*this);
  if (!objeto || lista.Find(objeto) >= 0) return;
  Comprobar(lista.Append(objeto));
  AsociacionArticulo<T>::Anadir(*objeto, this);
  objeto->Comprobar(objeto->Store(0));
}

template <class T>
void ArticuloPliego::AsociarDe(ArticuloPliego& otro) {
  // The other article's list is purged first, so dangling entries are not carried. Objects already
  // listed here are skipped by Asociar.
  auto& lista = otro.Purgada<T>();
  for (int k = 0; k < lista.GetNum(); ++k) {
    Retenido<T> objeto;
    if (lista.Get(objeto.Recibir(), k, 0) < 0 || !objeto) continue;
    Asociar<T>(objeto.get());
  }
}

template <class T>
void ArticuloPliego::Insertar(T* objeto, int posicion) {
  auto& lista = AsociacionArticulo<T>::Lista(*this);
  if (!objeto || posicion < 0 || posicion >= lista.GetNum()) return;
  Comprobar(lista.Seek(posicion, 0));
  Comprobar(lista.Insert(objeto));
  AsociacionArticulo<T>::Anadir(*objeto, this);
  objeto->Comprobar(objeto->Store(0));
}

template <class T>
void ArticuloPliego::Desasociar(T* objeto) {
  auto& lista = AsociacionArticulo<T>::Lista(*this);
  // An object not listed changes nothing and is not stored. Otherwise the article's list changes
  // in memory only, as in Asociar.
  if (!objeto || lista.Find(objeto) < 0) return;
  Comprobar(lista.Delete());
  AsociacionArticulo<T>::Quitar(*objeto, this);
  objeto->Comprobar(objeto->Store(0));
}

template <class T>
void ArticuloPliego::DesasociarTodos() {
  auto& lista = AsociacionArticulo<T>::Lista(*this);
  // Back to front, so each Delete leaves the entries still to be visited in place. Entries that
  // can't be read stay in the list.
  for (int k = lista.GetNum() - 1; k >= 0; --k) {
    Retenido<T> objeto;
    if (lista.Get(objeto.Recibir(), k, 0) < 0 || !objeto) continue;
    Comprobar(lista.Delete());
    AsociacionArticulo<T>::Quitar(*objeto, this);
    objeto->Comprobar(objeto->Store(0));
  }
}

template <class T>
void ArticuloPliego::RetirarDe() {
  // Only the other side drops this article. The article's own list keeps its entries, apart from
  // those Purgada removed.
  auto& lista = Purgada<T>();
  for (int k = 0; k < lista.GetNum(); ++k) {
    Retenido<T> objeto;
    if (lista.Get(objeto.Recibir(), k, 0) < 0 || !objeto) continue;
    AsociacionArticulo<T>::Quitar(*objeto, this);
    objeto->Comprobar(objeto->Store(0));
  }
}

template <class T>
void ArticuloPliego::Trasladar(ArticuloPliego& destino, PtBase* base, bool crear) {
  auto& lista = AsociacionArticulo<T>::Lista(*this);
  auto& suya = AsociacionArticulo<T>::Lista(destino);
  for (int k = 0; k < lista.GetNum(); ++k) {
    Retenido<T> objeto;
    if (lista.Get(objeto.Recibir(), k, 0) < 0 || !objeto) continue;
    Retenido<T> contraparte(asociacion_articulo::PorCodigoGuardado<T>(base, objeto->CodigoGuardado()));
    if (!contraparte && crear) contraparte.Recibir() = AsociacionArticulo<T>::Copiar(*objeto, base);
    if (!contraparte || suya.Find(contraparte.get()) >= 0) continue;
    destino.Comprobar(suya.Append(contraparte.get()));
    AsociacionArticulo<T>::Anadir(*contraparte, &destino);
    contraparte->Comprobar(contraparte->Store(0));
  }
}
