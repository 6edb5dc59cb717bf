// Palette images and the ordinary colours.
#include "platform/toolkit/image.h"

ZafLogicalColor ZafBitmapData::Pixel(int x, int y) const {
  if (!pixels_ || x < 0 || y < 0 || x >= width_ || y >= height_) return ZAF_CLR_BACKGROUND;
  return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                 static_cast<std::size_t>(x)];
}

std::uint32_t ZafColorRGB(ZafLogicalColor color) {
  static constexpr std::uint32_t kColors[16] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080,
                                                0x808000, 0xC0C0C0, 0x808080, 0x0000FF, 0x00FF00, 0x00FFFF,
                                                0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
  return color < 16 ? kColors[color] : 0xFFFFFF;
}
