// 24-bit bitmaps: the file form read and written, what a reader refuses, and the program's bitmap
// resources read through the default persistence.
#include "platform/toolkit/pixel_image.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/toolkit/bitmap_resource.h"
#include "platform/toolkit/persistence.h"
#include "platform/toolkit/resource_file.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Three pixels of three bytes make 9 bytes per row, padded to 12. Each byte gets its index times
// 11, so every byte differs and a swapped row shows.
ZafPixelImage Sample() {
  // Three pixels wide: each row needs a byte of padding.
  ZafPixelImage image(3, 2);
  for (std::size_t i = 0; i < image.bgr.size(); ++i) image.bgr[i] = static_cast<std::uint8_t>(i * 11);
  return image;
}

// Writes v little-endian at offset at, the byte order of the bitmap header's fields.
void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

TEST(PixelImageTest, AnImageReadsBackAsItWasWrittenAndRowsFromTheTopAreRead) {
  const ZafPixelImage image = Sample();
  const Bytes file = ZafEncodeBitmap(image);
  // 54 header bytes plus two padded rows of 12 bytes.
  EXPECT_EQ(file.size(), 54u + 2u * 12u);
  EXPECT_EQ(ZafDecodeBitmap(file), image);
  // A negative height: the first row in the file is the top one.
  Bytes fromTop = file;
  // Offset 22 is the header's height field; -2 marks a file stored top-down.
  Put32(fromTop, 22, static_cast<std::uint32_t>(-2));
  const auto flipped = ZafDecodeBitmap(fromTop);
  ASSERT_TRUE(flipped);
  // With two rows, row 0 of the top-down reading is row 1 of the bottom-up image.
  EXPECT_EQ(flipped->At(0, 0)[0], image.At(0, 1)[0]);
}

TEST(PixelImageTest, AnythingButAWholeUncompressed24BitBitmapIsRefused) {
  const Bytes good = ZafEncodeBitmap(Sample());
  // Each case breaks one header field or the length of a good file, at the standard header
  // offsets: 10 for the pixel data start, 18 width, 22 height, 28 bit count and 30 compression.
  const std::vector<std::pair<const char*, std::function<void(Bytes&)>>> broken = {
      {"not BM", [](Bytes& b) { b[0] = 'X'; }},
      {"8 bits", [](Bytes& b) { b[28] = 8; }},
      {"compressed", [](Bytes& b) { b[30] = 1; }},
      {"no width", [](Bytes& b) { Put32(b, 18, 0); }},
      {"too wide", [](Bytes& b) { Put32(b, 18, ZAF_BITMAP_MAX_SIDE + 1); }},
      {"too high", [](Bytes& b) { Put32(b, 22, static_cast<std::uint32_t>(-(ZAF_BITMAP_MAX_SIDE + 1))); }},
      {"rows cut short", [](Bytes& b) { b.resize(b.size() - 1); }},
      {"rows beyond the end", [](Bytes& b) { Put32(b, 10, static_cast<std::uint32_t>(b.size() + 4)); }},
      {"header cut short", [](Bytes& b) { b.resize(40); }},
  };
  for (const auto& [name, breakIt] : broken) {
    Bytes b = good;
    breakIt(b);
    EXPECT_FALSE(ZafDecodeBitmap(b)) << name;
  }
}

TEST(PixelImageTest, BitmapResourcesAreReadByIdentifierAndAMissingOneGivesNothing) {
  ZafMemoryResourceFile file;
  ZafObjectPersistence persistence(file);
  // The global default is saved here and restored at the end, because other code reads it.
  ZafObjectPersistence* former = zafDefaultPersistence;
  zafDefaultPersistence = nullptr;
  // With no default persistence, the read gives nothing.
  EXPECT_FALSE(ZafReadBitmapResource(1001));
  zafDefaultPersistence = &persistence;
  ASSERT_TRUE(persistence.StoreBitmap(1001, ZafEncodeBitmap(Sample())));
  // This ID holds only two bytes, so reading it as a bitmap fails.
  ASSERT_TRUE(persistence.StoreBitmap(1002, Bytes{'B', 'M'}));
  EXPECT_EQ(ZafReadBitmapResource(1001), Sample());
  EXPECT_FALSE(ZafReadBitmapResource(1002));
  // An ID that was never stored gives nothing.
  EXPECT_FALSE(ZafReadBitmapResource(1003));
  zafDefaultPersistence = former;
}

}  // namespace
