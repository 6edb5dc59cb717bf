// Partida: the snapshot quantity and the figures that compare it, pending figures and the
// certified percentages.
#include "core/redondeo.h"
#include "persistence/retenido.h"
#include "works/obra.h"
#include "works/obras.h"

// Answers the kept snapshot quantity when the database has no work, when the first work can't be
// read, or when that work's material execution budget has frozen quantities. In every other case,
// including a work without such a budget, it answers quantity 1 as it stands. Only the work at
// index 0 is consulted.
double Partida::CantidadCongelada() {
  ObraAllSet obras(GetBase());
  if (obras.GetNum() == 0) return cantidadCongelada_;
  Retenido<Obra> obra;
  if (obras.Get(obra.Recibir(), 0) < 0 || !obra) return cantidadCongelada_;
  Retenido<Presupuesto> pem(obra->PresupuestoEjecucionMaterial());
  if (pem && pem->CantidadesCongeladas() != 0) return cantidadCongelada_;
  return Cantidad1();
}

namespace {

// Starts from a zero with the wanted decimals and takes the amount through Asignar, so the result
// carries those decimals rather than the amount's own.
Dinero EnDecimales(const Dinero& importe, uint8_t decimales) {
  Dinero resultado(0.0, decimales);
  resultado.Asignar(importe);
  return resultado;
}

}  // namespace

// Both amounts come from the Recalcular methods, which write and store the item, so asking for a
// pending figure also updates amounts 1 and 2 (or 3).
Dinero Partida::ImportePendiente2() {
  const Dinero uno = RecalcularImporte1Actual();
  return EnDecimales(uno.Diferencia(RecalcularImporte2Actual()), DecimalesDC());
}

Dinero Partida::ImportePendiente3() {
  const Dinero uno = RecalcularImporte1Actual();
  return EnDecimales(uno.Diferencia(RecalcularImporte3Actual()), DecimalesDC());
}

Dinero Partida::PrecioPorCantidad(const Dinero& precio, double cantidad) const {
  return EnDecimales(precio.Producto(cantidad), DecimalesDC());
}

// A zero amount 1 gives 0 here but 100 in Porcentaje3. Example: amount 1 of 200 and amount 2 of 50
// give 50 / 200 × 100 = 25.
double Partida::Porcentaje2() {
  const Dinero uno = RecalcularImporte1Actual();
  if (uno.Valor() == 0.0) return 0.0;
  return RecalcularImporte2Actual().CocienteDinero(uno).Producto(100.0).Valor();
}

double Partida::Porcentaje3() {
  const Dinero uno = RecalcularImporte1Actual();
  if (uno.Valor() == 0.0) return 100.0;
  return RecalcularImporte3Actual().CocienteDinero(uno).Producto(100.0).Valor();
}

// The price is brought to DC decimals and multiplied by the snapshot quantity; unlike
// CalcularImporte, no factor is applied.
Dinero Partida::ImporteCongelado() {
  Dinero importe = EnDecimales(PrecioActual(), DecimalesDC());
  importe.Multiplicar(CantidadCongelada());
  return importe;
}

Dinero Partida::ImporteDiferenciaCongelada() {
  Dinero importe = ImporteActual();
  importe.Restar(ImporteCongelado());
  return importe;
}

Dinero Partida::ImporteEurosCongelado() {
  Dinero importe = PrecioEuros();
  importe.Multiplicar(CantidadCongelada());
  return importe;
}

// Works on the kept amounts only: nothing is recalculated or stored, unlike the base version.
double PartidaPrecio::Porcentaje2() {
  if (ImporteGuardado1() == 0.0) return 0.0;
  return ImporteGuardado2() / ImporteGuardado1() * 100.0;
}
