// The area of an object that draws itself, and the drawing context over Qt's painter.
#pragma once

#include <QPainter>
#include <QWidget>

#include "platform/toolkit/draw.h"

class ZafWindowObject;

namespace zafqt {

class PainterContext : public ZafDrawContext {
 public:
  PainterContext(QPainter& painter, const QWidget& widget) : painter_(painter), widget_(widget) {}
  int Width() const override { return widget_.width(); }
  int Height() const override { return widget_.height(); }
  void FillRectangle(int left, int top, int right, int bottom, ZafLogicalColor color) override;
  void Line(int x1, int y1, int x2, int y2, ZafLogicalColor color) override;
  void Text(int left, int top, const ZafIChar* text, ZafLogicalColor color) override;
  int TextWidth(const ZafIChar* text) const override;
  int TextHeight(const ZafIChar* text) const override;
  void Bitmap(int left, int top, const ZafBitmapData& bitmap) override;

 private:
  QColor Colour(ZafLogicalColor color, QPalette::ColorRole role) const;
  QPainter& painter_;
  const QWidget& widget_;
};

class Canvas : public QWidget {
 public:
  Canvas(ZafWindowObject* object, QWidget* parent) : QWidget(parent), object_(object) {}

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ZafWindowObject* object_;
};

// A palette image as a Qt image (transparent pixels stay transparent).
QImage ToImage(const ZafBitmapData& bitmap);

}  // namespace zafqt
