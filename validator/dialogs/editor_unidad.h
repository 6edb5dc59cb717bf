// EditorUnidad: a modal look at a unit of work - its code, unit of measure, summary and price,
// and the decomposition lines of its first process, one row each. A line whose component is a
// unit opens another viewer on that unit, through its button or the pop-up menu.
#pragma once

#include "platform/toolkit/dialog.h"

class Proceso;
class PtObjectSet;
class TablaFiebdc;
class UnidadDeObra;

class EditorUnidad : public ZafDialogWindow {
 public:
  // Loads "EDITOR_UNIDAD", fills its header and builds its table; the unit is borrowed.
  explicit EditorUnidad(UnidadDeObra* unidad);
  // Gives up the process held.
  ~EditorUnidad() override;
  EditorUnidad(const EditorUnidad&) = delete;
  EditorUnidad& operator=(const EditorUnidad&) = delete;

  // Escape ends the modal run with -2999; 10000 opens the current line's unit; 12000 the pop-up
  // menu at the event's position.
  ZafEventType Event(const ZafEventStruct& event) override;
  // The button and the seven fields of the rows; the first process and its lines (held).
  void CrearColumnas();
  // Fills the record with line `fila` of the process (the record's user function calls it).
  void MostrarLineas(ZafWindowObject* registro, int fila);
  // A viewer on the unit of the current line, when its component is one; the pointer ends normal.
  void VerDescompuesto();
  // "Ver descompuesto..." at the position (pixels) for a line whose component is a unit.
  void MenuContextual(const ZafPositionStruct& posicion);

  TablaFiebdc* Tabla() const { return tabla_; }
  UnidadDeObra* Unidad() const { return unidad_; }

 private:
  // The unit of the current line when its component is one (held by the caller), else null.
  UnidadDeObra* UnidadLineaActual();

  UnidadDeObra* unidad_;
  Proceso* proceso_ = nullptr;
  PtObjectSet* lineas_ = nullptr;
  TablaFiebdc* tabla_ = nullptr;
};
