// The path of a walk through the tree of chapters of activities: a chapter met again on its own
// path (a sub-chapter list that holds one of its ancestors) ends the walk with error_datos instead
// of recursing without end. Walks down the tree and walks up to the parents keep separate paths.
#pragma once

#include <cstdint>
#include <set>
#include <utility>

#include "persistence/turno.h"

class CaminoCapitulos {
 public:
  // The path of the walks that go down to the sub-chapters / up to the parents (one per thread).
  static CaminoCapitulos& Descendente();
  static CaminoCapitulos& Ascendente();
  // Raises error_datos ("circular structure in the chapter" and its code): the chapter was met again
  // on a walk's own path.
  [[noreturn]] static void Ciclo(const Turno& capitulo);

  // One step of the path, taken back when the walk leaves the chapter (also by an exception).
  class Paso {
   public:
    // Raises error_datos ("circular structure in the chapter" and its code) when the chapter is on
    // the path already.
    Paso(CaminoCapitulos& camino, const Turno& capitulo);
    Paso(const Paso&) = delete;
    Paso& operator=(const Paso&) = delete;
    ~Paso() { camino_.enCamino_.erase(clave_); }

   private:
    CaminoCapitulos& camino_;
    std::pair<const PtBase*, uint64_t> clave_;
  };

 private:
  // A chapter is known by its database and stored identity (a copy walks two databases).
  std::set<std::pair<const PtBase*, uint64_t>> enCamino_;
};
