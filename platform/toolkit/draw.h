// Drawing for objects that draw themselves (owner-drawn items, tree nodes, cells, buttons, menu
// items): a surface in pixels of the object's own area, with logical or 24-bit colours.
#pragma once

#include "platform/toolkit/system_colors.h"
#include "platform/toolkit/types.h"

class ZafBitmapData;
struct ZafPixelImage;

enum class ZafTextAlign { Left, Right };

class ZafDrawContext {
 public:
  virtual ~ZafDrawContext() = default;
  // The size of the object's area in pixels.
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  // Rectangles and lines include both corners; coordinates outside the area are clipped.
  virtual void FillRectangle(int left, int top, int right, int bottom, ZafLogicalColor color) = 0;
  virtual void Line(int x1, int y1, int x2, int y2, ZafLogicalColor color) = 0;
  // Text with its top-left corner at (left, top).
  virtual void Text(int left, int top, const ZafIChar* text, ZafLogicalColor color) = 0;
  virtual int TextWidth(const ZafIChar* text) const = 0;
  virtual int TextHeight(const ZafIChar* text) const = 0;
  // An image of palette indices; pixels of colour ZAF_CLR_TRANSPARENT are not drawn.
  virtual void Bitmap(int left, int top, const ZafBitmapData& bitmap) = 0;

  // The same in 24-bit colours.
  virtual void FillRectangleRGB(int left, int top, int right, int bottom, ZafColorRef color) = 0;
  virtual void LineRGB(int x1, int y1, int x2, int y2, ZafColorRef color) = 0;
  // One line of text whose top is y; x is its left end, or its right end when right-aligned.
  virtual void TextAt(int x, int y, const ZafIChar* text, ZafColorRef color, ZafTextAlign align) = 0;
  // One line of text in a rectangle, centred from top to bottom. "&" underlines the next
  // character (the hot key) and "&&" stands for "&".
  virtual void TextInRectangle(int left, int top, int right, int bottom, const ZafIChar* text,
                               ZafColorRef color) = 0;
  // A 24-bit image copied to (left, top) with the size given; a different size is stretched.
  virtual void Pixels(int left, int top, int width, int height, const ZafPixelImage& image) = 0;
  // Menu measures: the height of a menu line and the width of a check mark.
  virtual int MenuHeight() const = 0;
  virtual int MenuCheckWidth() const = 0;
  ZafColorRef SystemColor(ZafSystemColor color) const { return ZafSysColor(color); }
};
