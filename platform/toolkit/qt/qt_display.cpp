// The Qt display: window life, modal runs, pumping, and input turned into toolkit events.
#include "platform/toolkit/qt/qt_display.h"

#include <chrono>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QTranslator>
#include <QTreeWidget>

#include "platform/toolkit/combo_box.h"
#include "platform/toolkit/event.h"
#include "platform/toolkit/follow_size.h"
#include "platform/toolkit/handler_failure.h"
#include "platform/toolkit/menus.h"
#include "platform/toolkit/panes.h"
#include "platform/toolkit/qt/qt_language.h"
#include "platform/toolkit/qt/qt_table.h"
#include "platform/toolkit/status_bar.h"
#include "platform/toolkit/table.h"
#include "platform/toolkit/window.h"
#include "platform/toolkit/window_manager.h"

namespace zafqt {

namespace {
Display* current = nullptr;
}  // namespace

Display* Current() { return current; }

Display::Display() {
  wake_.setSingleShot(true);
  const QFontMetrics metrics(QApplication::font());
  cellWidth_ = std::max(4, metrics.averageCharWidth());
  cellHeight_ = metrics.height() + 10;
  current = this;
}

int Display::LineMargin() const {
  // A one-line object is centred in its cell: half the cell's room beyond the text stays below.
  return (cellHeight_ - QFontMetrics(QApplication::font()).height()) / 2;
}

ZafTextSize Display::TextSize(const wchar_t* text) const {
  const QFontMetrics metrics(QApplication::font());
  const QString t = QString::fromWCharArray(text ? text : L"");
  return {metrics.horizontalAdvance(t), metrics.height()};
}

ZafColorRef Display::SystemColor(ZafSystemColor color) const {
  const QPalette palette = QApplication::palette();
  QColor c;
  switch (color) {
    case ZafSystemColor::Menu:
    case ZafSystemColor::ButtonFace:
      c = palette.color(QPalette::Button);
      break;
    case ZafSystemColor::MenuText:
      c = palette.color(QPalette::WindowText);
      break;
    case ZafSystemColor::GrayText:
      c = palette.color(QPalette::Disabled, QPalette::Text);
      break;
    case ZafSystemColor::Highlight:
      c = palette.color(QPalette::Highlight);
      break;
    case ZafSystemColor::HighlightText:
      c = palette.color(QPalette::HighlightedText);
      break;
    case ZafSystemColor::Window:
      c = palette.color(QPalette::Base);
      break;
  }
  return ZafRGB(c.red(), c.green(), c.blue());
}

ZafTextSize Display::ScreenSize() const {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return {};
  const QRect area = screen->availableGeometry();
  return {area.width(), area.height()};
}

Display::~Display() {
  std::vector<QPointer<QWidget>> tops;
  for (auto& [object, widget] : widgets_)
    if (widget && widget->isWindow()) tops.push_back(widget);
  widgets_.clear();
  objects_.clear();
  clients_.clear();
  for (auto& widget : tops) delete widget.data();
  if (current == this) current = nullptr;
}

QWidget* Display::WidgetOf(const ZafWindowObject* object) const {
  auto it = widgets_.find(object);
  return it == widgets_.end() ? nullptr : it->second.data();
}

ZafWindowObject* Display::ObjectOf(QObject* widget) const {
  auto it = objects_.find(widget);
  return it == objects_.end() ? nullptr : it->second;
}

QWidget* Display::ClientOf(ZafWindowObject* object) const {
  for (ZafWindowObject* o = object; o; o = o->Parent()) {
    auto it = clients_.find(o);
    if (it != clients_.end() && it->second) return it->second.data();
  }
  return nullptr;
}

void Display::WindowAdded(ZafWindow* window) {
  if (!window || WidgetOf(window)) return;
  FollowLanguage();
  QWidget* top = BuildWindow(window, true);
  if (auto* menu = qobject_cast<QMenu*>(top)) {
    const ZafRegionStruct& r = window->Region();
    const int unitX = r.coordinateType == ZafCoordinate::Pixel ? 1 : cellWidth_;
    const int unitY = r.coordinateType == ZafCoordinate::Pixel ? 1 : cellHeight_;
    menu->popup(QPoint(r.left * unitX, r.top * unitY));
    return;
  }
  if (window->Maximized())
    top->showMaximized();
  else
    top->show();
}

void Display::WindowSubtracted(ZafWindow* window) {
  QPointer<QWidget> top = WidgetOf(window);
  // The keyboard goes on to the window in front (the leaving one's activation may still be on its
  // way, later than the request).
  const QWidget* active = QApplication::activeWindow();
  if (active == top) active = nullptr;
  Forget(window);
  delete top.data();
  ActivateFront(window, active);
}

void Display::ObjectAdded(ZafWindowObject* object) {
  ZafWindowObject* parent = object->Parent();
  if (!parent || WidgetOf(object)) return;
  // A table's columns and titles and a tree list's items are drawn by the owner's view.
  if (ZafWindowObject* owner = ItemViewOwnerOf(object)) {
    ObjectChanged(owner);
    return;
  }
  // A combo's items are entries of its widget, not widgets of their own.
  if (dynamic_cast<ZafComboBox*>(parent)) {
    ObjectChanged(parent);
    return;
  }
  if (ZafWindowObject* menu = MenuOwnerOf(object)) {
    ObjectChanged(menu);
    return;
  }
  if (dynamic_cast<ZafNotebook*>(parent)) {
    if (auto* tabs = qobject_cast<QTabWidget*>(WidgetOf(parent))) AddPage(object, tabs, true);
    return;
  }
  if (dynamic_cast<ZafSplitter*>(parent)) {
    if (auto* split = qobject_cast<QSplitter*>(WidgetOf(parent)))
      if (QWidget* pane = BuildObject(object, split, true)) {
        int index = 0;
        while (index < static_cast<ZafSplitter*>(parent)->Count() &&
               static_cast<ZafSplitter*>(parent)->Get(index) != object)
          ++index;
        split->insertWidget(index, pane);
        pane->show();
      }
    return;
  }
  if (QWidget* client = ClientOf(parent)) {
    QWidget* widget = BuildObject(object, client, true);
    if (widget) widget->show();
  }
}

void Display::ObjectChanged(ZafWindowObject* object) {
  if (updating_) return;
  if (dynamic_cast<ZafTitle*>(object)) {
    if (ZafWindow* root = object->RootWindow()) ObjectChanged(root);
    return;
  }
  if (auto* combo = dynamic_cast<ZafComboBox*>(object->Parent())) {
    ObjectChanged(combo);
    return;
  }
  if (ZafWindowObject* owner = ItemViewOwnerOf(object)) {
    // The fields of a table's template change with every row filled: the view asks for them.
    auto* table = dynamic_cast<ZafTable*>(owner);
    for (const ZafWindowObject* o = object; table && o != table; o = o->Parent())
      if (o == table->Record()) return;
    ObjectChanged(owner);
    return;
  }
  if (ZafWindowObject* menu = MenuOwnerOf(object)) {
    if (auto* bar = qobject_cast<QMenuBar*>(WidgetOf(menu))) {
      bar->clear();
      BuildMenuBar(menu, bar, true);
    }
    return;
  }
  if (QWidget* widget = WidgetOf(object)) Update(object, widget);
}

void Display::ObjectRemoved(ZafWindowObject* object) {
  // A combo's item, a table's column or a tree list's item is still listed now: the owner's widget
  // follows once it has left.
  ZafWindowObject* owner = ItemViewOwnerOf(object);
  if (!owner) owner = dynamic_cast<ZafComboBox*>(object->Parent());
  if (owner) {
    if (QPointer<QWidget> box = WidgetOf(owner))
      QTimer::singleShot(0, box, [this, box] {
        if (ZafWindowObject* shown = box ? ObjectOf(box) : nullptr)
          ZafGuardedCall("update", [&] { Update(shown, box); });
      });
    return;
  }
  QPointer<QWidget> widget = WidgetOf(object);
  Forget(object);
  if (widget && !widget->isWindow()) delete widget.data();
}

void Display::Forget(ZafWindowObject* object) {
  for (int i = 0; i < object->ChildCount(); ++i)
    if (ZafWindowObject* child = object->Child(i)) Forget(child);
  auto it = widgets_.find(object);
  if (it != widgets_.end()) {
    if (it->second) objects_.erase(it->second.data());
    widgets_.erase(it);
  }
  clients_.erase(object);
}

void Display::Map(ZafWindowObject* object, QWidget* widget, bool track) {
  if (!track) return;
  widgets_[object] = widget;
  objects_[widget] = object;
  widget->installEventFilter(this);
  QObject::connect(widget, &QObject::destroyed, this, [this](QObject* gone) { objects_.erase(gone); });
}

void Display::MapInput(ZafWindowObject* object, QWidget* receiver, bool track) {
  if (!track) return;
  objects_[receiver] = object;
  receiver->installEventFilter(this);
  QObject::connect(receiver, &QObject::destroyed, this, [this](QObject* gone) { objects_.erase(gone); });
}

void Display::ModalBegin(ZafWindow* window) {
  QWidget* top = WidgetOf(window);
  if (!top || top->windowModality() == Qt::ApplicationModal) return;
  const bool visible = top->isVisible();
  if (visible) top->hide();
  top->setWindowModality(Qt::ApplicationModal);
  if (visible) top->show();
}

void Display::ModalEnd(ZafWindow* window) {
  // Qt lifts the block a modal window puts on every other one only when that window is hidden
  // while still modal. The run's end is followed by the window leaving the manager, so it stays
  // hidden, and the window in front of the others takes the keyboard.
  QWidget* top = WidgetOf(window);
  if (!top || top->windowModality() == Qt::NonModal) return;
  const QWidget* active = QApplication::activeWindow();
  top->hide();
  top->setWindowModality(Qt::NonModal);
  ActivateFront(window, active == top ? nullptr : active);
}

void Display::ActivateFront(const ZafWindow* leaving, const QWidget* active) {
  for (int i = 0; i < zafWindowManager->Count(); ++i) {
    ZafWindow* window = zafWindowManager->Get(i);
    QWidget* top = window == leaving ? nullptr : WidgetOf(window);
    if (!top || !top->isVisible() || qobject_cast<QMenu*>(top)) continue;
    // Another window that has the keyboard keeps it.
    if (!active || active == top) top->activateWindow();
    return;
  }
}

void Display::Pump(bool wait) {
  // A no-wait poll lets Qt deliver input at most once a millisecond: long operations poll far
  // more often than a person can click.
  const auto now = std::chrono::steady_clock::now();
  if (!wait && now - lastPump_ < std::chrono::milliseconds(1)) return;
  lastPump_ = now;
  QCoreApplication::sendPostedEvents();
  // The wait ends when the event loop's next repeated call is due, input or not.
  if (wait)
    if (const auto next = zafEventManager->NextRepeat()) wake_.start(static_cast<int>(next->count()));
  QCoreApplication::processEvents(wait ? QEventLoop::WaitForMoreEvents : QEventLoop::AllEvents);
}

bool Display::CanWait() const {
  for (const auto& [object, widget] : widgets_)
    if (widget && widget->isWindow() && widget->isVisible()) return true;
  return false;
}

void Display::FollowWidgetSize(ZafWindowObject* object, QWidget* widget) {
  const ZafRegionStruct& r = object->Region();
  const bool pixels = r.coordinateType == ZafCoordinate::Pixel;
  ZafFollowSize(*object, widget->width() / (pixels ? 1 : cellWidth_),
                widget->height() / (pixels ? 1 : cellHeight_));
}

bool Display::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Close:
    case QEvent::KeyPress:
    case QEvent::Enter:
    case QEvent::FocusIn:
    case QEvent::Leave:
    case QEvent::FocusOut:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
      break;
    default:
      return false;
  }
  // What the program's code lets out goes no further than here; the event then goes on to the
  // widget as any the toolkit leaves alone.
  bool taken = false;
  if (ZafGuardedCall(InputKind(event->type()), [&] { taken = Filter(watched, event); })) return taken;
  // A window whose close failed stays open: the model still holds it.
  if (event->type() != QEvent::Close) return false;
  event->ignore();
  return true;
}

const char* Display::InputKind(int type) {
  switch (type) {
    case QEvent::Resize:
      return "resize";
    case QEvent::Close:
      return "close";
    case QEvent::KeyPress:
      return "key";
    case QEvent::FocusIn:
    case QEvent::FocusOut:
      return "focus";
    default:
      return "mouse";
  }
}

bool Display::Filter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize) {
    // A window's area resized by the user or the desktop: the model follows at once. A splitter's
    // pane follows once the whole layout is done (the model's own share comes first).
    if (auto it = sizable_.find(watched); it != sizable_.end()) {
      FollowWidgetSize(it->second, static_cast<QWidget*>(watched));
      PlaceChildren(it->second);
      return false;
    }
    ZafWindowObject* pane = ObjectOf(watched);
    if (pane && dynamic_cast<ZafSplitter*>(pane->Parent()) && static_cast<QWidget*>(watched)->isVisible()) {
      QPointer<QWidget> widget = static_cast<QWidget*>(watched);
      QTimer::singleShot(0, widget, [this, widget] {
        ZafWindowObject* shown = widget && widget->isVisible() ? ObjectOf(widget) : nullptr;
        if (shown)
          ZafGuardedCall("resize", [&] {
            FollowWidgetSize(shown, widget);
            PlaceChildren(shown);
          });
      });
    }
    return false;
  }
  ZafWindowObject* object = ObjectOf(watched);
  if (!object) return false;
  switch (event->type()) {
    case QEvent::Close: {
      auto* window = dynamic_cast<ZafWindow*>(object);
      if (!window || !static_cast<QWidget*>(watched)->isWindow()) return false;
      event->ignore();
      zafEventManager->Put(ZafEventStruct(S_CLOSE, window));
      return true;
    }
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() != Qt::Key_Escape) return false;
      zafEventManager->Put(ZafEventStruct::Key(ZAF_KEY_ESCAPE, object));
      return true;
    }
    case QEvent::Enter:
    case QEvent::FocusIn:
    case QEvent::Leave:
    case QEvent::FocusOut:
      ShowHelpOf(object, event->type() == QEvent::Enter || event->type() == QEvent::FocusIn);
      return false;
    case QEvent::MouseButtonDblClick:
      if (auto* tree = qobject_cast<QTreeWidget*>(WidgetOf(object));
          tree && dynamic_cast<ZafTreeList*>(object))
        return TreePress(tree, static_cast<QMouseEvent*>(event), true);
      return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove: {
      if (auto* tree = qobject_cast<QTreeWidget*>(WidgetOf(object));
          tree && dynamic_cast<ZafTreeList*>(object) && event->type() == QEvent::MouseButtonPress &&
          TreePress(tree, static_cast<QMouseEvent*>(event), false))
        return true;
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (event->type() == QEvent::MouseMove && mouse->buttons() == Qt::NoButton) {
        // The pointer over a table's cell: its field's help in the status line.
        if (auto* table = dynamic_cast<ZafTable*>(object))
          if (auto* view = qobject_cast<QTableView*>(WidgetOf(object)); view && watched == view->viewport())
            TableHelp(*table, view, mouse->position().toPoint());
        return false;
      }
      if (mouse->timestamp() == lastMouseTimestamp_ && event->type() == lastMouseType_) return false;
      lastMouseTimestamp_ = mouse->timestamp();
      lastMouseType_ = event->type();
      int action = ZAF_MOUSE_MOVE;
      if (event->type() == QEvent::MouseButtonPress)
        action = mouse->button() == Qt::RightButton ? ZAF_MOUSE_RIGHT_PRESS : ZAF_MOUSE_LEFT_PRESS;
      else if (event->type() == QEvent::MouseButtonRelease)
        action = mouse->button() == Qt::RightButton ? ZAF_MOUSE_RIGHT_RELEASE : ZAF_MOUSE_LEFT_RELEASE;
      else if (mouse->buttons() & Qt::LeftButton)
        action = ZAF_MOUSE_LEFT_DRAG;
      else
        return false;
      QPoint at = mouse->position().toPoint();
      auto* widget = static_cast<QWidget*>(watched);
      if (dynamic_cast<ZafTable*>(object)) {
        // A table takes its presses relative to itself and keeps its right presses from the view.
        if (QWidget* view = WidgetOf(object); view && view->isAncestorOf(widget))
          at = widget->mapTo(view, at);
        zafEventManager->Put(ZafEventStruct::Mouse(action, at.x(), at.y(), object));
        return mouse->button() == Qt::RightButton;
      }
      if (QWidget* client = ClientOf(object->RootWindow()); client && client->isAncestorOf(widget))
        at = widget->mapTo(client, at);
      zafEventManager->Put(ZafEventStruct::Mouse(action, at.x(), at.y(), object));
      return false;
    }
    default:
      return false;
  }
}

bool Display::ScreenPoint(const ZafWindowObject& object, ZafPositionStruct& position) const {
  // Where the widgets stand now (after a splitter moved, below a menu bar), as the presses were
  // taken: a table's relative to its view, the rest relative to the window's client area.
  QWidget* widget =
      dynamic_cast<const ZafTable*>(&object) ? WidgetOf(&object) : ClientOf(object.RootWindow());
  if (!widget || !widget->isVisible()) return false;
  const QPoint at = widget->mapToGlobal(QPoint(position.column, position.line));
  position.column = at.x();
  position.line = at.y();
  return true;
}

void Display::ShowHelpOf(ZafWindowObject* object, bool come) {
  auto* table = dynamic_cast<ZafTable*>(object);
  if (!table) {
    if (come)
      ZafShowHelpObjectTip(*object);
    else
      ZafHideHelpObjectTip(*object);
    return;
  }
  // A table's help is its cells': the focus shows the current cell's, leaving it takes it away.
  auto* view = qobject_cast<QTableView*>(WidgetOf(object));
  if (!view) return;
  if (!come)
    TableHelp(*table, view, QPoint(-1, -1));
  else if (ZafWindowObject* field = TableField(*table, view->currentIndex().column()))
    ZafShowHelpObjectTip(*field);
}

ZafWindowObject* Display::MenuOwnerOf(ZafWindowObject* object) const {
  for (ZafWindowObject* o = object; o; o = o->Parent())
    if (dynamic_cast<ZafPullDownMenu*>(o)) return o;
  return nullptr;
}

}  // namespace zafqt
