// CapituloPresupuesto: the figures of the budget that holds the chapter, also with the work
// valued in a given price column for the computation.
#include "persistence/retenido.h"
#include "works/columna_precio_obra.h"
#include "works/figuras_presupuesto.h"
#include "works/recorrido_importes.h"

namespace {

// The figure of the chapter's budget in the decimals; 0 without budget.
Dinero DelPresupuesto(CapituloPresupuesto& capitulo, FiguraPresupuesto figura, uint8_t decimales) {
  // Starts from a zero in the requested decimals, so a chapter without budget gives 0 in those
  // decimals.
  Dinero resultado(0.0, decimales);
  // The budget is held only for this call and let go at return.
  Retenido<Presupuesto> presupuesto(capitulo.PresupuestoDeLasCifras());
  if (presupuesto) resultado.Asignar(FiguraDePresupuesto(*presupuesto, figura));
  return resultado;
}

}  // namespace

// Each accessor below picks one FiguraPresupuesto. Euro figures use the amount decimals DC, and
// peseta figures use kDecimalesFigurasPesetas.
Dinero CapituloPresupuesto::ImportePresupuesto() {
  return DelPresupuesto(*this, FiguraPresupuesto::kImporte1, DecimalesDC());
}

Dinero CapituloPresupuesto::Importe2Presupuesto() {
  return DelPresupuesto(*this, FiguraPresupuesto::kImporte2, DecimalesDC());
}

Dinero CapituloPresupuesto::Importe3Presupuesto() {
  return DelPresupuesto(*this, FiguraPresupuesto::kImporte3, DecimalesDC());
}

Dinero CapituloPresupuesto::VariacionSegundoImporteActualizadaPresupuesto() {
  return DelPresupuesto(*this, FiguraPresupuesto::kVariacionSegundoImporteActualizada, DecimalesDC());
}

Dinero CapituloPresupuesto::VariacionTercerImportePresupuesto() {
  return DelPresupuesto(*this, FiguraPresupuesto::kVariacionTercerImporte, DecimalesDC());
}

Dinero CapituloPresupuesto::VariacionTercerImporteActualizadaPresupuesto() {
  return DelPresupuesto(*this, FiguraPresupuesto::kVariacionTercerImporteActualizada, DecimalesDC());
}

// The peseta figures, read with kDecimalesFigurasPesetas whatever DC is.
Dinero CapituloPresupuesto::SegundoImportePesetasPresupuesto() {
  return DelPresupuesto(*this, FiguraPresupuesto::kSegundoImportePesetas, kDecimalesFigurasPesetas);
}

Dinero CapituloPresupuesto::ImportePesetasPresupuesto() {
  return DelPresupuesto(*this, FiguraPresupuesto::kImportePesetas, kDecimalesFigurasPesetas);
}

Dinero CapituloPresupuesto::ImporteEfectivoPesetasPresupuesto() {
  return DelPresupuesto(*this, FiguraPresupuesto::kImporteEfectivoPesetas, kDecimalesFigurasPesetas);
}

Dinero CapituloPresupuesto::ImporteEfectivoPesetasBisPresupuesto() {
  return DelPresupuesto(*this, FiguraPresupuesto::kImporteEfectivoPesetasBis, kDecimalesFigurasPesetas);
}

// The congelado amount maps to the kImporteEfectivo figure of the budget.
Dinero CapituloPresupuesto::ImporteCongeladoPresupuesto() {
  return DelPresupuesto(*this, FiguraPresupuesto::kImporteEfectivo, DecimalesDC());
}

Dinero CapituloPresupuesto::ImporteCongeladoPrecio1Presupuesto() {
  return DelPresupuesto(*this, FiguraPresupuesto::kImporteEfectivoPrecio1, DecimalesDC());
}

Dinero CapituloPresupuesto::ImporteActualPrecio2Presupuesto() {
  return DelPresupuesto(*this, FiguraPresupuesto::kImportePrecio2, DecimalesDC());
}

// The difference figures follow the same rule: DC decimals for money and peseta decimals for the
// peseta ones.
Dinero CapituloPresupuesto::DiferenciaCongeladoPresupuesto() {
  return DelPresupuesto(*this, FiguraPresupuesto::kDiferenciaImporteEfectivo, DecimalesDC());
}

Dinero CapituloPresupuesto::DiferenciaPreciosPresupuesto() {
  return DelPresupuesto(*this, FiguraPresupuesto::kDiferenciaPrecios, DecimalesDC());
}

Dinero CapituloPresupuesto::DiferenciaPesetasPresupuesto() {
  return DelPresupuesto(*this, FiguraPresupuesto::kDiferenciaPesetas, kDecimalesFigurasPesetas);
}

Dinero CapituloPresupuesto::DiferenciaPesetasBisPresupuesto() {
  return DelPresupuesto(*this, FiguraPresupuesto::kDiferenciaPesetasBis, kDecimalesFigurasPesetas);
}

// The budget's amount computed anew with `columna` as the price column, in DC decimals; 0 without
// budget. `cual` 1 recomputes the first amount, 2 computes the second, and any other value
// computes the third.
Dinero CapituloPresupuesto::ImportePresupuestoEnColumna(int cual, int columna) {
  Dinero resultado(0.0, DecimalesDC());
  Retenido<Presupuesto> presupuesto(PresupuestoDeLasCifras());
  if (!presupuesto) return resultado;
  // Afresh in the column: a percentage item's kept base was summed in whatever column the budget
  // was last computed in (the change of column recomputes only the work's budgets).
  resultado.Asignar(EnColumnaDePrecio(GetBase(), columna, [&] {
    // Example: `cual` 3, or 0, falls through to CalcularTercerImporte.
    return cual == 1   ? presupuesto->RecalcularImporte()
           : cual == 2 ? presupuesto->CalcularSegundoImporte()
                       : presupuesto->CalcularTercerImporte();
  }));
  return resultado;
}
