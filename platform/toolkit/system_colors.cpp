// System colours: the display's, or the fixed scheme of the headless model.
#include "platform/toolkit/system_colors.h"

#include "platform/toolkit/display.h"

// HighlightText and Window have no case of their own and fall through to the white returned after
// the switch, as does any value outside the listed enumerators.
ZafColorRef ZafDefaultSysColor(ZafSystemColor color) {
  switch (color) {
    case ZafSystemColor::Menu:
    case ZafSystemColor::ButtonFace:
      return ZafRGB(240, 240, 240);
    case ZafSystemColor::MenuText:
      return ZafRGB(0, 0, 0);
    case ZafSystemColor::GrayText:
      return ZafRGB(109, 109, 109);
    case ZafSystemColor::Highlight:
      return ZafRGB(0, 120, 215);
    case ZafSystemColor::HighlightText:
    case ZafSystemColor::Window:
      break;
  }
  return ZafRGB(255, 255, 255);
}

ZafColorRef ZafSysColor(ZafSystemColor color) {
  // With a display, its answer is used for every colour; the fixed scheme is used only when
  // `zafDisplay` is null.
  return zafDisplay ? zafDisplay->SystemColor(color) : ZafDefaultSysColor(color);
}
