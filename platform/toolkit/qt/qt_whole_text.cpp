// Amounts shown whole: what counts as an amount, and the font that fits one into its field.
#include "platform/toolkit/qt/qt_whole_text.h"

#include <QFontMetrics>

namespace zafqt {

bool IsAmount(const QString& text) {
  bool digit = false;
  for (const QChar c : text) {
    if (c.isDigit()) {
      digit = true;
      continue;
    }
    if (c == '.' || c == ',' || c == '-' || c == '+' || c == '%' || c == ' ' || c == QChar(0x00A0) ||
        c == QChar(0x20AC) || c == '\'')
      continue;
    return false;
  }
  return digit;
}

QFont FontFitting(const QFont& font, const QString& text, int width) {
  if (QFontMetrics(font).horizontalAdvance(text) <= width) return font;
  QFont fitted = font;
  // Sizes in pixels (offscreen and VNC fonts may carry no point size) or in points.
  const bool pixels = font.pixelSize() > 0;
  double size = pixels ? font.pixelSize() : font.pointSizeF();
  while (size > 1.0) {
    size = pixels ? size - 1.0 : size - 0.1;
    if (pixels)
      fitted.setPixelSize(static_cast<int>(size));
    else
      fitted.setPointSizeF(size);
    if (QFontMetrics(fitted).horizontalAdvance(text) <= width) break;
  }
  return fitted;
}

}  // namespace zafqt
