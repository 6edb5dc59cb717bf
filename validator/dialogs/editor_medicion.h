// EditorMedicion: a modal look at a budget item - its code, unit of measure, summary and quantity -
// and the lines of its first measurement as the validation rebuilt them, each beside the type of
// the file's line at the same place.
#pragma once

#include <string>

#include "core/lista_acotada.h"
#include "fiebdc/registros_fiebdc.h"
#include "platform/toolkit/dialog.h"

class Partida;
class PtObject;
class PtObjectSet;
class TablaFiebdc;

class EditorMedicion : public ZafDialogWindow {
 public:
  // Loads "EDITOR_UNIDAD" in the running language, titles it "Líneas de Medición", fills its
  // header (the quantity under "Total:") and builds its table; the item is borrowed.
  EditorMedicion(Partida* partida, ListaAcotada<LineaMedicionFiebdc> lineasFichero);
  // Gives up the measurement held.
  ~EditorMedicion() override;
  EditorMedicion(const EditorMedicion&) = delete;
  EditorMedicion& operator=(const EditorMedicion&) = delete;

  // Escape ends the modal run with -2999.
  ZafEventType Event(const ZafEventStruct& event) override;
  // The seven fields of the rows, each titled; the first measurement and its lines (held).
  void CrearColumnas();
  // Fills the record with line `fila` of the measurement (the record's user function calls it).
  void MostrarLineas(ZafWindowObject* registro, int fila);

  TablaFiebdc* Tabla() const { return tabla_; }
  // One text per row: the file line's type in digits, empty where the file has none (or type 0).
  const ListaAcotada<std::wstring>& Tipos() const { return tipos_; }

 private:
  Partida* partida_;
  // The item's first measurement, held while its lines are shown.
  PtObject* medicion_ = nullptr;
  PtObjectSet* lineas_ = nullptr;
  TablaFiebdc* tabla_ = nullptr;
  ListaAcotada<std::wstring> tipos_;
};

// Writes the number into the field through the toolkit's big-number data, "%,.nB" with the
// decimals, in at most 30 characters; 0 leaves the field empty unless `mostrarCero`.
void MostrarNumeroGrande(double valor, int decimales, ZafWindowObject* campo, bool mostrarCero = true);
