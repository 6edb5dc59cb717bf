// Pixels beyond the cells given to the objects that follow their parent's size, and labels and
// dialogs that make room for their texts.
#include "platform/toolkit/qt/qt_room.h"

#include <QAbstractScrollArea>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "platform/toolkit/controls.h"
#include "platform/toolkit/table.h"
#include "platform/toolkit/window.h"

namespace zafqt {

namespace {

bool IsArea(const ZafWindowObject& o) {
  return (dynamic_cast<const ZafWindow*>(&o) && !dynamic_cast<const ZafTableHeader*>(&o)) ||
         dynamic_cast<const ZafText*>(&o);
}

// The areas of a window that grow with its height, as the model lays them out.
std::vector<const ZafWindowObject*> GrowingAreas(const ZafWindow& window) {
  std::vector<const ZafWindowObject*> objects;
  for (int i = 0; i < window.Count(); ++i)
    if (const ZafWindowObject* o = window.Get(i); o && !o->IsSupportObject()) objects.push_back(o);
  std::vector<const ZafWindowObject*> growing;
  for (const ZafWindowObject* o : objects) {
    if (!IsArea(*o) || o->Region().Height() <= 1) continue;
    const bool below = std::any_of(objects.begin(), objects.end(), [&](const ZafWindowObject* other) {
      return other != o && IsArea(*other) && other->Region().top > o->Region().bottom;
    });
    if (!below) growing.push_back(o);
  }
  return growing;
}

// The screen a window stands on; the primary one before it is shown.
const QScreen* ScreenOf(const QWidget* window) {
  return window->screen() ? window->screen() : QGuiApplication::primaryScreen();
}

}  // namespace

QRect WithLeftover(const ZafWindowObject& object, const QWidget& parent, QRect geometry, int unitX,
                   int unitY) {
  const auto* window = dynamic_cast<const ZafWindow*>(object.Parent());
  if (!window || object.IsSupportObject()) return geometry;
  const ZafRegionStruct& own = object.Region();
  const ZafRegionStruct& area = window->Region();
  // Only regions of cells leave pixels over, and only a parent whose area is its region.
  if (own.coordinateType == ZafCoordinate::Pixel || area.coordinateType == ZafCoordinate::Pixel)
    return geometry;
  const int overX = parent.width() - std::max(1, area.Width()) * unitX;
  const int overY = parent.height() - std::max(1, area.Height()) * unitY;
  // A dialog made shorter than its cells to fit its screen gives the rows up the same way.
  if (overY != 0 && overY < unitY) {
    const std::vector<const ZafWindowObject*> growing = GrowingAreas(*window);
    if (std::find(growing.begin(), growing.end(), &object) != growing.end())
      geometry.setHeight(geometry.height() + overY);
    else if (std::any_of(growing.begin(), growing.end(),
                         [&](const ZafWindowObject* g) { return own.top > g->Region().bottom; }))
      geometry.translate(0, overY);
  }
  // A table or a tree list lays its columns out in its region's width and keeps it while there is
  // room for it.
  const bool laysOut = dynamic_cast<const ZafTable*>(&object) || dynamic_cast<const ZafTreeList*>(&object);
  if (overX != 0 && overX < unitX && (overX < 0 || !laysOut) && area.Width() - 1 - own.right <= 1)
    geometry.setWidth(geometry.width() + overX);
  return geometry;
}

void WidenToText(QLabel* label) {
  if (!label || label->wordWrap() || !label->parentWidget()) return;
  const QRect place = label->geometry();
  const int margins =
      label->contentsMargins().left() + label->contentsMargins().right() + 2 * label->margin();
  int wanted = 0;
  for (const QString& line : label->text().split('\n'))
    wanted = std::max(wanted, QFontMetrics(label->font()).horizontalAdvance(line) + margins);
  if (wanted <= place.width()) return;
  // Up to the first widget that starts to its right on its line.
  int limit = place.left() + wanted;
  for (QObject* child : label->parentWidget()->children()) {
    auto* other = qobject_cast<QWidget*>(child);
    if (!other || other == label || other->isWindow()) continue;
    const QRect g = other->geometry();
    if (g.left() >= place.right() && g.top() <= place.bottom() && g.bottom() >= place.top())
      limit = std::min(limit, g.left() - 1);
  }
  if (limit - place.left() > place.width()) label->resize(limit - place.left(), place.height());
}

void GrowToHold(QWidget* area) {
  if (!area) return;
  const QRect used = area->childrenRect();
  if (used.isEmpty()) return;
  const QSize wanted(std::max(area->width(), used.right() + 1 + std::max(0, used.left())),
                     std::max(area->height(), used.bottom() + 1 + std::max(0, used.top())));
  if (wanted != area->size()) area->setFixedSize(wanted);
}

bool FitOnScreen(QWidget* window, QWidget* area) {
  const QScreen* screen = ScreenOf(window);
  if (!screen || !area) return false;
  const QRect free = screen->availableGeometry();
  // A window not shown yet has no frame: the title bar and borders a desktop usually adds.
  QSize frame = window->frameGeometry().size() - window->size();
  if (frame.isEmpty()) {
    const QStyle* style = window->style();
    const int border = 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth);
    frame = QSize(border, style->pixelMetric(QStyle::PM_TitleBarHeight) + border);
  }
  const QSize hint = window->sizeHint();
  const int tall = hint.height() + frame.height() - free.height();
  const int wide = hint.width() + frame.width() - free.width();
  QSize size = area->size();
  // A view gives up what the screen lacks and keeps at least three lines or columns' worth.
  for (auto* view : area->findChildren<QAbstractScrollArea*>(Qt::FindDirectChildrenOnly)) {
    const int line = 3 * QFontMetrics(view->font()).height();
    if (tall > 0 && size.height() == area->height() && view->height() - tall >= line)
      size.setHeight(area->height() - tall);
    if (wide > 0 && size.width() == area->width() && view->geometry().right() >= area->width() - 2 * line &&
        view->width() - wide >= 4 * line)
      size.setWidth(area->width() - wide);
  }
  if (size == area->size()) return false;
  area->setFixedSize(size);
  return true;
}

void KeepOnScreen(QWidget* window) {
  const QScreen* screen = ScreenOf(window);
  if (!screen) return;
  const QRect free = screen->availableGeometry();
  const QRect frame = window->frameGeometry();
  const int x = std::max(free.left(), std::min(frame.left(), free.right() + 1 - frame.width()));
  const int y = std::max(free.top(), std::min(frame.top(), free.bottom() + 1 - frame.height()));
  if (x != frame.left() || y != frame.top())
    window->move(window->pos() + QPoint(x - frame.left(), y - frame.top()));
}

}  // namespace zafqt
