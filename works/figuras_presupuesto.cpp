// The figures of a whole budget, asked by its chapters and items.
#include "works/figuras_presupuesto.h"

#include "works/obras.h"

// Each figure goes straight to the one Presupuesto method that computes it. Nothing is cached
// here, so asking for the same figure twice recomputes it. The budget is taken by non-const
// reference because those methods may change it.
Dinero FiguraDePresupuesto(Presupuesto& presupuesto, FiguraPresupuesto figura) {
  switch (figura) {
    case FiguraPresupuesto::kImporte1:
      return presupuesto.CalcularImporte();
    case FiguraPresupuesto::kImporte2:
      return presupuesto.ActualizarSegundoImporte();
    case FiguraPresupuesto::kImporte3:
      return presupuesto.ActualizarTercerImporte();
    case FiguraPresupuesto::kVariacionSegundoImporteActualizada:
      return presupuesto.VariacionSegundoImporteActualizada();
    case FiguraPresupuesto::kVariacionTercerImporte:
      return presupuesto.VariacionTercerImporte();
    case FiguraPresupuesto::kVariacionTercerImporteActualizada:
      return presupuesto.VariacionTercerImporteActualizada();
    case FiguraPresupuesto::kSegundoImportePesetas:
      return presupuesto.SegundoImportePesetas();
    case FiguraPresupuesto::kImportePesetas:
      return presupuesto.ImportePesetas();
    case FiguraPresupuesto::kImporteEfectivoPesetas:
      return presupuesto.ImporteEfectivoPesetas();
    case FiguraPresupuesto::kImporteEfectivoPesetasBis:
      return presupuesto.ImporteEfectivoPesetasBis();
    case FiguraPresupuesto::kImporteEfectivo:
      return presupuesto.ImporteEfectivo();
    case FiguraPresupuesto::kImporteEfectivoPrecio1:
      return presupuesto.ImporteEfectivoPrecio1();
    case FiguraPresupuesto::kImportePrecio2:
      return presupuesto.ImportePrecio2();
    case FiguraPresupuesto::kDiferenciaImporteEfectivo:
      return presupuesto.DiferenciaImporteEfectivo();
    case FiguraPresupuesto::kDiferenciaPrecios:
      return presupuesto.DiferenciaPrecios();
    case FiguraPresupuesto::kDiferenciaPesetas:
      return presupuesto.DiferenciaPesetas();
    case FiguraPresupuesto::kDiferenciaPesetasBis:
      return presupuesto.DiferenciaPesetasBis();
  }
  // Reached only for a value outside the enumerators, such as an integer cast to
  // FiguraPresupuesto, because the switch has no default. It answers zero money with 2 decimals,
  // the same zero the line figures give when their owner is missing.
  return Dinero(0.0, 2);
}
