// Whether a chapter stands above another, walking up a chain of parents that may come back on
// itself (a damaged tree): the walk ends there with "no".
#pragma once

#include <unordered_set>
#include <vector>

#include "persistence/retenido.h"

// Whether `buscado` is `desde` or one of its ancestors. `desde` comes held and its hold passes
// here (null asks nothing); `padre(c)` answers c's parent held, null when it has none. Every link
// is held until the walk ends, so that an address met twice is truly the same chapter; the links
// met are kept by address as well, so that each step up costs the same however deep the walk.
template <class C, class PadreDe>
bool EsAscendiente(C* desde, const C& buscado, PadreDe padre) {
  std::vector<Retenido<C>> cadena;
  std::unordered_set<const C*> vistos;
  C* actual = desde;
  while (actual) {
    if (!vistos.insert(actual).second) {
      actual->Forget();
      return false;
    }
    cadena.emplace_back(actual);
    if (actual == &buscado) return true;
    actual = padre(*actual);
  }
  return false;
}
