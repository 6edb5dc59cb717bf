// Bitmap resources read through the default persistence.
#include "platform/toolkit/bitmap_resource.h"

#include <vector>

#include "platform/toolkit/persistence.h"

std::optional<ZafPixelImage> ZafReadBitmapResource(long id) {
  std::vector<unsigned char> bytes;
  // With no default persistence, or no such bitmap, there is nothing to decode.
  if (!zafDefaultPersistence || !zafDefaultPersistence->ReadBitmap(id, bytes)) return std::nullopt;
  return ZafDecodeBitmap(bytes);
}
