// A drawing context that draws nothing and records what it is asked, with fixed measures: the
// headless model's drawing surface for tests of what objects draw.
#pragma once

#include <string>
#include <vector>

#include "platform/toolkit/draw.h"
#include "platform/toolkit/pixel_image.h"

struct ZafDrawRecord {
  enum class Kind { Fill, Line, Text, TextInRectangle, Pixels, Bitmap };
  Kind kind = Kind::Fill;
  // Fill and text rectangle: left, top, right, bottom; line: x1, y1, x2, y2; text and images:
  // left (or right end), top, width, height.
  int a = 0, b = 0, c = 0, d = 0;
  ZafColorRef color = 0;
  bool logical = false;  // the colour is a logical colour
  std::wstring text;
  ZafTextAlign align = ZafTextAlign::Left;
  ZafPixelImage image;
};

class ZafRecordingContext : public ZafDrawContext {
 public:
  // Every character is 7 pixels wide and every line of text 16 high; a menu line is 20 pixels
  // high and a check mark 13 wide.
  static constexpr int kCharWidth = 7;
  static constexpr int kTextHeight = 16;
  static constexpr int kMenuHeight = 20;
  static constexpr int kMenuCheckWidth = 13;

  ZafRecordingContext(int width, int height) : width_(width), height_(height) {}
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void FillRectangle(int left, int top, int right, int bottom, ZafLogicalColor color) override;
  void Line(int x1, int y1, int x2, int y2, ZafLogicalColor color) override;
  void Text(int left, int top, const ZafIChar* text, ZafLogicalColor color) override;
  int TextWidth(const ZafIChar* text) const override;
  int TextHeight(const ZafIChar* text) const override;
  void Bitmap(int left, int top, const ZafBitmapData& bitmap) override;
  void FillRectangleRGB(int left, int top, int right, int bottom, ZafColorRef color) override;
  void LineRGB(int x1, int y1, int x2, int y2, ZafColorRef color) override;
  void TextAt(int x, int y, const ZafIChar* text, ZafColorRef color, ZafTextAlign align) override;
  void TextInRectangle(int left, int top, int right, int bottom, const ZafIChar* text,
                       ZafColorRef color) override;
  void Pixels(int left, int top, int width, int height, const ZafPixelImage& image) override;
  int MenuHeight() const override { return kMenuHeight; }
  int MenuCheckWidth() const override { return kMenuCheckWidth; }

  const std::vector<ZafDrawRecord>& Records() const { return records_; }
  // The records of one kind, in order.
  std::vector<ZafDrawRecord> Of(ZafDrawRecord::Kind kind) const;
  void Clear() { records_.clear(); }

 private:
  ZafDrawRecord& Add(ZafDrawRecord::Kind kind, int a, int b, int c, int d);
  int width_;
  int height_;
  std::vector<ZafDrawRecord> records_;
};
