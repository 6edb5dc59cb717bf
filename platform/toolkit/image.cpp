// Palette and 24-bit toolkit bitmaps, and the ordinary colours.
#include "platform/toolkit/image.h"

#include <algorithm>
#include <utility>

#include "platform/toolkit/object.h"

// pixels_ stays null, so Pixel answers ZAF_CLR_BACKGROUND everywhere and Pixels() is null for a
// 24-bit bitmap.
ZafBitmapData::ZafBitmapData(ZafPixelImage image)
    : width_(image.width),
      height_(image.height),
      pixels_(nullptr),
      image_(std::make_shared<const ZafPixelImage>(std::move(image))) {}

ZafLogicalColor ZafBitmapData::Pixel(int x, int y) const {
  if (!pixels_ || x < 0 || y < 0 || x >= width_ || y >= height_) return ZAF_CLR_BACKGROUND;
  // The index is y × width + x, computed in size_t so the product does not overflow int.
  return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                 static_cast<std::size_t>(x)];
}

void ZafBitmapData::AddNotification(ZafWindowObject* object) {
  // A null object or one already listed is ignored, so each object is listed at most once.
  if (object && !Notifies(object)) notify_.push_back(object);
}

void ZafBitmapData::SubtractNotification(ZafWindowObject* object) {
  notify_.erase(std::remove(notify_.begin(), notify_.end(), object), notify_.end());
}

bool ZafBitmapData::Notifies(const ZafWindowObject* object) const {
  return std::find(notify_.begin(), notify_.end(), object) != notify_.end();
}

// This also drops any palette array, turning a palette bitmap into a 24-bit one.
void ZafBitmapData::SetImage(ZafPixelImage image) {
  width_ = image.width;
  height_ = image.height;
  pixels_ = nullptr;
  image_ = std::make_shared<const ZafPixelImage>(std::move(image));
  // Redisplay is called through each listed pointer, so an object is to be subtracted before it is
  // destroyed.
  for (ZafWindowObject* object : notify_) object->Redisplay();
}

std::uint32_t ZafColorRGB(ZafLogicalColor color) {
  static constexpr std::uint32_t kColors[16] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080,
                                                0x808000, 0xC0C0C0, 0x808080, 0x0000FF, 0x00FF00, 0x00FFFF,
                                                0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
  // Values from 16 up give 0xFFFFFF.
  return color < 16 ? kColors[color] : 0xFFFFFF;
}
