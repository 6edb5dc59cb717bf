// Toolkit bitmaps: images given as palette indices (each pixel a logical colour, 0..15 the
// ordinary colours, in an array the caller keeps) or as 24-bit pixels the bitmap holds, with an
// owned flag for whoever keeps the bitmap and change notices to the objects that draw it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/toolkit/pixel_image.h"
#include "platform/toolkit/types.h"

class ZafWindowObject;

class ZafBitmapData {
 public:
  // The array holds width × height pixels, row by row from the top; it is not copied.
  ZafBitmapData(int width, int height, const ZafLogicalColor* pixels)
      : width_(width > 0 ? width : 0), height_(height > 0 ? height : 0), pixels_(pixels) {}
  // 24-bit pixels, held by the bitmap.
  explicit ZafBitmapData(ZafPixelImage image);
  int Width() const { return width_; }
  int Height() const { return height_; }
  const ZafLogicalColor* Pixels() const { return pixels_; }
  // The colour at a pixel; ZAF_CLR_BACKGROUND outside the image or without pixels.
  ZafLogicalColor Pixel(int x, int y) const;
  // The 24-bit pixels; null for a palette image.
  const ZafPixelImage* Image() const { return image_.get(); }

  // Whether the object that takes the bitmap deletes it when done.
  bool Owned() const { return owned_; }
  void SetOwned(bool owned) { owned_ = owned; }
  // Objects told (redisplayed) when the bitmap changes.
  void AddNotification(ZafWindowObject* object);
  void SubtractNotification(ZafWindowObject* object);
  bool Notifies(const ZafWindowObject* object) const;
  int NotificationCount() const { return static_cast<int>(notify_.size()); }
  // Replaces the 24-bit pixels and redisplays the objects that draw the bitmap.
  void SetImage(ZafPixelImage image);

 private:
  int width_;
  int height_;
  const ZafLogicalColor* pixels_;
  std::shared_ptr<const ZafPixelImage> image_;
  bool owned_ = false;
  std::vector<ZafWindowObject*> notify_;
};

// The RGB value (0xRRGGBB) of an ordinary logical colour; other values give the window colour.
std::uint32_t ZafColorRGB(ZafLogicalColor color);
