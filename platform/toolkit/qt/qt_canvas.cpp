// Drawing of objects that draw themselves, over Qt's painter.
#include "platform/toolkit/qt/qt_canvas.h"

#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QString>
#include <QStyle>
#include <QWidgetAction>

#include "platform/toolkit/controls.h"
#include "platform/toolkit/handler_failure.h"
#include "platform/toolkit/image.h"
#include "platform/toolkit/menus.h"
#include "platform/toolkit/object.h"
#include "platform/toolkit/pixel_image.h"
#include "platform/toolkit/qt/qt_text.h"

namespace zafqt {

namespace {
QColor FromRef(ZafColorRef c) { return QColor(ZafRed(c), ZafGreen(c), ZafBlue(c)); }
}  // namespace

// Logical colours below 16 are fixed RGB values; any other colour takes the widget's palette entry
// for the role the caller passes, so the same colour fills with Base but draws lines with
// WindowText.
QColor PainterContext::Colour(ZafLogicalColor color, QPalette::ColorRole role) const {
  if (color < 16) return QColor::fromRgb(ZafColorRGB(color));
  return widget_.palette().color(role);
}

void PainterContext::FillRectangle(int left, int top, int right, int bottom, ZafLogicalColor color) {
  // A rectangle built from two points includes both corners: (0,0)-(9,9) fills 10 × 10 pixels. An
  // inverted rectangle or a transparent colour draws nothing.
  if (right < left || bottom < top || color == ZAF_CLR_TRANSPARENT) return;
  painter_.fillRect(QRect(QPoint(left, top), QPoint(right, bottom)), Colour(color, QPalette::Base));
}

void PainterContext::Line(int x1, int y1, int x2, int y2, ZafLogicalColor color) {
  painter_.setPen(Colour(color, QPalette::WindowText));
  painter_.drawLine(x1, y1, x2, y2);
}

void PainterContext::Text(int left, int top, const ZafIChar* text, ZafLogicalColor color) {
  painter_.setPen(Colour(color, QPalette::Text));
  // The caller gives the top of the text, but the painter expects the baseline, so the font's
  // ascent is added.
  painter_.drawText(QPoint(left, top + painter_.fontMetrics().ascent()), FromWide(text));
}

int PainterContext::TextWidth(const ZafIChar* text) const {
  return painter_.fontMetrics().horizontalAdvance(FromWide(text));
}

int PainterContext::TextHeight(const ZafIChar* /*text*/) const { return painter_.fontMetrics().height(); }

void PainterContext::Bitmap(int left, int top, const ZafBitmapData& bitmap) {
  // A bitmap holding a pixel image is drawn at that image's own size; otherwise its logical-colour
  // pixels are converted by ToImage.
  if (bitmap.Width() == 0 || bitmap.Height() == 0) return;
  if (const ZafPixelImage* image = bitmap.Image()) {
    Pixels(left, top, image->width, image->height, *image);
    return;
  }
  painter_.drawImage(QPoint(left, top), ToImage(bitmap));
}

void PainterContext::FillRectangleRGB(int left, int top, int right, int bottom, ZafColorRef color) {
  if (right < left || bottom < top) return;
  painter_.fillRect(QRect(QPoint(left, top), QPoint(right, bottom)), FromRef(color));
}

void PainterContext::LineRGB(int x1, int y1, int x2, int y2, ZafColorRef color) {
  painter_.setPen(FromRef(color));
  painter_.drawLine(x1, y1, x2, y2);
}

void PainterContext::TextAt(int x, int y, const ZafIChar* text, ZafColorRef color, ZafTextAlign align) {
  const QString t = FromWide(text);
  // With right alignment, x is the right edge: text 40 pixels wide at x = 100 starts at 60.
  if (align == ZafTextAlign::Right) x -= painter_.fontMetrics().horizontalAdvance(t);
  painter_.setPen(FromRef(color));
  painter_.drawText(QPoint(x, y + painter_.fontMetrics().ascent()), t);
}

void PainterContext::TextInRectangle(int left, int top, int right, int bottom, const ZafIChar* text,
                                     ZafColorRef color) {
  painter_.setPen(FromRef(color));
  // The text stays on one line, centred vertically, and an ampersand underlines the character
  // after it instead of being shown.
  painter_.drawText(QRect(QPoint(left, top), QPoint(right, bottom)),
                    Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic | Qt::TextSingleLine,
                    FromWide(text));
}

void PainterContext::Pixels(int left, int top, int width, int height, const ZafPixelImage& image) {
  if (image.width < 1 || image.height < 1 || width < 1 || height < 1) return;
  QImage picture(image.width, image.height, QImage::Format_RGB32);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const std::uint8_t* p = image.At(x, y);
      // The image keeps blue, green, red, so the bytes are reversed into Qt's red, green, blue;
      // drawImage then scales the picture to the given width and height.
      picture.setPixel(x, y, qRgb(p[2], p[1], p[0]));
    }
  painter_.drawImage(QRect(left, top, width, height), picture);
}

// Never shorter than 20 pixels: a font 14 pixels high gives 20, one 18 high gives 24.
int PainterContext::MenuHeight() const { return std::max(20, painter_.fontMetrics().height() + 6); }

int PainterContext::MenuCheckWidth() const {
  return QApplication::style()->pixelMetric(QStyle::PM_IndicatorWidth);
}

QImage ToImage(const ZafBitmapData& bitmap) {
  QImage image(bitmap.Width(), bitmap.Height(), QImage::Format_ARGB32);
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x) {
      const ZafLogicalColor c = bitmap.Pixel(x, y);
      // A transparent pixel gets alpha 0; every other colour is made fully opaque.
      image.setPixel(x, y, c == ZAF_CLR_TRANSPARENT ? 0u : (0xFF000000u | ZafColorRGB(c)));
    }
  return image;
}

void Canvas::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  PainterContext context(painter, *this);
  // A drawing that fails leaves what it drew; the painter ends as usual.
  ZafGuardedCall("paint", [&] { object_->Draw(context); });
}

void Canvas::mouseReleaseEvent(QMouseEvent* event) {
  // A press counts only when the left button is released inside the widget, so dragging off before
  // release cancels it; only objects that are ZafButtons are pressed.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
    if (auto* button = dynamic_cast<ZafButton*>(object_))
      ZafGuardedCall("mouse", [button] { button->Press(); });
  QWidget::mouseReleaseEvent(event);
}

void Canvas::enterEvent(QEnterEvent* event) {
  const QPoint at = event->position().toPoint();
  // Entering is reported to the object as a mouse move at the entry point, in widget coordinates.
  ZafGuardedCall("mouse",
                 [&] { object_->Event(ZafEventStruct::Mouse(ZAF_MOUSE_MOVE, at.x(), at.y(), object_)); });
  QWidget::enterEvent(event);
}

void Canvas::leaveEvent(QEvent* event) {
  ZafGuardedCall("mouse", [this] { object_->Event(ZafEventStruct(S_MOUSE_LEAVE, object_)); });
  QWidget::leaveEvent(event);
}

MenuItemWidget::MenuItemWidget(ZafMenuItem* item, QWidget* parent) : QWidget(parent), item_(item) {
  setMouseTracking(true);
  setEnabled(!item->Disabled());
  setToolTip(FromWide(item->QuickTip()));
  // The menu's current item changes by the pointer and by the keys alike.
  if (auto* menu = qobject_cast<QMenu*>(parent)) connect(menu, &QMenu::hovered, this, [this] { update(); });
}

// Inside a QMenu the current item is the menu's active action, which follows both keys and
// pointer; outside a menu only the hover flag set by enter and leave counts.
bool MenuItemWidget::Current() const {
  auto* menu = qobject_cast<QMenu*>(parentWidget());
  if (!menu) return over_;
  auto* action = qobject_cast<QWidgetAction*>(menu->activeAction());
  return action && action->defaultWidget() == this;
}

QSize MenuItemWidget::sizeHint() const {
  // A 1 × 1 scratch image gives a painter carrying the widget's font, so the item can measure
  // itself without drawing on screen.
  QImage scratch(1, 1, QImage::Format_RGB32);
  QPainter painter(&scratch);
  painter.setFont(font());
  PainterContext context(painter, *this);
  int width = 0, height = 0;
  // A measure that fails gives the line nothing but what it measured.
  ZafGuardedCall("menu measure", [&] { item_->MeasureItem(context, width, height); });
  // When the measurement fails, the size is whatever the item had stored before failing, 0 × 0 if
  // nothing.
  return {width, height};
}

void MenuItemWidget::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  PainterContext context(painter, *this);
  ZafMenuItemDrawStruct area;
  // The item draws into the whole widget, with its origin at the top-left corner.
  area.right = width();
  area.bottom = height();
  area.grayed = item_->Disabled();
  area.selected = Current();
  ZafGuardedCall("paint", [&] { item_->DrawItem(context, area); });
}

void MenuItemWidget::enterEvent(QEnterEvent* event) {
  // The repaint lets an item outside a menu redraw itself as current; inside a menu Current
  // ignores this flag.
  over_ = true;
  update();
  QWidget::enterEvent(event);
}

void MenuItemWidget::leaveEvent(QEvent* event) {
  over_ = false;
  update();
  QWidget::leaveEvent(event);
}

}  // namespace zafqt
