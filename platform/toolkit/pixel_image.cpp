// The 24-bit bitmap file form.
#include "platform/toolkit/pixel_image.h"

#include <cstdlib>

namespace {

// Reads four bytes as a little-endian number; the caller must keep at + 3 inside the vector, which
// the 54-byte minimum in ZafDecodeBitmap covers for every fixed header field up to byte 33.
std::uint32_t Read32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
         static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t Read16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
void Write32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

constexpr std::size_t kFileHeader = 14;
constexpr std::size_t kInfoHeader = 40;

}  // namespace

std::optional<ZafPixelImage> ZafDecodeBitmap(const std::vector<std::uint8_t>& bytes) {
  // The 14-byte file header plus the 40-byte info header must be present before any fixed field is
  // read.
  if (bytes.size() < kFileHeader + kInfoHeader || bytes[0] != 'B' || bytes[1] != 'M') return std::nullopt;
  const std::uint32_t offset = Read32(bytes, 10);
  const std::uint32_t header = Read32(bytes, 14);
  const auto width = static_cast<std::int32_t>(Read32(bytes, 18));
  const auto rawHeight = static_cast<std::int32_t>(Read32(bytes, 22));
  // Only a single-plane, 24-bit, uncompressed bitmap is accepted; a larger info header is allowed
  // and skipped by the pixel offset.
  if (header < kInfoHeader || Read16(bytes, 26) != 1 || Read16(bytes, 28) != 24 || Read32(bytes, 30) != 0)
    return std::nullopt;
  if (width < 1 || width > ZAF_BITMAP_MAX_SIDE || rawHeight == 0 || rawHeight < -ZAF_BITMAP_MAX_SIDE ||
      rawHeight > ZAF_BITMAP_MAX_SIDE)
    return std::nullopt;
  const bool fromTop = rawHeight < 0;
  const int height = std::abs(rawHeight);
  // Each row is padded to a multiple of 4 bytes: a width of 5 gives 15 bytes, rounded up to 16.
  const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
  // The pixel rows may not start inside the headers. Dividing the bytes after the offset by the
  // stride counts whole rows without overflow: 100 bytes with a stride of 16 hold 6 rows, so a
  // height of 7 is refused.
  if (offset < kFileHeader + header || offset > bytes.size() ||
      (bytes.size() - offset) / stride < static_cast<std::size_t>(height))
    return std::nullopt;
  ZafPixelImage image(width, height);
  for (int row = 0; row < height; ++row) {
    const std::size_t from = offset + static_cast<std::size_t>(row) * stride;
    // A positive height stores the bottom row first, so file row 0 becomes image row height - 1.
    const int y = fromTop ? row : height - 1 - row;
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < 3; ++c) image.At(x, y)[c] = bytes[from + static_cast<std::size_t>(x) * 3 + c];
  }
  return image;
}

std::vector<std::uint8_t> ZafEncodeBitmap(const ZafPixelImage& image) {
  const std::size_t stride = (static_cast<std::size_t>(image.width) * 3 + 3) / 4 * 4;
  const std::size_t offset = kFileHeader + kInfoHeader;
  // The zero fill leaves row padding, the reserved fields and the compression field at 0.
  std::vector<std::uint8_t> b(offset + stride * static_cast<std::size_t>(image.height), 0);
  b[0] = 'B';
  b[1] = 'M';
  Write32(b, 2, static_cast<std::uint32_t>(b.size()));
  Write32(b, 10, static_cast<std::uint32_t>(offset));
  Write32(b, 14, kInfoHeader);
  Write32(b, 18, static_cast<std::uint32_t>(image.width));
  // A positive height marks the rows as bottom-up, which is why the loop below writes image row y
  // at file row height - 1 - y.
  Write32(b, 22, static_cast<std::uint32_t>(image.height));
  b[26] = 1;
  b[28] = 24;
  Write32(b, 34, static_cast<std::uint32_t>(stride * static_cast<std::size_t>(image.height)));
  for (int y = 0; y < image.height; ++y) {
    const std::size_t to = offset + static_cast<std::size_t>(image.height - 1 - y) * stride;
    for (int x = 0; x < image.width; ++x)
      for (int c = 0; c < 3; ++c) b[to + static_cast<std::size_t>(x) * 3 + c] = image.At(x, y)[c];
  }
  return b;
}
