// Reading the work plan's lists and extents. A list entry whose object no longer exists (deleted, or
// an entry that refers to nothing) is taken out of the list when the list is read, and the list's
// owner is stored; queries over an extent answer their matches into a list of the same database.
#pragma once

#include "persistence/retenido.h"
#include "persistence/turno.h"
#include "plan/cambios_plan.h"

// Visits the live objects of the owner's list in order; `visitar(T&)` answers false to stop there.
// Each object is held only while it is visited. An entry whose object is gone is removed; when any
// was, the owner is stored (depth 0) if it is a stored object. Any other failed read goes through
// the owner's status check (error_poet). The visit must not change the list itself.
template <class T, class Visitar>
void RecorrerLista(Turno& duenio, PtOnDemandSetOf<T>& lista, Visitar&& visitar) {
  bool quitadas = false;
  for (int i = 0; i < lista.GetNum();) {
    T* objeto = nullptr;
    const int estado = lista.Get(objeto, i);
    if (estado == pt::kNoSuchObject || estado == pt::kEmptyReference) {
      duenio.Comprobar(lista.Seek(i));
      duenio.Comprobar(lista.Delete());
      CambioEnPlan();
      quitadas = true;
      continue;
    }
    duenio.Comprobar(estado);
    const Retenido<T> retenido(objeto);
    ++i;
    if (objeto && !visitar(*objeto)) break;
  }
  if (quitadas && duenio.IsStored()) duenio.Comprobar(duenio.Store(0));
}

// Runs the query over the extent of T in the checker's database into `resultado`; a query that
// finds nothing leaves it as it was. Other failures go through the checker's status check.
template <class T>
void ConsultarExtension(Turno& comprueba, PtQuery& consulta, PtObjectSet& resultado) {
  PtAllSetOf<T> extension(comprueba.GetBase());
  const int estado = extension.Query(&consulta, &resultado);
  if (estado != pt::kNothingFound) comprueba.Comprobar(estado);
}

// The first object of T's extent that the query selects, held by the caller; null when none (or
// when the checker belongs to no database).
template <class T>
T* PrimeroQue(Turno& comprueba, PtQuery& consulta) {
  if (!comprueba.GetBase()) return nullptr;
  PtOnDemandSetOf<T> resultado(comprueba.GetBase());
  ConsultarExtension<T>(comprueba, consulta, resultado);
  T* objeto = nullptr;
  if (resultado.GetNum() > 0 && resultado.Get(objeto, 0) < 0) objeto = nullptr;
  return objeto;
}
