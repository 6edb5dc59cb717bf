// The platform's colours of menus, windows and buttons as 24-bit colour values, and the value form
// the program's pictures use (red in the low byte, then green, then blue).
#pragma once

#include <cstdint>

using ZafColorRef = std::uint32_t;

constexpr ZafColorRef ZafRGB(int red, int green, int blue) {
  return static_cast<ZafColorRef>(red & 0xFF) | static_cast<ZafColorRef>(green & 0xFF) << 8 |
         static_cast<ZafColorRef>(blue & 0xFF) << 16;
}
constexpr int ZafRed(ZafColorRef c) { return static_cast<int>(c & 0xFF); }
constexpr int ZafGreen(ZafColorRef c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int ZafBlue(ZafColorRef c) { return static_cast<int>((c >> 16) & 0xFF); }

enum class ZafSystemColor { Menu, MenuText, GrayText, Highlight, HighlightText, Window, ButtonFace };

// The colour the display gives; without a display the fixed colours below.
ZafColorRef ZafSysColor(ZafSystemColor color);
// The fixed colours: the classic light desktop scheme.
ZafColorRef ZafDefaultSysColor(ZafSystemColor color);
