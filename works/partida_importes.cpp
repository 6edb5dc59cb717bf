// Partida: prices of the columns and the three kept amounts recalculated from price, quantity and
// factor, each step rounded to DC.
#include "bank/acceso_banco.h"
#include "bank/banco.h"
#include "bank/cache_banco.h"
#include "bank/conversion_moneda.h"
#include "works/obras.h"

// Uses the bank cached for the item's database, and falls back to 2 decimals when there is none.
uint8_t Partida::DecimalesDC() const {
  const Banco* banco = BancoEnCache(GetBase());
  return banco ? static_cast<uint8_t>(banco->Decimales().DecimalesDC()) : 2;
}

// The database keeps the column numbered from 1; the item works from 0, so a stored 2 gives index
// 1. ProcesoActual follows the same rule.
int Partida::ColumnaActual() const { return ObtenerPrecioActual(GetBase()) - 1; }

int Partida::ProcesoActual() const { return ObtenerProcesoActual(GetBase()) - 1; }

Dinero Partida::PrecioActual() { return PrecioUnitario(ColumnaActual(), ProcesoActual()); }

// The price is first brought to DC decimals, then multiplied by the quantity and by the item's
// factor. Example: with DC 2, a price of 1.234 enters as 1.23 before the two multiplications.
Dinero Partida::CalcularImporte(const Dinero& precio, double cantidad) {
  Dinero importe(0.0, DecimalesDC());
  importe.Asignar(precio);
  importe.Multiplicar(cantidad);
  importe.Multiplicar(Factor());
  return importe;
}

// Rounds the product of price and quantity to DC, with no factor, while CalcularImporte rounds the
// price before multiplying.
Dinero Partida::ImporteRejilla(const Dinero& precio, double cantidad) const {
  Dinero importe(0.0, DecimalesDC());
  importe.Asignar(precio.Producto(cantidad));
  return importe;
}

// Writes amount 1 and stores the item on every call; a failed store raises through Comprobar. The
// versions for amounts 2 and 3 do the same with their own quantity.
Dinero Partida::RecalcularImporte1(int columna, int proceso) {
  const Dinero importe = CalcularImporte(PrecioUnitario(columna, proceso), Cantidad1());
  PonerImporte1(importe);
  Comprobar(Store(0));
  return importe;
}

Dinero Partida::RecalcularImporte2(int columna, int proceso) {
  const Dinero importe = CalcularImporte(PrecioUnitario(columna, proceso), Cantidad2());
  PonerImporte2(importe);
  Comprobar(Store(0));
  return importe;
}

Dinero Partida::RecalcularImporte3(int columna, int proceso) {
  const Dinero importe = CalcularImporte(PrecioUnitario(columna, proceso), Cantidad3());
  PonerImporte3(importe);
  Comprobar(Store(0));
  return importe;
}

// Only amount 1 is passed again through DC decimals; the versions for amounts 2 and 3 return the
// recalculated amount as it comes.
Dinero Partida::RecalcularImporte1Actual() {
  Dinero importe(0.0, DecimalesDC());
  importe.Asignar(RecalcularImporte1(ColumnaActual(), ProcesoActual()));
  return importe;
}

Dinero Partida::RecalcularImporte2Actual() { return RecalcularImporte2(ColumnaActual(), ProcesoActual()); }

Dinero Partida::RecalcularImporte3Actual() { return RecalcularImporte3(ColumnaActual(), ProcesoActual()); }

namespace {

// A change in decimals alone counts as a difference, so an equal value held with other decimals is
// still rewritten.
bool Distinto(const Dinero& a, const Dinero& b) {
  return a.Valor() != b.Valor() || a.Decimales() != b.Decimales();
}

}  // namespace

Dinero Partida::ActualizarImporte1(int columna, int proceso) {
  return ActualizarImporte1ConPrecio(PrecioUnitario(columna, proceso));
}

// Unlike the Recalcular methods, this stores the item only when the new amount differs from the
// kept amount 1.
Dinero Partida::ActualizarImporte1ConPrecio(const Dinero& precio) {
  const Dinero importe = CalcularImporte(precio, Cantidad1());
  if (Distinto(importe, Importe1())) {
    PonerImporte1(importe);
    Comprobar(Store(0));
  }
  return importe;
}

Dinero Partida::ActualizarImporte1ConPrecioActual() {
  return ActualizarImporte1(ColumnaActual(), ProcesoActual());
}

// Same computation as ActualizarImporte1ConPrecioActual, but nothing is written and nothing is
// stored.
Dinero Partida::Importe1ConPrecioActual() {
  return CalcularImporte(PrecioUnitario(ColumnaActual(), ProcesoActual()), Cantidad1());
}

Dinero Partida::RecalcularImporte2ConPrecioActual() { return RecalcularImporte2ConPrecio(PrecioActual()); }

Dinero Partida::RecalcularImporte3ConPrecioActual() { return RecalcularImporte3ConPrecio(PrecioActual()); }

Dinero Partida::RecalcularImporte2ConPrecio(const Dinero& precio) {
  const Dinero importe = CalcularImporte(precio, Cantidad2());
  PonerImporte2(importe);
  Comprobar(Store(0));
  return importe;
}

Dinero Partida::RecalcularImporte3ConPrecio(const Dinero& precio) {
  const Dinero importe = CalcularImporte(precio, Cantidad3());
  PonerImporte3(importe);
  Comprobar(Store(0));
  return importe;
}

// The result carries DecimalesEuros decimals. Both branches treat the price as pesetas and divide
// by kCambioPesetaEuro at the end.
Dinero Partida::PrecioEuros() {
  const uint8_t e = DecimalesEuros();
  Dinero euros(0.0, e);
  const Dinero precio = PrecioActual();
  if (MonedaBancoTipoEuro(GetBase())) {
    // Whole pesetas as the conversion of a euro bank makes them, whatever the euro kind: the
    // conversion helpers act only for the first euro kind, and a price of 1.00 in a bank of the
    // validation's kind would otherwise come out 0.006010.
    euros.Asignar(Dinero(precio.Valor() * kCambioPesetaEuro, static_cast<uint8_t>(kDecimalesPesetas)));
  } else {
    // In any bank not of a euro kind, the current price is taken as pesetas as it stands.
    euros.Asignar(precio);
  }
  euros.Dividir(kCambioPesetaEuro);
  return euros;
}

// Euro price times quantity 1, with no factor applied. ImporteEuros2 does the same with quantity
// 2.
Dinero Partida::ImporteEuros() {
  Dinero importe = PrecioEuros();
  importe.Multiplicar(Cantidad1());
  return importe;
}

Dinero Partida::ImporteEuros2() {
  Dinero importe = PrecioEuros();
  importe.Multiplicar(Cantidad2());
  return importe;
}
