// Construction and assignment of prices.
#include "bank/precio.h"

Precio::Precio(const Dinero& importe, int decimales) : importe_(importe) {
  importe_.PonerDecimales(static_cast<std::uint8_t>(decimales));
}

Precio::Precio(const Dinero& importe, const FechaNumerica& fecha)
    : importe_(importe), fecha_(fecha.Dia(), fecha.Mes(), fecha.Anyo()) {}

Precio& Precio::Asignar(const Precio& otro) {
  if (this == &otro) return *this;
  // The decimals are taken first, so the value is rounded to the other price's decimals rather
  // than to this price's old ones.
  importe_.PonerDecimales(otro.importe_.Decimales());
  importe_.Asignar(otro.importe_);
  fecha_ = otro.fecha_;
  return *this;
}
