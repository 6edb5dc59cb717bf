// Palette look-up of objects and the program's hook.
#include "platform/toolkit/palette.h"

#include "platform/toolkit/combo_box.h"
#include "platform/toolkit/controls.h"
#include "platform/toolkit/table.h"

ZafPaletteHook zafPaletteHook = nullptr;

ZafPaletteStruct ZafObjectPalette(ZafWindowObject& object, int kind, int /*state*/) {
  ZafPaletteStruct palette;
  palette.colorForeground = object.TextColor();
  palette.colorBackground = object.BackgroundColor();
  const bool filtered = dynamic_cast<ZafString*>(&object) || dynamic_cast<ZafText*>(&object) ||
                        dynamic_cast<ZafComboBox*>(&object);
  if (zafPaletteHook && filtered) return zafPaletteHook(palette, kind, object);
  return palette;
}

int ZafPaletteState(const ZafWindowObject& object) {
  return ZafDisabledInTree(object) || ZafNoncurrentInTree(object) || ZafReadOnly(object) ? ZAF_PM_READ_ONLY
                                                                                         : ZAF_PM_ENABLED;
}

bool ZafDisabledInTree(const ZafWindowObject& object) { return !object.Usable(); }

bool ZafNoncurrentInTree(const ZafWindowObject& object) {
  for (const ZafWindowObject* o = &object; o; o = o->Parent())
    if (o->Noncurrent()) return true;
  return false;
}

bool ZafReadOnly(const ZafWindowObject& object) {
  const auto* text = dynamic_cast<const ZafString*>(&object);
  return text && text->ViewOnly();
}
