// Drawing of objects that draw themselves, over Qt's painter.
#include "platform/toolkit/qt/qt_canvas.h"

#include <QString>

#include "platform/toolkit/image.h"
#include "platform/toolkit/object.h"

namespace zafqt {

namespace {
QString FromWide(const ZafIChar* text) { return QString::fromWCharArray(text ? text : L""); }
}  // namespace

QColor PainterContext::Colour(ZafLogicalColor color, QPalette::ColorRole role) const {
  if (color < 16) return QColor::fromRgb(ZafColorRGB(color));
  return widget_.palette().color(role);
}

void PainterContext::FillRectangle(int left, int top, int right, int bottom, ZafLogicalColor color) {
  if (right < left || bottom < top || color == ZAF_CLR_TRANSPARENT) return;
  painter_.fillRect(QRect(QPoint(left, top), QPoint(right, bottom)), Colour(color, QPalette::Base));
}

void PainterContext::Line(int x1, int y1, int x2, int y2, ZafLogicalColor color) {
  painter_.setPen(Colour(color, QPalette::WindowText));
  painter_.drawLine(x1, y1, x2, y2);
}

void PainterContext::Text(int left, int top, const ZafIChar* text, ZafLogicalColor color) {
  painter_.setPen(Colour(color, QPalette::Text));
  painter_.drawText(QPoint(left, top + painter_.fontMetrics().ascent()), FromWide(text));
}

int PainterContext::TextWidth(const ZafIChar* text) const {
  return painter_.fontMetrics().horizontalAdvance(FromWide(text));
}

int PainterContext::TextHeight(const ZafIChar* /*text*/) const { return painter_.fontMetrics().height(); }

void PainterContext::Bitmap(int left, int top, const ZafBitmapData& bitmap) {
  if (bitmap.Width() == 0 || bitmap.Height() == 0) return;
  painter_.drawImage(QPoint(left, top), ToImage(bitmap));
}

QImage ToImage(const ZafBitmapData& bitmap) {
  QImage image(bitmap.Width(), bitmap.Height(), QImage::Format_ARGB32);
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x) {
      const ZafLogicalColor c = bitmap.Pixel(x, y);
      image.setPixel(x, y, c == ZAF_CLR_TRANSPARENT ? 0u : (0xFF000000u | ZafColorRGB(c)));
    }
  return image;
}

void Canvas::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  PainterContext context(painter, *this);
  object_->Draw(context);
}

}  // namespace zafqt
