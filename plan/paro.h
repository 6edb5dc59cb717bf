// Paro: one stoppage of an interval's schedule (start offset and duration in days), kept in the
// value sets ParoCSet in insertion order.
#pragma once

#include <cstdint>
#include <tuple>

#include "platform/objectdb/objectdb.h"

class Paro {
 public:
  Paro() = default;
  Paro(int32_t comienzo, int32_t duracion) : comienzo_(comienzo), duracion_(duracion) {}

  void AsignarComienzo(int32_t comienzo) { comienzo_ = comienzo; }
  int32_t ObtenerComienzo() const { return comienzo_; }
  void AsignarDuracion(int32_t duracion) { duracion_ = duracion; }
  int32_t ObtenerDuracion() const { return duracion_; }

  // The stored fields, in order: start offset, duration.
  static constexpr auto PtFields() { return std::make_tuple(&Paro::comienzo_, &Paro::duracion_); }

 private:
  int32_t comienzo_ = 1;
  int32_t duracion_ = 1;
};

using ParoCSet = PtCSetOf<Paro>;
