// The program's bitmap resources by identifier, read from the resource file of the default
// persistence ("~BITMAP~<identifier>") into 24-bit pixels.
#pragma once

#include <optional>

#include "platform/toolkit/pixel_image.h"

// Nothing when there is no default persistence, no such bitmap or the bitmap is not a readable
// 24-bit bitmap.
std::optional<ZafPixelImage> ZafReadBitmapResource(long id);
