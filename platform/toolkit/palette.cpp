// Palette look-up of objects and the program's hook.
#include "platform/toolkit/palette.h"

#include "platform/toolkit/combo_box.h"
#include "platform/toolkit/controls.h"
#include "platform/toolkit/table.h"

ZafPaletteHook zafPaletteHook = nullptr;

void ZafFormatData::SetPalette(int kind, int state, const ZafPaletteStruct& palette) {
  // A linear search on (kind, state); a match is overwritten in place, so each pair has at most
  // one entry.
  for (Entry& e : entries_)
    if (e.kind == kind && e.state == state) {
      e.palette = palette;
      return;
    }
  entries_.push_back({kind, state, palette});
}

const ZafPaletteStruct* ZafFormatData::Palette(int kind, int state) const {
  for (const Entry& e : entries_)
    if (e.kind == kind && e.state == state) return &e.palette;
  return nullptr;
}

ZafPaletteStruct ZafObjectPalette(ZafWindowObject& object, int kind, int state) {
  ZafPaletteStruct palette;
  const ZafPaletteStruct* own = object.FormatData() ? object.FormatData()->Palette(kind, state) : nullptr;
  // An own palette is taken whole, its colours included; otherwise a default palette carries only
  // the object's text and background colours.
  if (own) {
    palette = *own;
  } else {
    palette.colorForeground = object.TextColor();
    palette.colorBackground = object.BackgroundColor();
  }
  const bool filtered = dynamic_cast<ZafString*>(&object) || dynamic_cast<ZafText*>(&object) ||
                        dynamic_cast<ZafComboBox*>(&object);
  // Only text fields, text areas and combo boxes go to the hook, and its answer is copied into the
  // returned palette.
  if (zafPaletteHook && filtered) return zafPaletteHook(palette, kind, object);
  return palette;
}

int ZafPaletteState(const ZafWindowObject& object) {
  // Any one of the three tests gives the read-only state.
  return ZafDisabledInTree(object) || ZafNoncurrentInTree(object) || ZafReadOnly(object) ? ZAF_PM_READ_ONLY
                                                                                         : ZAF_PM_ENABLED;
}

bool ZafDisabledInTree(const ZafWindowObject& object) { return !object.Usable(); }

bool ZafNoncurrentInTree(const ZafWindowObject& object) {
  // The same walk up the parents as Usable, for the noncurrent flag.
  for (const ZafWindowObject* o = &object; o; o = o->Parent())
    if (o->Noncurrent()) return true;
  return false;
}

bool ZafReadOnly(const ZafWindowObject& object) {
  const auto* text = dynamic_cast<const ZafString*>(&object);
  return text && text->ViewOnly();
}
