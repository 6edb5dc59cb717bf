// Colour swatches of combo boxes and the colour combo box.
#include "validator/controls/combo_color.h"

#include "platform/toolkit/controls.h"
#include "platform/toolkit/persistence.h"
#include "platform/toolkit/wide_text.h"

void DibujarTextoCombo(const ZafComboBox& combo, ZafComboTextColors& colores) {
  // Combos are told apart by an exact match of their string identifier.
  if (ZafStrcmp(combo.StringID(), L"COLOR") == 0) {
    // Only the low byte is kept: a number identifier of 0x10C gives colour 12.
    colores.text = static_cast<ZafLogicalColor>(combo.NumberID() & 0xFF);
  } else if (ZafStrcmp(combo.StringID(), L"COLOR_FONDO") == 0) {
    // Without a current item the background is left as it was. Item 1 stands for colour 0.
    if (const ZafButton* elemento = combo.Current())
      colores.background = static_cast<ZafLogicalColor>((elemento->NumberID() - 1) & 0xFF);
  }
}

// A single global hook: this replaces any combo hook set before it.
void InstalarMuestrasColor() { zafComboTextHook = &DibujarTextoCombo; }

ZafWindowObject* ComboColor::LeerObjeto(const ZafIChar* name, ZafObjectPersistence& persist) {
  return new ComboColor(name, persist);
}

void ComboColor::PonerTexto(const ZafIChar* texto) {
  // Both a null text and an empty text are ignored.
  if (!texto || !*texto) return;
  SetText(texto);
  Event(ZafEventStruct(S_NON_CURRENT, this));
  Redisplay();
}

void RegistrarComboColor() {
  // Does nothing when there is no default persistence.
  if (zafDefaultPersistence)
    zafDefaultPersistence->AddObjectConstructor(ComboColor::className, ComboColor::classID,
                                                &ComboColor::LeerObjeto);
}
