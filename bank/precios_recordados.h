// Unit prices remembered for the length of one round of pricing (the amounts of a budget's chapters:
// each item prices its unit, and a unit used by many items would be priced, its process and lines
// loaded, once per item). A price is remembered only when computing it changed nothing a price reads,
// and it is answered again only while nothing a price reads has changed since: every change to a
// unit's stored prices, every process marked for recalculation and every line a sum took out counts
// as such a change (`Cambio`), in this program, whether a round is open or not.
#pragma once

#include <cstdint>
#include <memory>

#include "core/dinero.h"

class UnidadDeObra;

// A round open for the life of the object; one opened while another is open shares it (its prices
// stay until the outermost one ends). Single-threaded, as the databases it reads.
class PreciosRecordados {
 public:
  PreciosRecordados();
  ~PreciosRecordados();
  PreciosRecordados(const PreciosRecordados&) = delete;
  PreciosRecordados& operator=(const PreciosRecordados&) = delete;

  // Something a unit's price reads has changed: every remembered price is given up.
  static void Cambio() { ++cambios_; }
  // How many changes this program has made so far.
  static uint64_t Cambios() { return cambios_; }

  // The price the open round remembers for the stored unit, column and process; null with no round
  // open, for a unit never stored, or after a change.
  static const Dinero* Precio(const UnidadDeObra& unidad, int columna, int proceso);
  // Remembers the price computed for the unit, column and process, when a round is open and no
  // change happened since `cambiosAlEmpezar` (Cambios() when the computation began).
  static void Recordar(const UnidadDeObra& unidad, int columna, int proceso, const Dinero& precio,
                       uint64_t cambiosAlEmpezar);

  // How many prices the open round remembers now (0 with none open).
  static std::size_t Numero();

  struct Estado;

 private:
  static inline uint64_t cambios_ = 0;
  std::unique_ptr<Estado> propio_;  // the round this object opened; null when it shares one
};
