// Images given as palette indices: width, height and a pixel array that the caller keeps, each
// pixel a logical colour (0..15 the ordinary colours).
#pragma once

#include <cstdint>

#include "platform/toolkit/types.h"

class ZafBitmapData {
 public:
  // The array holds width × height pixels, row by row from the top; it is not copied.
  ZafBitmapData(int width, int height, const ZafLogicalColor* pixels)
      : width_(width > 0 ? width : 0), height_(height > 0 ? height : 0), pixels_(pixels) {}
  int Width() const { return width_; }
  int Height() const { return height_; }
  const ZafLogicalColor* Pixels() const { return pixels_; }
  // The colour at a pixel; ZAF_CLR_BACKGROUND outside the image or without pixels.
  ZafLogicalColor Pixel(int x, int y) const;

 private:
  int width_;
  int height_;
  const ZafLogicalColor* pixels_;
};

// The RGB value (0xRRGGBB) of an ordinary logical colour; other values give the window colour.
std::uint32_t ZafColorRGB(ZafLogicalColor color);
