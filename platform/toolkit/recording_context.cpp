// The recording drawing context.
#include "platform/toolkit/recording_context.h"

#include "platform/toolkit/image.h"

// Appends a blank record, sets its four numbers and returns it so the caller can fill in colour,
// text or image. The reference stays valid only until the next Add, because emplace_back may move
// the vector's storage.
ZafDrawRecord& ZafRecordingContext::Add(ZafDrawRecord::Kind kind, int a, int b, int c, int d) {
  ZafDrawRecord& r = records_.emplace_back();
  r.kind = kind;
  r.a = a;
  r.b = b;
  r.c = c;
  r.d = d;
  return r;
}

// The logical-colour calls set logical to true; their RGB counterparts further down leave it
// false.
void ZafRecordingContext::FillRectangle(int left, int top, int right, int bottom, ZafLogicalColor color) {
  ZafDrawRecord& r = Add(ZafDrawRecord::Kind::Fill, left, top, right, bottom);
  r.color = color;
  r.logical = true;
}

void ZafRecordingContext::Line(int x1, int y1, int x2, int y2, ZafLogicalColor color) {
  ZafDrawRecord& r = Add(ZafDrawRecord::Kind::Line, x1, y1, x2, y2);
  r.color = color;
  r.logical = true;
}

void ZafRecordingContext::Text(int left, int top, const ZafIChar* text, ZafLogicalColor color) {
  // The width and height come from this context's fixed measures. For example, "Total" is recorded
  // as 5 × 7 = 35 wide and 16 high.
  ZafDrawRecord& r = Add(ZafDrawRecord::Kind::Text, left, top, TextWidth(text), TextHeight(text));
  r.color = color;
  r.logical = true;
  // A null text is recorded as the empty string, so the text field is never left unset.
  r.text = text ? text : L"";
}

// Counts wide characters, not glyphs: three characters measure 21 pixels, and a null text measures
// 0.
int ZafRecordingContext::TextWidth(const ZafIChar* text) const {
  return text ? static_cast<int>(std::wstring(text).size()) * kCharWidth : 0;
}

int ZafRecordingContext::TextHeight(const ZafIChar* /*text*/) const { return kTextHeight; }

void ZafRecordingContext::Bitmap(int left, int top, const ZafBitmapData& bitmap) {
  // Size comes from the bitmap; the image is copied only when the bitmap has one, otherwise the
  // record keeps a default image.
  ZafDrawRecord& r = Add(ZafDrawRecord::Kind::Bitmap, left, top, bitmap.Width(), bitmap.Height());
  if (bitmap.Image()) r.image = *bitmap.Image();
}

void ZafRecordingContext::FillRectangleRGB(int left, int top, int right, int bottom, ZafColorRef color) {
  Add(ZafDrawRecord::Kind::Fill, left, top, right, bottom).color = color;
}

void ZafRecordingContext::LineRGB(int x1, int y1, int x2, int y2, ZafColorRef color) {
  Add(ZafDrawRecord::Kind::Line, x1, y1, x2, y2).color = color;
}

// Here a and b are the anchor point. With a right alignment, a is the text's right end rather than
// its left edge.
void ZafRecordingContext::TextAt(int x, int y, const ZafIChar* text, ZafColorRef color, ZafTextAlign align) {
  ZafDrawRecord& r = Add(ZafDrawRecord::Kind::Text, x, y, TextWidth(text), TextHeight(text));
  r.color = color;
  r.text = text ? text : L"";
  r.align = align;
}

// Unlike Text and TextAt, c and d hold the rectangle's right and bottom, not a width and height.
void ZafRecordingContext::TextInRectangle(int left, int top, int right, int bottom, const ZafIChar* text,
                                          ZafColorRef color) {
  ZafDrawRecord& r = Add(ZafDrawRecord::Kind::TextInRectangle, left, top, right, bottom);
  r.color = color;
  r.text = text ? text : L"";
}

void ZafRecordingContext::Pixels(int left, int top, int width, int height, const ZafPixelImage& image) {
  Add(ZafDrawRecord::Kind::Pixels, left, top, width, height).image = image;
}

// Returns copies of the matching records, in the order they were recorded.
std::vector<ZafDrawRecord> ZafRecordingContext::Of(ZafDrawRecord::Kind kind) const {
  std::vector<ZafDrawRecord> out;
  for (const ZafDrawRecord& r : records_)
    if (r.kind == kind) out.push_back(r);
  return out;
}
