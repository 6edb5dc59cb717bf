// The label of a read-only text field: a text wider than the field shows its beginning and its end
// around an ellipsis, and the whole text becomes the field's tip. An amount is never shortened: it
// is drawn in a smaller font until it fits.
#pragma once

#include <QFont>
#include <QLabel>
#include <QString>

namespace zafqt {

class ElidedLabel : public QLabel {
 public:
  using QLabel::QLabel;

  // Shows `text`, shortened in the middle when the field is narrower (an amount: in a font that
  // fits); `tip` is the field's own tip, shown while the text fits.
  void SetWholeText(const QString& text, const QString& tip);
  const QString& WholeText() const { return whole_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void Fit();

  QString whole_;
  QString tip_;
  QFont ownFont_;
  bool fitting_ = false;
  bool shrunk_ = false;
};

}  // namespace zafqt
