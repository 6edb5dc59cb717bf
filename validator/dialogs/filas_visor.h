// The rows of a viewer's table: its text columns, the record's user function, which hands the row
// to fill to the viewer that holds the record, and the line object a row shows.
#pragma once

#include <span>

#include "platform/objectdb/objectdb.h"
#include "platform/toolkit/window.h"

class TablaFiebdc;

// A text column of a viewer: the field's name, its width in cells, the key of its title and where
// its text stands (ZAF_HZ_LEFT, ZAF_HZ_RIGHT for numbers, ZAF_HZ_CENTER).
struct ColumnaVisor {
  const wchar_t* nombre;
  int ancho;
  const char* titulo;
  int justificacion;
};

// Adds the columns left to right from cell `izquierda`, each a one-line field without border that
// shows and cannot take the focus, titled in the running language; then lays the table out.
void AnadirColumnasVisor(TablaFiebdc& tabla, int izquierda, std::span<const ColumnaVisor> columnas);

// The user function of a viewer's table record: a row to fill goes to `Visor::MostrarLineas` of
// the viewer that holds the record; every other code is ignored. Always 0.
template <class Visor>
ZafEventType LlenarFilaVisor(ZafWindowObject* registro, ZafEventStruct& evento, ZafEventType codigo) {
  if (codigo != S_ROW_FILL || !registro) return 0;
  if (auto* visor = dynamic_cast<Visor*>(registro->RootWindow()))
    visor->MostrarLineas(registro, static_cast<int>(evento.value));
  return 0;
}

// The object at row `fila` of the lines, held for the caller; null without lines, past their
// count or when the entry does not load.
PtObject* LineaDeFila(PtObjectSet* lineas, int fila);
