// Whether a chapter stands above another, walking up a chain of parents that may come back on
// itself (a damaged tree): the walk ends there with "no".
#pragma once

#include <vector>

#include "persistence/retenido.h"

// Whether `buscado` is `desde` or one of its ancestors. `desde` comes held and its hold passes
// here (null asks nothing); `padre(c)` answers c's parent held, null when it has none. Every link
// is held until the walk ends, so that an address met twice is truly the same chapter.
template <class C, class PadreDe>
bool EsAscendiente(C* desde, const C& buscado, PadreDe padre) {
  std::vector<Retenido<C>> cadena;
  C* actual = desde;
  while (actual) {
    for (const auto& visto : cadena) {
      if (visto.get() == actual) {
        actual->Forget();
        return false;
      }
    }
    cadena.emplace_back(actual);
    if (actual == &buscado) return true;
    actual = padre(*actual);
  }
  return false;
}
