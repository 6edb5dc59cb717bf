// Palettes: the colours and font an object is drawn with for a palette kind and state, and the
// hook through which a program decides the colours of its text fields itself.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/toolkit/types.h"

class ZafWindowObject;

// Palette kinds the display asks for.
constexpr int ZAF_PM_BACKGROUND = 2;
constexpr int ZAF_PM_TEXT = 8;
// Palette states: an object that can be edited, one that cannot.
constexpr int ZAF_PM_ENABLED = 0x20;
constexpr int ZAF_PM_READ_ONLY = 0x10;
// A font number of 128 or more: the object has no font of its own.
constexpr std::uint8_t ZAF_FNT_NONE = 128;

// One palette entry: seven bytes (line style, fill pattern, text colour, background colour, the
// two monochrome colours, font) and two 32-bit values (the platform's colours).
struct ZafPaletteStruct {
  std::uint8_t lineStyle = 0;
  std::uint8_t fillPattern = 0;
  ZafLogicalColor colorForeground = ZAF_CLR_DEFAULT;
  ZafLogicalColor colorBackground = ZAF_CLR_DEFAULT;
  ZafLogicalColor monoForeground = ZAF_CLR_DEFAULT;
  ZafLogicalColor monoBackground = ZAF_CLR_DEFAULT;
  std::uint8_t font = ZAF_FNT_NONE;
  std::uint32_t osForeground = 0;
  std::uint32_t osBackground = 0;
};

// The format data of an object: palettes of its own by (kind, state), which the palette look-up
// answers before the object's colours. A palette set twice for one (kind, state) is replaced.
class ZafFormatData {
 public:
  void SetPalette(int kind, int state, const ZafPaletteStruct& palette);
  // Null when the object has no palette of its own for (kind, state).
  const ZafPaletteStruct* Palette(int kind, int state) const;

 private:
  struct Entry {
    int kind;
    int state;
    ZafPaletteStruct palette;
  };
  std::vector<Entry> entries_;
};

// Receives the palette found for (kind, state) of a text field and answers the one to use; the
// answer must stay valid until the next call. Null: the palette found is used.
using ZafPaletteHook = const ZafPaletteStruct& (*)(const ZafPaletteStruct& palette, int kind,
                                                   ZafWindowObject& object);
extern ZafPaletteHook zafPaletteHook;

// The palette of an object for a kind and state: the one of its format data, else its own colours;
// passed through the hook when the object is a text field (or a date field), a text area or a
// combo box.
ZafPaletteStruct ZafObjectPalette(ZafWindowObject& object, int kind, int state);
// The state the display asks for: read-only when the object is read-only, else enabled.
int ZafPaletteState(const ZafWindowObject& object);

// Tests of the palette's users: disabled, it or an ancestor; cannot become current, it or an
// ancestor; a read-only (view-only) text field.
bool ZafDisabledInTree(const ZafWindowObject& object);
bool ZafNoncurrentInTree(const ZafWindowObject& object);
bool ZafReadOnly(const ZafWindowObject& object);
