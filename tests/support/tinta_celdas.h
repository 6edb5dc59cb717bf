// Test scaffolding: what a picture of a table shows inside one cell, to tell where a cell's text
// stands and whether the cell is framed.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <cstdlib>
#include <utility>

// Where the ink of a cell's text starts and ends across the cell (-1, -1 when it has none): the
// pixels far from the cell's background, two pixels away from its edges.
inline std::pair<int, int> TintaHorizontal(const QImage& imagen, const QRect& celda) {
  const QColor fondo = imagen.pixelColor(celda.left() + 3, celda.top() + 3);
  int primera = -1, ultima = -1;
  for (int x = celda.left() + 2; x <= celda.right() - 2; ++x)
    for (int y = celda.top() + 2; y <= celda.bottom() - 2; ++y) {
      const QColor c = imagen.pixelColor(x, y);
      if (std::abs(c.red() - fondo.red()) + std::abs(c.green() - fondo.green()) +
              std::abs(c.blue() - fondo.blue()) >
          150) {
        if (primera < 0) primera = x;
        ultima = x;
        break;
      }
    }
  return {primera, ultima};
}

// The pixels of the cell's top and bottom edges that differ from its background: none for a cell
// without frame.
inline int PixelesBorde(const QImage& imagen, const QRect& celda) {
  const QColor fondo = imagen.pixelColor(celda.left() + 3, celda.top() + 3);
  int distintos = 0;
  for (int x = celda.left(); x <= celda.right(); ++x)
    for (int y : {celda.top(), celda.bottom()}) distintos += imagen.pixelColor(x, y) != fondo ? 1 : 0;
  return distintos;
}
