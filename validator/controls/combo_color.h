// Combo boxes that show colours: the colour swatch of every combo box named "COLOR" or
// "COLOR_FONDO", and ComboColor, a combo box for choosing a colour.
#pragma once

#include "platform/toolkit/combo_box.h"

// The program's addition to the drawing of a combo's current text: "COLOR" writes it in the
// logical colour of the low byte of the combo's own number identifier; "COLOR_FONDO" fills it
// with the colour (number identifier of the current item) - 1. Other combos keep their colours.
void DibujarTextoCombo(const ZafComboBox& combo, ZafComboTextColors& colores);
// Makes DibujarTextoCombo the toolkit's combo hook; the main routine calls it at start.
void InstalarMuestrasColor();

class ComboColor : public ZafComboBox {
 public:
  static constexpr const char* className = "ComboColor";
  ComboColor(int left, int top, int width, int height) : ZafComboBox(left, top, width, height) {}
  ComboColor(const ZafIChar* name, ZafObjectPersistence& persist) : ZafComboBox(name, persist) {}
  static ZafWindowObject* LeerObjeto(const ZafIChar* name, ZafObjectPersistence& persist);
  const char* ClassName() const override { return className; }

  // An empty text is ignored; any other becomes the edit field's text, the item of that text (if
  // any) becomes current, and the combo is drawn again.
  void PonerTexto(const ZafIChar* texto);
};

// Lets the default persistence read ComboColor objects from the resource file.
void RegistrarComboColor();
