// A new persistent object assigned to a database in one step: the object that cannot be assigned
// is given up before the failure raises, so no caller hand-writes the release.
#pragma once

#include <type_traits>
#include <utility>

#include "persistence/retenido.h"

class PtBase;

// A new object of class T (made from `argumentos`) assigned to `base`, held by the caller (who
// gives it up with Forget). Raises what T::Comprobar raises for the status of Assign, the new
// object already given up.
template <class T, class... Argumentos>
T* NuevoEnBase(PtBase* base, Argumentos&&... argumentos) {
  Retenido<T> nuevo(new T(std::forward<Argumentos>(argumentos)...));
  nuevo->Comprobar(nuevo->Assign(base));
  return nuevo.Liberar();
}

// The same where another keeps and checks the status of Assign: `comprueba` is the object whose
// Comprobar records it (the owner that makes the new object) or a check called with it
// (ComprobarEstadoBase). What it raises, it raises with the new object already given up.
template <class T, class Comprueba, class... Argumentos>
T* NuevoEnBaseComprobado(Comprueba&& comprueba, PtBase* base, Argumentos&&... argumentos) {
  Retenido<T> nuevo(new T(std::forward<Argumentos>(argumentos)...));
  const int estado = nuevo->Assign(base);
  if constexpr (std::is_invocable_v<Comprueba&, int>) {
    comprueba(estado);
  } else {
    comprueba.Comprobar(estado);
  }
  return nuevo.Liberar();
}
