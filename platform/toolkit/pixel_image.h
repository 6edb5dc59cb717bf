// Images of 24-bit pixels (blue, green, red; rows from the top), the form in which the program's
// bitmap resources are read and its pictures are drawn, and their file form: the uncompressed
// 24-bit Windows bitmap.
//
// | offset | bytes | field (little-endian)                                  |
// |--------|-------|--------------------------------------------------------|
// | 0      | 2     | "BM"                                                   |
// | 2      | 4     | file size                                              |
// | 10     | 4     | offset of the pixel rows                               |
// | 14     | 4     | header size (40 or more)                               |
// | 18     | 4     | width (1..4096)                                        |
// | 22     | 4     | height (1..4096; negative: rows from the top)          |
// | 26     | 2     | planes (1)                                             |
// | 28     | 2     | bits per pixel (24)                                    |
// | 30     | 4     | compression (0: none)                                  |
// | offset | ...   | rows of blue, green, red, each padded to 4 bytes       |
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

struct ZafPixelImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> bgr;  // width × height × 3 bytes

  ZafPixelImage() = default;
  ZafPixelImage(int w, int h) : width(w), height(h), bgr(static_cast<std::size_t>(w) * h * 3, 0) {}
  std::uint8_t* At(int x, int y) { return &bgr[(static_cast<std::size_t>(y) * width + x) * 3]; }
  const std::uint8_t* At(int x, int y) const { return &bgr[(static_cast<std::size_t>(y) * width + x) * 3]; }
  bool operator==(const ZafPixelImage&) const = default;
};

// The largest side a bitmap file may have.
constexpr int ZAF_BITMAP_MAX_SIDE = 4096;

// Reads a bitmap file; nothing for anything but an uncompressed 24-bit bitmap whose sides are 1
// to 4096 pixels and whose rows are all there.
std::optional<ZafPixelImage> ZafDecodeBitmap(const std::vector<std::uint8_t>& bytes);
// The bitmap file of an image (rows from the bottom, as the platform writes them).
std::vector<std::uint8_t> ZafEncodeBitmap(const ZafPixelImage& image);
