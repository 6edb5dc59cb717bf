// Consumo: the figures a decomposition line reads back from its process (its price, the amounts
// of its kinds of lines, per unit of the process quantity unless that is 0 or 1) and the line's
// amounts as percentages of the shared amount.
#include "bank/acceso_banco.h"
#include "bank/consumo.h"
#include "bank/decimales_conceptos.h"
#include "bank/porcentaje.h"
#include "bank/proceso.h"
#include "bank/unidad_de_obra.h"
#include "core/decimales_fiebdc.h"
#include "core/redondeo.h"
#include "persistence/retenido.h"

namespace {

// `importe` as a percentage of the shared amount, 2 decimals; 0 when that amount is 0.
double PorcentajeDelImporteVacio(double importe) {
  // The zero check keeps an empty shared amount from dividing by zero. For example, an amount of
  // 25 against a shared amount of 200 gives 12.5.
  const double total = Consumo::ImporteConsumoVacio().Valor();
  if (total == 0.0) return 0.0;
  return RedondearDecimales(importe * 100.0 / total, 2);
}

}  // namespace

// ObtenerPrecioActual counts columns from 1, and ImporteLinea takes a 0-based index. So current
// column 2 reads index 1, priced at the process quantity.
Dinero Consumo::ImporteLineaProceso() {
  return ImporteLinea(ObtenerPrecioActual(GetBase()) - 1, CantidadProceso());
}

// Percentage of the amount held in ocasionales_, by the same rule as the calculated amount below.
double Consumo::PorcentajeImporteAcumulado() {
  return PorcentajeDelImporteVacio(ocasionales_.Leer().importe_.Valor());
}

double Consumo::PorcentajeImporteCalculado() { return PorcentajeDelImporteVacio(importeCalculado_); }

// Without a process this is 0 at the amount decimals. Otherwise it is the process price at those
// decimals.
Dinero Consumo::ImporteProceso() {
  const uint8_t di = DecimalesImporte();
  const Retenido<::Proceso> proceso(Proceso());
  if (!proceso) return Dinero(0.0, di);
  return Dinero(proceso->PrecioActual().Valor(), di);
}

// Without a process this answers the shared amount itself, not 0 as ImporteProceso does. The price
// is taken at the DUO decimals.
Dinero Consumo::ImporteProcesoDUO() {
  const Retenido<::Proceso> proceso(Proceso());
  if (!proceso) return ImporteConsumoVacio();
  return Dinero(proceso->PrecioActual().Valor(), DecimalesDUO());
}

Dinero Consumo::DiferenciaRedondeoProceso() {
  // Without a process the two readings are the shared amount and 0, so the difference is the
  // shared amount.
  return Dinero(ImporteProcesoDUO().Valor() - ImporteProceso().Valor(), DecimalesImporte());
}

// The indirect costs are divided by the process quantity only when it is not 1. For example, 30
// over a quantity of 4 gives 7.5.
Dinero Consumo::CostesIndirectosPorUnidad() {
  const uint8_t di = DecimalesImporte();
  const Retenido<::Proceso> proceso(Proceso());
  if (!proceso) return Dinero(0.0, di);
  Dinero importe = proceso->ImporteCostesIndirectos();
  const double q = proceso->Cantidad();
  return q != 1.0 ? importe.Dividir(q) : importe;
}

Dinero Consumo::ImporteSinCostesIndirectos() {
  // The DUO price less the per-unit indirect costs. For example, 50 minus 7.5 gives 42.5, at the
  // amount decimals.
  return Dinero(ImporteProcesoDUO().Valor() - CostesIndirectosPorUnidad().Valor(), DecimalesImporte());
}

// Each of the next three getters passes the process's figure through, or gives 0 at the amount
// decimals when there is no process.
Dinero Consumo::ImportePorcentajesTipo1() {
  const Retenido<::Proceso> proceso(Proceso());
  if (!proceso) return Dinero(0.0, DecimalesImporte());
  return proceso->ImportePrimerPorcentajeTipo1();
}

Dinero Consumo::ImportePorcentajesPorUnidad() {
  const Retenido<::Proceso> proceso(Proceso());
  if (!proceso) return Dinero(0.0, DecimalesImporte());
  return proceso->ImportePorcentajesPorUnidad();
}

Dinero Consumo::ImporteUnidadesPorUnidad() {
  const Retenido<::Proceso> proceso(Proceso());
  if (!proceso) return Dinero(0.0, DecimalesImporte());
  return proceso->ImporteAuxiliaresPorUnidad();
}

Dinero Consumo::ImporteTipoPorUnidad(int tipo) {
  const uint8_t di = DecimalesImporte();
  const Retenido<::Proceso> proceso(Proceso());
  if (!proceso) return Dinero(0.0, di);
  // Kinds 2, 4 and 15 are per unit unless the unit-yields option is on; 17 never is.
  const bool unitarios = PrimeraMarcaBanco(GetBase());
  // Kinds 1 and 3 take their dedicated totals whatever the option says. Any kind not listed, such
  // as 5, gives 0.
  switch (tipo) {
    case 1:
      return proceso->ImporteManoDeObra();
    case 3:
      return proceso->ImporteMaquinaria();
    case 2:
      return unitarios ? proceso->ImportePorTipo(tipo) : proceso->ImporteMateriales();
    case 4:
      return unitarios ? proceso->ImportePorTipo(tipo) : proceso->ImporteTipo4();
    case 15:
      return unitarios ? proceso->ImportePorTipo(tipo) : proceso->ImporteTipo15();
    case 17:
      return proceso->ImportePorTipo(tipo);
    default:
      return Dinero(0.0, di);
  }
}

// Without a process the percentage value reads 0.
double Consumo::ValorPorcentajeCI() {
  const Retenido<::Proceso> proceso(Proceso());
  return proceso ? proceso->ValorCostesIndirectos() : 0.0;
}

double Consumo::ValorPorcentajesTipo1() {
  const Retenido<::Proceso> proceso(Proceso());
  return proceso ? proceso->ValorPrimerPorcentajeTipo1() : 0.0;
}

// The yield is left whole when the quantity is 0 or 1, or when there is no process. For example, a
// yield of 6 with quantity 3 gives 2, and with quantity 0 it stays 6.
double Consumo::RendimientoPorUnidad() {
  const Retenido<::Proceso> proceso(Proceso());
  if (!proceso) return rendimiento_;
  const double q = proceso->Cantidad();
  return q != 0.0 && q != 1.0 ? rendimiento_ / q : rendimiento_;
}

// Both the process and its unit of work are needed. A missing one gives 0, still at 6 decimals.
Dinero Consumo::PrecioUnidadEnEuros() {
  constexpr uint8_t kDecimalesEnEuros = 6;
  const Retenido<::Proceso> proceso(Proceso());
  if (!proceso) return Dinero(0.0, kDecimalesEnEuros);
  const Retenido<::UnidadDeObra> unidad(proceso->UnidadDeObra());
  if (!unidad) return Dinero(0.0, kDecimalesEnEuros);
  return Dinero(unidad->PrecioEnEuros().Valor(), kDecimalesEnEuros);
}

Dinero Consumo::ImporteSiPorcentajeTipo1() {
  bool tipo1 = false;
  // Porcentaje() is only asked for when TienePorcentaje says there is one.
  if (const Retenido<::Porcentaje> porcentaje(TienePorcentaje() ? Porcentaje() : nullptr); porcentaje)
    tipo1 = porcentaje->Tipo() == 1;
  if (!tipo1) return Dinero(0.0, DecimalesImporte());
  // Only a type-1 percentage line gets an amount: the line at the current column (0-based) with
  // quantity 1.
  return ImporteLinea(ObtenerPrecioActual(GetBase()) - 1, 1.0);
}
