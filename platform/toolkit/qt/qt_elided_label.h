// The label of a read-only text field: a text wider than the field shows its beginning and its end
// around an ellipsis, and the whole text becomes the field's tip.
#pragma once

#include <QLabel>
#include <QString>

namespace zafqt {

class ElidedLabel : public QLabel {
 public:
  using QLabel::QLabel;

  // Shows `text`, shortened in the middle when the field is narrower; `tip` is the field's own tip,
  // shown while the text fits.
  void SetWholeText(const QString& text, const QString& tip);
  const QString& WholeText() const { return whole_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Fit();

  QString whole_;
  QString tip_;
};

}  // namespace zafqt
