// ConceptoAsociado: the figures of its component and of its process (yield, prices, the breakdown
// total and its difference from the process price).
#include "bank/concepto_asociado.h"
#include "bank/consumo.h"
#include "bank/elemento.h"
#include "bank/proceso.h"
#include "bank/unidad_de_obra.h"
#include "persistence/retenido.h"

namespace {

// The stored current price of the process's own unit; 0 with 2 decimals without one.
Dinero PrecioDeLaUnidad(Proceso& proceso) {
  // The unit is held only while its price is read and is released when the function returns,
  // whichever return is taken.
  Retenido<UnidadDeObra> unidad(proceso.UnidadDeObra());
  if (!unidad) return Dinero();
  return unidad->PrecioActualGuardado();
}

}  // namespace

// Finds the process line that consumes this concept's component and returns that line's yield. A
// concept without a process gives 0. A process with no lines gives 1. A component that no line
// refers to gives 0, and when several lines refer to it the first one wins.
double ConceptoAsociado::Rendimiento() {
  Retenido<::Proceso> proceso(Proceso());
  if (!proceso) return 0.0;
  ConsumoOnDemandLSet& lineas = proceso->Consumos();
  if (lineas.GetNum() == 0) return 1.0;
  Retenido<::Elemento> elemento(Elemento());
  // The unit is loaded only when there is no element, so an element takes precedence over a unit
  // in the matching below.
  Retenido<::UnidadDeObra> unidad(elemento ? nullptr : UnidadDeObra());
  if (!elemento && !unidad) return 0.0;
  const PtObject* componente = elemento ? static_cast<PtObject*>(elemento.get()) : unidad.get();
  for (int k = 0; k < lineas.GetNum(); ++k) {
    Consumo* linea = nullptr;
    const int estado = lineas.Get(linea, k);
    // A line that no longer exists is skipped before Comprobar, so a deleted line does not stop
    // the search.
    if (estado == pt::kNoSuchObject || !linea) continue;
    Comprobar(estado);
    // Releases the line at the end of each pass, and also on the early return of its yield.
    Retenido<Consumo> soltar(linea);
    const bool coincide = elemento ? linea->ReferenciaElemento().Refers(componente)
                                   : linea->ReferenciaUnidad().Refers(componente);
    if (coincide) return linea->Rendimiento();
  }
  return 0.0;
}

// The result always has 2 decimals. A process without lines is priced at its own unit's stored
// price. Otherwise the element's current price is used, or, without an element, the unit's stored
// price. Without either the result stays 0.
Dinero ConceptoAsociado::PrecioComponente() {
  Dinero resultado(0.0, 2);
  Retenido<::Proceso> proceso(Proceso());
  if (!proceso) return resultado;
  if (proceso->Consumos().GetNum() == 0) {
    resultado.Asignar(PrecioDeLaUnidad(*proceso));
    return resultado;
  }
  if (Retenido<::Elemento> elemento(Elemento()); elemento) {
    resultado.Asignar(elemento->PrecioActual());
  } else if (Retenido<::UnidadDeObra> unidad(UnidadDeObra()); unidad) {
    resultado.Asignar(unidad->PrecioActualGuardado());
  }
  return resultado;
}

// The unrounded process price, in price decimals. A price of exactly zero is replaced by the
// stored price of the process's own unit.
Dinero ConceptoAsociado::PrecioProceso() {
  Dinero resultado(0.0, DecimalesPrecio());
  Retenido<::Proceso> proceso(Proceso());
  if (!proceso) return resultado;
  resultado.Asignar(proceso->PrecioActualSinRedondear());
  if (resultado.Valor() == 0.0) resultado.Asignar(PrecioDeLaUnidad(*proceso));
  return resultado;
}

// Reads the breakdown total stored on the process. The unit's stored price replaces it when the
// total is zero or when the process has no lines at all.
Dinero ConceptoAsociado::ImporteDesgloseProceso() {
  Dinero resultado(0.0, DecimalesImporte());
  Retenido<::Proceso> proceso(Proceso());
  if (!proceso) return resultado;
  resultado.Asignar(proceso->ImporteDesglosado());
  if (resultado.Valor() == 0.0 || proceso->Consumos().GetNum() == 0)
    resultado.Asignar(PrecioDeLaUnidad(*proceso));
  return resultado;
}

// Process price minus breakdown total, in amount decimals. For example, a price of 10.50 and a
// breakdown of 10.20 give 0.30. Without a process both figures are 0, and so is the difference.
Dinero ConceptoAsociado::DiferenciaDesglose() {
  Dinero resultado(0.0, DecimalesImporte());
  resultado.Sumar(PrecioProceso());
  resultado.Restar(ImporteDesgloseProceso());
  return resultado;
}

// Uses the unit of the process, not this concept's own component. Without a process or a unit the
// result is 0.
Dinero ConceptoAsociado::PrecioUnidadEnEuros() {
  Dinero resultado(0.0, DecimalesFijos());
  Retenido<::Proceso> proceso(Proceso());
  if (!proceso) return resultado;
  Retenido<::UnidadDeObra> unidad(proceso->UnidadDeObra());
  if (unidad) resultado.Asignar(unidad->PrecioEnEuros());
  return resultado;
}
