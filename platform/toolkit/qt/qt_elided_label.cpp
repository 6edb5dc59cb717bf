// Read-only text fields that keep both ends of a text too wide for them, and amounts whole.
#include "platform/toolkit/qt/qt_elided_label.h"

#include <QEvent>
#include <QFontMetrics>
#include <QResizeEvent>

#include "platform/toolkit/qt/qt_whole_text.h"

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

void ElidedLabel::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  // A font set from outside (a style, the program) is the field's own from then on.
  if (event->type() == QEvent::FontChange && !fitting_) {
    shrunk_ = false;
    Fit();
  }
}

void ElidedLabel::Fit() {
  if (!shrunk_) ownFont_ = font();
  const int width = contentsRect().width();
  QString shown = whole_;
  QFont wanted = ownFont_;
  if (width > 0 && IsAmount(whole_))
    wanted = FontFitting(ownFont_, whole_, width);
  else if (width > 0)
    shown = QFontMetrics(ownFont_).elidedText(whole_, Qt::ElideMiddle, width);
  if (wanted != font()) {
    fitting_ = true;
    setFont(wanted);
    fitting_ = false;
  }
  shrunk_ = wanted != ownFont_;
  if (text() != shown) setText(shown);
  setToolTip(shown == whole_ ? tip_ : whole_);
}

}  // namespace zafqt
