// Read-only text fields that keep both ends of a text too wide for them.
#include "platform/toolkit/qt/qt_elided_label.h"

#include <QFontMetrics>
#include <QResizeEvent>

namespace zafqt {

void ElidedLabel::SetWholeText(const QString& text, const QString& tip) {
  whole_ = text;
  tip_ = tip;
  Fit();
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  Fit();
}

void ElidedLabel::Fit() {
  const int width = contentsRect().width();
  const QString shown = width > 0 ? fontMetrics().elidedText(whole_, Qt::ElideMiddle, width) : whole_;
  if (text() != shown) setText(shown);
  setToolTip(shown == whole_ ? tip_ : whole_);
}

}  // namespace zafqt
