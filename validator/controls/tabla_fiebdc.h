// TablaFiebdc: the comparison table of the validator window and the decimals table of the options
// dialog. Columns with two-line titles, their layout, the row fill through the record's user
// function, and the right button turned into the window's pop-up menu event.
#pragma once

#include <string>

#include "platform/toolkit/table.h"

class TablaFiebdc : public ZafTable {
 public:
  static constexpr ZafClassID classID = 3525;
  static constexpr const char* className = "TablaFiebdc";
  // The event queued for the validator window on a right press, with the press's position in the
  // window manager's coordinates.
  static constexpr ZafEventType kEventoMenuContextual = 12000;

  TablaFiebdc(const ZafIChar* name, ZafObjectPersistence& persist) : ZafTable(name, persist) {}
  TablaFiebdc(int left, int top, int width, int height) : ZafTable(left, top, width, height) {}
  static ZafWindowObject* LeerObjeto(const ZafIChar* name, ZafObjectPersistence& persist);
  ZafClassID ClassID() const override { return classID; }
  const char* ClassName() const override { return className; }
  std::string NombreClase() const { return className; }

  ZafEventType Event(const ZafEventStruct& event) override;
  // Asks the record's user function to fill the row (code -421, the row in the event); answers 0.
  ZafEventType FillRow(int row) override { return LlenarRegistro(row); }
  ZafEventType LlenarRegistro(int row);

  // Adds a field as a column with a two-line centred title (the field's own text when `titulo` is
  // null). A field that already has a parent and a table record are left alone; a support object
  // goes to the table itself.
  void AnadirColumna(ZafWindowObject* campo, const ZafIChar* titulo);
  // Lays the record's fields side by side from x = 0, in pixels, each at least 10 wide.
  void ColocarColumnas();
  ZafTableHeader* Encabezado() const { return Header(); }
  // Widens or narrows each text column to its title (broken over at most two lines) and to the
  // widest text its fields take in the first rows (up to kFilasMedidas, each filled through the
  // record's user function); the column named `resto` takes what is left of the table's width, at
  // least its title. Buttons keep their width. Lays the columns out from x = 0, in pixels.
  void AjustarColumnas(const ZafIChar* resto);
  static constexpr int kFilasMedidas = 1000;
  // The pixels a cell or a title cell keeps free beside its text.
  static constexpr int kMargenCelda = 12;
};

// The pixel width of a text in the display's font (7 pixels a character without a display).
int AnchoTextoTabla(const ZafIChar* texto);
// The narrowest width that shows a title on at most two lines, broken at a space.
int AnchoTitulo(const ZafIChar* titulo);

// Lets the resource loader build "TablaFiebdc" objects.
void RegistrarTablaFiebdc();
