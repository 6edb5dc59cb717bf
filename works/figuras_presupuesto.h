// The figures of a whole budget that its chapters and items ask for: computed by the budget over
// its items, chapters and included budgets (the recalculations among them store the budget).
#pragma once

#include "core/dinero.h"

class Presupuesto;

enum class FiguraPresupuesto {
  kImporte1,                            // Presupuesto::CalcularImporte
  kImporte2,                            // Presupuesto::ActualizarSegundoImporte
  kImporte3,                            // Presupuesto::ActualizarTercerImporte
  kVariacionSegundoImporteActualizada,  // Presupuesto::VariacionSegundoImporteActualizada
  kVariacionTercerImporte,              // Presupuesto::VariacionTercerImporte
  kVariacionTercerImporteActualizada,   // Presupuesto::VariacionTercerImporteActualizada
  kSegundoImportePesetas,               // Presupuesto::SegundoImportePesetas
  kImportePesetas,                      // Presupuesto::ImportePesetas (computed)
  kImporteEfectivoPesetas,              // Presupuesto::ImporteEfectivoPesetas
  kImporteEfectivoPesetasBis,           // Presupuesto::ImporteEfectivoPesetasBis
  kImporteEfectivo,                     // Presupuesto::ImporteEfectivo
  kImporteEfectivoPrecio1,              // Presupuesto::ImporteEfectivoPrecio1
  kImportePrecio2,                      // Presupuesto::ImportePrecio2
  kDiferenciaImporteEfectivo,           // Presupuesto::DiferenciaImporteEfectivo
  kDiferenciaPrecios,                   // Presupuesto::DiferenciaPrecios
  kDiferenciaPesetas,                   // Presupuesto::DiferenciaPesetas
  kDiferenciaPesetasBis,                // Presupuesto::DiferenciaPesetasBis
};

// The figure of the budget.
Dinero FiguraDePresupuesto(Presupuesto& presupuesto, FiguraPresupuesto figura);
