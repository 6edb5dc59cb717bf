// Consumo: what a decomposition line reads of its component's prices and values, its computed
// amount with the amount decimals, and the decimals of the database's first percentage.
#include "bank/consumo.h"
#include "bank/decimales_conceptos.h"
#include "bank/elemento.h"
#include "bank/porcentaje.h"
#include "bank/transporte.h"
#include "core/decimales_fiebdc.h"
#include "persistence/excepciones_persistencia.h"
#include "persistence/retenido.h"

Dinero Consumo::Importe() const {
  // The stored computed amount, expressed with the bank's DI decimals.
  return Dinero(importeCalculado_, DecimalesDelBanco(GetBase(), &DecimalesFiebdc::DecimalesDI, 2));
}

// Zero, with the component's price decimals, when the line has no element or its element is not of
// type 3.
Dinero Consumo::PrecioGuardadoTipo3() {
  const uint8_t decimales = DecimalesPrecioComponente();
  // The element stays held for the scope; it is null when the line has none.
  const Retenido<::Elemento> elemento(TieneElemento() ? Elemento() : nullptr);
  if (!elemento || elemento->Tipo() != 3) return Dinero(0.0, decimales);
  return Dinero(elemento->PrecioGuardadoActual().Valor(), decimales);
}

Dinero Consumo::PrecioTransporte() {
  const uint8_t decimales = DecimalesPrecioComponente();
  const Retenido<::Elemento> elemento(TieneElemento() ? Elemento() : nullptr);
  // An element that is not a Transporte answers zero.
  auto* transporte = dynamic_cast<Transporte*>(elemento.get());
  if (!transporte) return Dinero(0.0, decimales);
  return Dinero(transporte->PrecioTransporte().Valor(), decimales);
}

double Consumo::ValorTransporte1() {
  const Retenido<::Elemento> elemento(TieneElemento() ? Elemento() : nullptr);
  auto* transporte = dynamic_cast<Transporte*>(elemento.get());
  // ValorB of the transport element; 0.0 when there is none.
  return transporte ? transporte->ValorB() : 0.0;
}

double Consumo::ValorTransporte2() {
  const Retenido<::Elemento> elemento(TieneElemento() ? Elemento() : nullptr);
  auto* transporte = dynamic_cast<Transporte*>(elemento.get());
  // ValorC of the transport element; 0.0 when there is none.
  return transporte ? transporte->ValorC() : 0.0;
}

uint8_t Consumo::DecimalesPrimerPorcentaje() const {
  PtBase* base = GetBase();
  // With no base, no percentages or no first object, the default decimals are used; any other
  // negative status is raised.
  if (!base) return Porcentaje::kDecimalesPorDefecto;
  PorcentajeAllSet porcentajes(base);
  if (porcentajes.GetNum() == 0) return Porcentaje::kDecimalesPorDefecto;
  Retenido<::Porcentaje> primero;
  const int estado = porcentajes.Get(primero.Recibir(), 0);
  if (estado == pt::kNoSuchObject || !primero) return Porcentaje::kDecimalesPorDefecto;
  ComprobarEstadoBase(estado);
  return primero->Decimales();
}
