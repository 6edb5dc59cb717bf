// The walk that the bank-wide passes share: the objects of one class in the bank's database,
// gathered into a list first (so that changing or storing one never moves the others), each
// fetched with its status checked, handed to the pass and released.
#pragma once

#include "bank/banco.h"
#include "persistence/retenido.h"

// Every object of T (and its subclasses) that satisfies `consulta`, or every one when it is null,
// into the list (a list of the bank's database).
template <class T>
void ReunirObjetos(Banco& banco, PtQuery* consulta, PtObjectSetOf<T>& lista) {
  PtBase* base = banco.GetBase();
  PtAllSetOf<T> extension(base);
  const PtClassIdentifier clase = T::PtClass().Identifier();
  PtQuery todos(base, &clase);
  const int estado = extension.Query(consulta ? consulta : &todos, &lista);
  if (estado != pt::kNothingFound) banco.Comprobar(estado);
}

// Runs `accion(T& objeto, int posicion)` on every object of the list in turn. A failed fetch
// raises error_poet; what the pass did to the objects before it stays.
template <class T, class Accion>
void ParaCadaObjeto(Banco& banco, PtObjectSetOf<T>& lista, Accion&& accion) {
  const int total = lista.GetNum();
  for (int i = 0; i < total; ++i) {
    Retenido<T> objeto;
    const int leido = lista.Get(objeto.Recibir(), i);
    if (leido == pt::kNoSuchObject) continue;
    banco.Comprobar(leido);
    if (objeto) accion(*objeto, i);
  }
}

template <class T, class Accion>
void RecorrerObjetos(Banco& banco, PtQuery* consulta, Accion&& accion) {
  PtObjectSetOf<T> lista(banco.GetBase());
  ReunirObjetos<T>(banco, consulta, lista);
  ParaCadaObjeto<T>(banco, lista, accion);
}
