// PartidaAlzada: declaration, the price kept in the database's stored currency, and the amounts
// and snapshot figures computed from it.
#include "works/partida_alzada.h"

#include "bank/acceso_banco.h"
#include "bank/conversion_moneda.h"
#include "works/clases_obras.h"

KALVIO_CLASE(PartidaAlzada, Partida);

// Starts from a copy of the kept price, so the result keeps its decimals. For an item stored in a
// euro-kind bank, the kept pesetas are converted to euros and put into those same decimals. An
// item that is not stored, or whose bank is of another kind, gets the kept price unchanged.
Dinero PartidaAlzada::PrecioActual() {
  Dinero precio = precio_;
  if (Guardada() && MonedaBancoTipoEuro(GetBase())) precio.Asignar(ConvertirAEuros(precio_, GetBase()));
  return precio;
}

void PartidaAlzada::PonerPrecio(Dinero precio) {
  // Pesetas in the kept price's decimals: whole pesetas would not give back the cents
  // (10.00 EUR is kept as 1663.86).
  if (Guardada() && MonedaBancoTipoEuro(GetBase()) && !MonedaBancoDistintaPesetaEuro(GetBase())) {
    // Only euro-kind banks whose currency is peseta or euro convert here. A foreign-currency bank
    // falls through and keeps the price as given.
    precio_.PonerValor(precio.Valor() * kCambioPesetaEuro);
    return;
  }
  // Reached for an item not yet stored, for a bank that is not of the euro kind, or for a foreign
  // currency.
  precio_.Asignar(precio);
}

// Every amount below passes through here, so each one uses the price as read by PrecioActual,
// times a quantity that is not rounded.
Dinero PartidaAlzada::PorCantidad(double cantidad) { return PrecioActual().Producto(cantidad); }

Dinero PartidaAlzada::ImportePropio(int /*columna*/, int /*proceso*/) { return PorCantidad(cantidad1_); }
Dinero PartidaAlzada::ImportePropioActual() { return PorCantidad(cantidad1_); }
Dinero PartidaAlzada::RecalcularImporte1(int /*columna*/, int /*proceso*/) { return PorCantidad(cantidad1_); }
Dinero PartidaAlzada::RecalcularImporte1Actual() { return PorCantidad(cantidad1_); }
Dinero PartidaAlzada::ActualizarImporte1(int /*columna*/, int /*proceso*/) {
  return RecalcularImporte1Actual();
}
Dinero PartidaAlzada::ActualizarImporte1ConPrecioActual() { return RecalcularImporte1Actual(); }
Dinero PartidaAlzada::RecalcularImporte2(int /*columna*/, int /*proceso*/) { return PorCantidad(cantidad2_); }
Dinero PartidaAlzada::RecalcularImporte2Actual() { return PorCantidad(cantidad2_); }
Dinero PartidaAlzada::Importe2Guardado() { return RecalcularImporte2Actual(); }
Dinero PartidaAlzada::RecalcularImporte2ConPrecioActual() { return RecalcularImporte2Actual(); }

// For example, quantity 1 of 5 with a snapshot quantity of 3 gives 2.
double PartidaAlzada::DiferenciaCantidadCongelada() { return cantidad1_ - CantidadCongeladaGuardada(); }
Dinero PartidaAlzada::ImporteCongelado() { return PorCantidad(CantidadCongeladaGuardada()); }
Dinero PartidaAlzada::ImporteActual() { return PorCantidad(cantidad1_); }

// With a price of 10, quantity 1 of 5 and a snapshot quantity of 3, this gives 50 less 30, which
// is 20.
Dinero PartidaAlzada::ImporteDiferenciaCongelada() { return ImporteActual().Diferencia(ImporteCongelado()); }

double PartidaAlzada::DiferenciaCantidadColumnas() { return cantidad1_ - CantidadCongeladaGuardada(); }
Dinero PartidaAlzada::ImporteCongeladoColumna1() { return PorCantidad(CantidadCongeladaGuardada()); }
Dinero PartidaAlzada::ImporteColumna2() { return PorCantidad(cantidad1_); }

Dinero PartidaAlzada::DiferenciaColumnas() {
  // Zero decimals, so assigning the difference into it brings the result to whole units.
  Dinero unidades(0.0, 0);
  unidades.Asignar(ImporteColumna2().Diferencia(ImporteCongeladoColumna1()));
  return unidades;
}
