// Test scaffolding: what the screen composed by Qt's own platforms (vnc, offscreen) shows of a
// widget, against the widget's own drawing.
#pragma once

#include <QGuiApplication>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QScreen>
#include <QWidget>

// Pixels of the composed screen inside the widget's rectangle that differ from its own drawing;
// the whole rectangle (and one more) when it is not shown.
inline int PixelesDistintos(QWidget* widget) {
  const QRect r(widget->mapToGlobal(QPoint(0, 0)), widget->size());
  if (!widget->isVisible() || r.isEmpty()) return r.width() * r.height() + 1;
  const QImage pantalla = QGuiApplication::primaryScreen()
                              ->grabWindow(0, r.x(), r.y(), r.width(), r.height())
                              .toImage()
                              .convertToFormat(QImage::Format_RGB32);
  const QImage propio = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
  if (pantalla.size() != propio.size()) return r.width() * r.height();
  int distintos = 0;
  for (int y = 0; y < propio.height(); ++y)
    for (int x = 0; x < propio.width(); ++x)
      if ((pantalla.pixel(x, y) & 0xFFFFFF) != (propio.pixel(x, y) & 0xFFFFFF)) ++distintos;
  return distintos;
}
