// The area of an object that draws itself, and the drawing context over Qt's painter.
#pragma once

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include "platform/toolkit/draw.h"

class ZafWindowObject;
class ZafMenuItem;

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
  void FillRectangleRGB(int left, int top, int right, int bottom, ZafColorRef color) override;
  void LineRGB(int x1, int y1, int x2, int y2, ZafColorRef color) override;
  void TextAt(int x, int y, const ZafIChar* text, ZafColorRef color, ZafTextAlign align) override;
  void TextInRectangle(int left, int top, int right, int bottom, const ZafIChar* text,
                       ZafColorRef color) override;
  void Pixels(int left, int top, int width, int height, const ZafPixelImage& image) override;
  int MenuHeight() const override;
  int MenuCheckWidth() const override;

 private:
  QColor Colour(ZafLogicalColor color, QPalette::ColorRole role) const;
  QPainter& painter_;
  const QWidget& widget_;
};

// The area of an object that draws itself; a button drawn so is pressed by a click on it, and
// hears the pointer come and go.
class Canvas : public QWidget {
 public:
  Canvas(ZafWindowObject* object, QWidget* parent) : QWidget(parent), object_(object) {}

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  ZafWindowObject* object_;
};

// A menu line drawn by its owner-drawn item: sized by the item's measure, drawn by the item in its
// state (the menu's current item, reached by the pointer or the keys: selected; disabled: greyed).
// Clicks go on to the menu, which chooses the item's action.
class MenuItemWidget : public QWidget {
 public:
  MenuItemWidget(ZafMenuItem* item, QWidget* parent);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  // Whether the item is its menu's current one (outside a menu: under the pointer).
  bool Current() const;

  ZafMenuItem* item_;
  bool over_ = false;
};

// A palette image as a Qt image (transparent pixels stay transparent).
QImage ToImage(const ZafBitmapData& bitmap);

}  // namespace zafqt
