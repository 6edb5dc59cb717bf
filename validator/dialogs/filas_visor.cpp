// The viewers' table columns and the line object of a row.
#include "validator/dialogs/filas_visor.h"

#include "core/literales.h"
#include "platform/toolkit/controls.h"
#include "validator/controls/tabla_fiebdc.h"

// Each field starts where the previous one ends: from cell 3 with widths 10 and 8, CODIGO sits at
// 3 and FACTOR at 13; the layout runs once, after all are added.
void AnadirColumnasVisor(TablaFiebdc& tabla, int izquierda, std::span<const ColumnaVisor> columnas) {
  for (const ColumnaVisor& c : columnas) {
    auto* campo = new ZafString(izquierda, 0, c.ancho, L"");
    campo->SetStringID(c.nombre);
    campo->SetViewOnly(true);
    campo->SetNoncurrent(true);
    campo->SetBordered(false);
    campo->SetHzJustify(c.justificacion);
    tabla.AnadirColumna(campo, BuscarLiteralAncho(c.titulo).c_str());
    izquierda += c.ancho;
  }
  tabla.ColocarColumnas();
}

PtObject* LineaDeFila(PtObjectSet* lineas, int fila) {
  PtObject* objeto = nullptr;
  // A null set, a negative row, a row past the count or a failed Get all give null; -1 is what an
  // empty table produces.
  if (!lineas || fila < 0 || fila >= lineas->GetNum() || lineas->Get(objeto, fila) != 0) return nullptr;
  return objeto;
}
