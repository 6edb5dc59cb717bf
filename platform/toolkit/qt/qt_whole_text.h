// Amounts are shown whole: a number never loses digits to an ellipsis; where its field is too
// narrow, it is drawn in a font small enough to fit.
#pragma once

#include <QFont>
#include <QString>

namespace zafqt {

// Whether a text is a number as the program writes one: digits with separators, signs, blanks, a
// percent or a currency sign, and at least one digit.
bool IsAmount(const QString& text);

// `font` itself when `text` fits `width` pixels in it; otherwise the same font at the largest size
// (in steps of a tenth of a point) at which it fits, and at least one point.
QFont FontFitting(const QFont& font, const QString& text, int width);

}  // namespace zafqt
