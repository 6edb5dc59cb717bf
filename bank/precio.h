// Precio: a dated amount, the value kept in the price sets of elements, units of work and the work.
// It has no identity of its own in the database; it is stored inside the sets that hold it.
#pragma once

#include <cstdint>
#include <tuple>

#include "core/dinero.h"
#include "core/fecha_numerica.h"
#include "platform/objectdb/objectdb.h"

class Precio {
 public:
  // 0.0 with 2 decimals and the empty date.
  Precio() = default;
  // The amount as it is (decimals and value) and the empty date.
  explicit Precio(const Dinero& importe) : importe_(importe) {}
  // The amount with its decimals replaced by `decimales`; the value is not rounded again.
  Precio(const Dinero& importe, int decimales);
  // The amount and the packed date (its two-digit year read in the century window of FechaNumerica).
  Precio(const Dinero& importe, const FechaNumerica& fecha);
  Precio(const Dinero& importe, const PtDate& fecha) : importe_(importe), fecha_(fecha) {}
  // A copy has the same decimals, value and date.
  Precio(const Precio&) = default;
  // Assignment is Asignar: the sets read and move their prices by assignment, and a member-wise
  // assignment would round every price to the decimals of the slot it lands in.
  Precio& operator=(const Precio& otro) { return Asignar(otro); }
  ~Precio() = default;

  // Makes this price equal to the other: its decimals first (no rounding), then its value (rounded
  // to those decimals only when it differs from the held one), then its date.
  Precio& Asignar(const Precio& otro);
  // Replaces the value, rounded to this price's own decimals when it differs; the date stays.
  void AsignarImporte(const Dinero& importe) { importe_.Asignar(importe); }
  // Sets the decimals without rounding the value.
  void PonerDecimales(std::uint8_t decimales) { importe_.PonerDecimales(decimales); }
  std::uint8_t Decimales() const { return importe_.Decimales(); }
  void AsignarFecha(const PtDate& fecha) { fecha_ = fecha; }
  PtDate Fecha() const { return fecha_; }
  // Multiplies the amount and rounds it to its own decimals; the date stays.
  Precio& Multiplicar(double factor) {
    importe_.Multiplicar(factor);
    return *this;
  }

  // The amount alone (decimals and value).
  const Dinero& Importe() const { return importe_; }

  // Stored inside the sets that hold it: member 0 the amount, member 1 the date.
  enum Miembro { kImporte = 0, kFecha };
  static constexpr auto PtFields() { return std::make_tuple(&Precio::importe_, &Precio::fecha_); }

 private:
  Dinero importe_;
  PtDate fecha_;
};

// A copy of the amount of a price: the way callers read it. A plain amount is copied as it is.
inline Dinero CopiarDinero(const Precio& precio) { return precio.Importe(); }
inline Dinero CopiarDinero(const Dinero& importe) { return importe; }
