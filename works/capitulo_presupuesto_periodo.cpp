// CapituloPresupuesto: the amounts of a certification period: the previous certification's
// amounts 2 and 3 of the same chapter and what this certification adds to them, for the chapter
// and for its parent.
#include "persistence/retenido.h"
#include "works/recorrido_importes.h"

namespace {

using Recalculo = Dinero (*)(CapituloPresupuesto&);

Dinero Importe2Actual(CapituloPresupuesto& c) {
  return c.CalcularImporte2(ColumnaActualDe(c.GetBase()), ProcesoActualDe(c.GetBase()));
}
Dinero Importe2ConPrecio(CapituloPresupuesto& c) { return c.CalcularImporte2ConPrecioActual(); }
Dinero Importe3Actual(CapituloPresupuesto& c) {
  return c.CalcularImporte3(ColumnaActualDe(c.GetBase()), ProcesoActualDe(c.GetBase()));
}
Dinero Importe3ConPrecio(CapituloPresupuesto& c) { return c.CalcularImporte3ConPrecioActual(); }

// The previous certification's chapter's figure; 0 without one. DC decimals.
Dinero Anterior(CapituloPresupuesto& capitulo, Recalculo recalculo) {
  Dinero resultado(0.0, capitulo.DecimalesDC());
  // Held by the chapter's cache.
  CapituloPresupuesto* anterior = capitulo.CapituloCertificacionAnterior();
  if (anterior != nullptr) resultado.Asignar(recalculo(*anterior));
  return resultado;
}

// The chapter's figure less the previous chapter's (nothing subtracted without one).
Dinero Variacion(CapituloPresupuesto& capitulo, Recalculo recalculo) {
  Dinero resultado(0.0, capitulo.DecimalesDC());
  resultado.Asignar(recalculo(capitulo));
  CapituloPresupuesto* anterior = capitulo.CapituloCertificacionAnterior();
  if (anterior != nullptr) resultado.Restar(recalculo(*anterior));
  return resultado;
}

// The parent's variation; the budget's figure for a first-level chapter.
Dinero VariacionPadre(CapituloPresupuesto& capitulo, Recalculo recalculo,
                      Dinero (CapituloPresupuesto::*presupuesto)()) {
  Dinero resultado(0.0, capitulo.DecimalesDC());
  Retenido<CapituloPresupuesto> padre(capitulo.BuscarCapituloPadre());
  resultado.Asignar(padre ? Variacion(*padre, recalculo) : (capitulo.*presupuesto)());
  return resultado;
}

}  // namespace

Dinero CapituloPresupuesto::SegundoImporteAnterior() { return Anterior(*this, Importe2Actual); }
Dinero CapituloPresupuesto::SegundoImporteAnteriorActualizado() { return Anterior(*this, Importe2ConPrecio); }
Dinero CapituloPresupuesto::VariacionSegundoImporte() { return Variacion(*this, Importe2Actual); }
Dinero CapituloPresupuesto::VariacionSegundoImporteActualizada() {
  return Variacion(*this, Importe2ConPrecio);
}

Dinero CapituloPresupuesto::VariacionSegundoImportePadre() {
  return VariacionPadre(*this, Importe2Actual,
                        &CapituloPresupuesto::VariacionSegundoImporteActualizadaPresupuesto);
}

Dinero CapituloPresupuesto::VariacionSegundoImporteActualizadaPadre() {
  return VariacionPadre(*this, Importe2ConPrecio,
                        &CapituloPresupuesto::VariacionSegundoImporteActualizadaPresupuesto);
}

Dinero CapituloPresupuesto::TercerImporteAnterior() { return Anterior(*this, Importe3Actual); }
Dinero CapituloPresupuesto::TercerImporteAnteriorActualizado() { return Anterior(*this, Importe3ConPrecio); }
Dinero CapituloPresupuesto::VariacionTercerImporte() { return Variacion(*this, Importe3Actual); }
Dinero CapituloPresupuesto::VariacionTercerImporteActualizada() {
  return Variacion(*this, Importe3ConPrecio);
}

Dinero CapituloPresupuesto::VariacionTercerImportePadre() {
  return VariacionPadre(*this, Importe3Actual, &CapituloPresupuesto::VariacionTercerImportePresupuesto);
}

Dinero CapituloPresupuesto::VariacionTercerImporteActualizadaPadre() {
  return VariacionPadre(*this, Importe3ConPrecio, &CapituloPresupuesto::VariacionTercerImportePresupuesto);
}
