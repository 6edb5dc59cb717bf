// Drawing for objects that draw themselves (owner-drawn items, tree nodes, cells): a surface in
// pixels of the object's own area, with logical colours.
#pragma once

#include "platform/toolkit/types.h"

class ZafBitmapData;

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
};
