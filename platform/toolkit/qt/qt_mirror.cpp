// Widgets that mirror the toolkit's objects: which widget shows which class, and how a change of
// the model reaches it.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWidgetAction>
#include <algorithm>
#include <initializer_list>

#include "platform/toolkit/combo_box.h"
#include "platform/toolkit/controls.h"
#include "platform/toolkit/dialog.h"
#include "platform/toolkit/handler_failure.h"
#include "platform/toolkit/image.h"
#include "platform/toolkit/menus.h"
#include "platform/toolkit/palette.h"
#include "platform/toolkit/panes.h"
#include "platform/toolkit/qt/qt_canvas.h"
#include "platform/toolkit/qt/qt_display.h"
#include "platform/toolkit/qt/qt_elided_label.h"
#include "platform/toolkit/qt/qt_room.h"
#include "platform/toolkit/qt/qt_surface.h"
#include "platform/toolkit/qt/qt_table.h"
#include "platform/toolkit/qt/qt_text.h"
#include "platform/toolkit/status_bar.h"
#include "platform/toolkit/table.h"
#include "platform/toolkit/window.h"

namespace zafqt {

namespace {

// A value of the model as Qt's int, held to its range.
int ToInt(double value) {
  // A NaN is the only value unequal to itself; it becomes 0, because std::clamp hands a NaN back
  // unchanged and converting a NaN to int is undefined.
  if (!(value == value)) return 0;
  // Values past int's range stop at its ends (3e9 gives 2147483647), and the cast drops any
  // fraction toward zero, so 2.9 gives 2 and -2.9 gives -2.
  return static_cast<int>(std::clamp(value, -2147483648.0, 2147483647.0));
}

// The text with its hot key marked for Qt ("&"), other "&" doubled.
QString WithMnemonic(const ZafWindowObject& object) {
  // A mark goes in only when the hot key's index falls inside the text and the object has a hot
  // key character.
  const QString text = FromWide(object.Text());
  QString out;
  // For "Save & Exit" with its hot key at index 0, this gives "&Save && Exit".
  for (int i = 0; i < text.size(); ++i) {
    if (i == object.HotKeyIndex() && object.HotKeyChar()) out += QLatin1Char('&');
    if (text[i] == QLatin1Char('&')) out += QLatin1Char('&');
    out += text[i];
  }
  return out;
}

// A logical colour for a role: the ordinary colours as they are, 253 the platform's own colour
// of the role, 252 the platform's window background; 254 (none set) and the rest leave the role.
bool SetRole(QPalette& palette, std::initializer_list<QPalette::ColorRole> roles, ZafLogicalColor color) {
  // Every role gets the same colour, so either all the roles are set or the first one returns
  // false and none is.
  for (QPalette::ColorRole role : roles) {
    // The values below 16 are the ordinary colours, turned into RGB by ZafColorRGB.
    if (color < 16)
      palette.setColor(role, QColor::fromRgb(ZafColorRGB(color)));
    else if (color == ZAF_CLR_PLATFORM)
      palette.setColor(role, QApplication::palette().color(role));
    else if (color == ZAF_CLR_BACKGROUND)
      palette.setColor(role, QApplication::palette().color(QPalette::Window));
    else
      return false;
  }
  // Only colours that were set reach here; the caller reads true as "the role now has a colour of
  // its own".
  return true;
}

// Writes the object's text and background colours into the widget's palette, taking them from the
// combo or palette look-up where the object is one of those kinds.
void ApplyColours(ZafWindowObject& object, QWidget* widget) {
  QPalette palette = widget->palette();
  // These are the object's own colours; combos and text fields replace them below.
  ZafLogicalColor text = object.TextColor(), back = object.BackgroundColor();
  if (auto* combo = dynamic_cast<ZafComboBox*>(&object)) {
    // The current text's colours: the palette look-up, then the program's combo hook.
    const ZafComboTextColors colors = ZafComboCurrentTextColors(*combo);
    text = colors.text;
    back = colors.background;
  } else if (dynamic_cast<ZafString*>(&object) || dynamic_cast<ZafText*>(&object)) {
    // Text fields take their colours from the palette look-up, which the program may filter.
    const int state = ZafPaletteState(object);
    text = ZafObjectPalette(object, ZAF_PM_TEXT, state).colorForeground;
    back = ZafObjectPalette(object, ZAF_PM_BACKGROUND, state).colorBackground;
  }
  // One text colour serves labels, edits and buttons alike.
  SetRole(palette, {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}, text);
  // A background the widget must paint itself needs auto-fill; the platform colour is left to show
  // through from the parent.
  if (SetRole(palette, {QPalette::Window, QPalette::Base}, back) && back != ZAF_CLR_PLATFORM)
    widget->setAutoFillBackground(true);
  // A combo that is not editable paints its current text on the button colour.
  if (qobject_cast<QComboBox*>(widget)) SetRole(palette, {QPalette::Button}, back);
  // The palette is applied only after every role is set, so the widget gets all the changes at
  // once.
  widget->setPalette(palette);
}

// Maps the icon's kind to one of Qt's standard message-box pictures.
QStyle::StandardPixmap IconPixmap(ZafIconKind kind) {
  // Any kind other than a question, an error or a warning shows the information picture.
  switch (kind) {
    case ZafIconKind::Question:
      return QStyle::SP_MessageBoxQuestion;
    case ZafIconKind::Error:
      return QStyle::SP_MessageBoxCritical;
    case ZafIconKind::Warning:
      return QStyle::SP_MessageBoxWarning;
    default:
      return QStyle::SP_MessageBoxInformation;
  }
}

// The combo's items as the widget's entries, its current item and its edit text; a combo that
// cannot become current takes neither the focus nor the pointer.
void FillCombo(ZafComboBox& combo, QComboBox* box) {
  // The combo is told noncurrent through ZafNoncurrentInTree, and a noncurrent combo neither takes
  // the keyboard nor sees clicks.
  const bool noncurrent = ZafNoncurrentInTree(combo);
  box->setFocusPolicy(noncurrent ? Qt::NoFocus : Qt::StrongFocus);
  box->setAttribute(Qt::WA_TransparentForMouseEvents, noncurrent);
  QStringList texts;
  int current = -1;
  for (int i = 0; i < combo.ItemCount(); ++i) {
    // Every item is appended, so the index equals i; current stays -1 when the combo's current
    // item is none of them, which leaves the widget with no entry selected.
    if (combo.Item(i) == combo.Current()) current = static_cast<int>(texts.size());
    texts << FromWide(combo.Item(i)->Text());
  }
  QStringList shown;
  for (int i = 0; i < box->count(); ++i) shown << box->itemText(i);
  // Blocked so that clearing, selecting and setting the edit text here do not emit activated or
  // editTextChanged, whose handlers would write back into the model.
  const QSignalBlocker block(box);
  // The list is rebuilt only when the texts differ, so an update with the same items keeps the
  // widget's entries as they are.
  if (shown != texts) {
    box->clear();
    box->addItems(texts);
  }
  box->setCurrentIndex(current);
  // Set only on a difference, so an edit the user is typing is left as it stands.
  if (box->isEditable() && box->currentText() != FromWide(combo.Text()))
    box->setEditText(FromWide(combo.Text()));
}

// The client area of a window that takes the size it is given: it asks for its window's size in
// the model, so a window drawn or laid out again keeps the size the model holds.
class ClientArea : public QWidget {
 public:
  ClientArea(ZafWindow* window, QWidget* parent, int cellWidth, int cellHeight)
      : QWidget(parent), window_(window), cellWidth_(cellWidth), cellHeight_(cellHeight) {}
  // Reads the model's region on every call, so a later layout uses the current size. A region of
  // 40 by 10 cells with 8 by 16 cells asks for 320 by 160; a region in pixels is taken as it is.
  QSize sizeHint() const override {
    const ZafRegionStruct& r = window_->Region();
    const bool pixels = r.coordinateType == ZafCoordinate::Pixel;
    return {std::max(1, r.Width()) * (pixels ? 1 : cellWidth_),
            std::max(1, r.Height()) * (pixels ? 1 : cellHeight_)};
  }

 private:
  ZafWindow* window_;
  int cellWidth_;
  int cellHeight_;
};

}  // namespace

// Builds the native window for a program window. A pop-up becomes a QMenu; any other window
// becomes a top-level widget holding its menu bars, its client area, its children and its first
// status bar, and is then sized and placed.
QWidget* Display::BuildWindow(ZafWindow* window, bool track) {
  if (!window) return nullptr;
  if (auto* popUp = dynamic_cast<ZafPopUpMenu*>(window)) {
    auto* menu = new QMenu;
    Map(window, menu, track);
    FillMenu(popUp, menu, track);
    // A tracked pop-up that closes posts S_CLOSE, so the model learns of a menu that was
    // dismissed.
    if (track)
      QObject::connect(menu, &QMenu::aboutToHide, menu, [window] {
        ZafGuardedCall("close", [window] { zafEventManager->Put(ZafEventStruct(S_CLOSE, window)); });
      });
    return menu;
  }
  // No margins and no spacing, so the client area lines up exactly with the menu bar and the
  // status bar.
  auto* top = new QWidget(nullptr, Qt::Window);
  auto* layout = new QVBoxLayout(top);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  Map(window, top, track);
  // Each pull-down support object becomes the layout's menu bar.
  for (int i = 0; i < window->SupportCount(); ++i) {
    ZafWindowObject* support = window->SupportGet(i);
    if (!dynamic_cast<ZafPullDownMenu*>(support)) continue;
    auto* bar = new QMenuBar(top);
    Map(support, bar, track);
    BuildMenuBar(support, bar, track);
    layout->setMenuBar(bar);
  }
  // A dialog keeps the size it was laid out for; a program's window may be resized or maximised,
  // down to half its first size, and the model follows (see eventFilter).
  const bool sizable = !dynamic_cast<ZafDialogWindow*>(window);
  // Only a sizable window uses ClientArea, whose size hint follows the model's region.
  auto* client = sizable ? new ClientArea(window, top, cellWidth_, cellHeight_) : new QWidget(top);
  const ZafRegionStruct& r = window->Region();
  const bool pixels = r.coordinateType == ZafCoordinate::Pixel;
  const QSize size(std::max(1, r.Width()) * (pixels ? 1 : cellWidth_),
                   std::max(1, r.Height()) * (pixels ? 1 : cellHeight_));
  if (sizable) {
    // For 320 by 160 the window cannot shrink below 160 by 80.
    client->setMinimumSize(size / 2);
    client->resize(size);
    client->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  } else {
    // A dialog's client area is fixed at the size its region gives.
    client->setFixedSize(size);
  }
  layout->addWidget(client, 1);  // the room a resize gives goes to the client area
  // Only tracked windows are recorded, so a detached build leaves no entries behind.
  if (track) clients_[window] = client;
  if (track && sizable) {
    // The entry is erased when the client is destroyed, so the map never keeps a widget that has
    // gone.
    sizable_[client] = window;
    client->installEventFilter(this);
    QObject::connect(client, &QObject::destroyed, this, [this](QObject* gone) { sizable_.erase(gone); });
  }
  BuildChildren(window, client, track);
  // Placed again once all are there: a prompt widens only up to the widgets built after it.
  PlaceChildren(window);
  // A dialog too small for what it holds (a text longer in this language or font) grows.
  if (!sizable) GrowToHold(client);
  // Only the first status bar is shown; the loop stops after it.
  for (int i = 0; i < window->SupportCount(); ++i)
    if (auto* line = dynamic_cast<ZafStatusBar*>(window->SupportGet(i))) {
      auto* status = new QStatusBar(top);
      status->setSizeGripEnabled(false);
      Map(line, status, track);
      Update(line, status);
      layout->addWidget(status);
      break;
    }
  // This sets the window title and colours before adjustSize measures the window.
  Update(window, top);
  top->adjustSize();
  // When FitOnScreen reports a change, the children are placed again for the new client size and
  // the window is measured again.
  if (!sizable && FitOnScreen(top, client)) {
    PlaceChildren(window);
    top->adjustSize();
  }
  QWidget* owner = window->Owner() ? WidgetOf(window->Owner()) : nullptr;
  // The window is centred over its owner's frame, or else over the primary screen's free area, or
  // an 800 by 600 area when there is no screen.
  const QRect area =
      owner ? owner->frameGeometry()
            : (QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                : QRect(0, 0, 800, 600));
  if (window->Centered() || owner)
    top->move(area.center() - QPoint(top->width() / 2, top->height() / 2));
  else
    top->move(r.left * (pixels ? 1 : cellWidth_), r.top * (pixels ? 1 : cellHeight_));
  KeepOnScreen(top);
  return top;
}

// The same build with track false, so nothing is recorded in clients_ or sizable_ and a pop-up
// posts no close.
QWidget* Display::BuildDetached(ZafWindow* window) { return BuildWindow(window, false); }

// An object that is not a window has no children to build.
void Display::BuildChildren(ZafWindowObject* object, QWidget* parent, bool track) {
  auto* window = dynamic_cast<ZafWindow*>(object);
  if (!window) return;
  for (int i = 0; i < window->Count(); ++i) BuildObject(window->Get(i), parent, track);
}

// Chooses a widget for the object's class, then maps, places and updates it. The first match wins,
// so an owner-drawn object of any class gets a Canvas.
QWidget* Display::BuildObject(ZafWindowObject* object, QWidget* parent, bool track) {
  QWidget* widget = nullptr;
  if (object->OwnerDrawn()) {
    widget = new Canvas(object, parent);
  } else if (auto* table = dynamic_cast<ZafTable*>(object)) {
    // The template's fields and the header's cells are drawn by the view, not widgets of their own.
    auto* view = BuildTableView(table, parent);
    Map(object, view, track);
    // The viewport is mapped as the object's input, since it is the viewport that receives the
    // pointer.
    MapInput(object, view->viewport(), track);
    widget = view;
  } else if (auto* list = dynamic_cast<ZafTreeList*>(object)) {
    auto* tree = BuildTreeView(list, parent);
    Map(object, tree, track);
    MapInput(object, tree->viewport(), track);
    widget = tree;
  } else if (dynamic_cast<ZafProgressBar*>(object)) {
    widget = new QProgressBar(parent);
  } else if (auto* button = dynamic_cast<ZafButton*>(object)) {
    QAbstractButton* b;
    // A check box, an auto-raised tool button for a flat button, and a push button for any other
    // kind.
    if (button->ButtonKind() == ZAF_CHECK_BOX) {
      b = new QCheckBox(parent);
    } else if (button->ButtonKind() == ZAF_FLAT_BUTTON) {
      auto* tool = new QToolButton(parent);
      tool->setAutoRaise(true);
      b = tool;
    } else {
      b = new QPushButton(parent);
    }
    QObject::connect(b, &QAbstractButton::clicked, b,
                     [button] { ZafGuardedCall("mouse", [button] { button->Press(); }); });
    widget = b;
  } else if (auto* string = dynamic_cast<ZafString*>(object)) {
    // A field that cannot be edited or cannot become current is shown as an elided label, not an
    // edit.
    if (string->ViewOnly() || string->Noncurrent()) {
      widget = new ElidedLabel(parent);
    } else {
      auto* edit = new QLineEdit(parent);
      QObject::connect(edit, &QLineEdit::textEdited, edit, [this, string](const QString& text) {
        // updating_ is true only while the model takes the typed text.
        updating_ = true;
        ZafGuardedCall("key", [&] { string->SetText(text.toStdWString().c_str()); });
        updating_ = false;
      });
      widget = edit;
    }
  } else if (dynamic_cast<ZafPrompt*>(object)) {
    // Its lines as the model laid them out: no markup read into them, no wrapping of its own.
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    widget = label;
  } else if (dynamic_cast<ZafText*>(object)) {
    auto* label = new QLabel(parent);
    label->setWordWrap(true);
    label->setFrameShape(QFrame::StyledPanel);
    label->setAlignment(FieldAlignment(*object));
    widget = label;
  } else if (auto* icon = dynamic_cast<ZafIcon*>(object)) {
    auto* label = new QLabel(parent);
    const int size = QApplication::style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
    label->setPixmap(QApplication::style()->standardIcon(IconPixmap(icon->Kind())).pixmap(size, size));
    widget = label;
  } else if (auto* combo = dynamic_cast<ZafComboBox*>(object)) {
    auto* box = new QComboBox(parent);
    // An editable widget is used only when the combo is not view-only.
    box->setEditable(!combo->ViewOnly());
    // The widget's entries are the items in order: an entry chosen is the item chosen.
    QObject::connect(box, QOverload<int>::of(&QComboBox::activated), box, [combo, box](int index) {
      ZafGuardedCall("choice", [&] {
        // An index outside the model's items is ignored.
        if (index >= 0 && index < combo->ItemCount()) combo->Choose(combo->Item(index));
      });
      // A choice the combo refused (or failed) leaves the entry it had.
      if (box->currentIndex() != combo->CurrentIndex()) box->setCurrentIndex(combo->CurrentIndex());
    });
    QObject::connect(box, &QComboBox::editTextChanged, box, [this, combo](const QString& text) {
      updating_ = true;
      ZafGuardedCall("key", [&] { combo->SetText(text.toStdWString().c_str()); });
      updating_ = false;
    });
    widget = box;
  } else if (auto* notebook = dynamic_cast<ZafNotebook*>(object)) {
    auto* tabs = new QTabWidget(parent);
    Map(object, tabs, track);
    for (int i = 0; i < notebook->Count(); ++i) AddPage(notebook->Get(i), tabs, track);
    widget = tabs;
  } else if (auto* splitter = dynamic_cast<ZafSplitter*>(object)) {
    // Panes that come back as nullptr, such as support objects, are not added.
    auto* split = new QSplitter(splitter->Vertical() ? Qt::Vertical : Qt::Horizontal, parent);
    Map(object, split, track);
    for (int i = 0; i < splitter->Count(); ++i)
      if (QWidget* pane = BuildObject(splitter->Get(i), split, track)) split->addWidget(pane);
    widget = split;
  } else if (dynamic_cast<ZafWindow*>(object) && !dynamic_cast<ZafPullDownMenu*>(object) &&
             !dynamic_cast<ZafPopUpMenu*>(object)) {
    // A nested window with a title becomes a group box, one without a title a plain frame.
    QWidget* frame = *object->Text() ? static_cast<QWidget*>(new QGroupBox(parent)) : new QFrame(parent);
    Map(object, frame, track);
    if (track) clients_[object] = frame;
    BuildChildren(object, frame, track);
    widget = frame;
  } else if (object->IsSupportObject() || dynamic_cast<ZafPopUpMenu*>(object)) {
    // Support objects and pop-ups get no widget here, so nothing below maps, places or updates
    // them.
    return nullptr;
  } else {
    // A class of the program's own without a widget of its kind: an empty area of its size.
    widget = new QWidget(parent);
  }
  // Tables, trees, notebooks, splitters and frames were mapped above; this maps every other
  // widget.
  if (!WidgetOf(object)) Map(object, widget, track);
  Place(object, widget);
  Update(object, widget);
  return widget;
}

void Display::AddPage(ZafWindowObject* page, QTabWidget* tabs, bool track) {
  // Created without a parent; addTab reparents it into the tab widget.
  auto* pageWidget = new QWidget;
  tabs->addTab(pageWidget, WithMnemonic(*page));
  Map(page, pageWidget, track);
  if (track) clients_[page] = pageWidget;
  BuildChildren(page, pageWidget, track);
}

// Builds the bar's entries from the pull-down's menu items. An item with a menu opens a sub-menu,
// any other runs its Press; objects that are not menu items are skipped.
void Display::BuildMenuBar(ZafWindowObject* menu, QMenuBar* bar, bool track) {
  auto* pullDown = dynamic_cast<ZafWindow*>(menu);
  for (int i = 0; pullDown && i < pullDown->Count(); ++i) {
    auto* item = dynamic_cast<ZafMenuItem*>(pullDown->Get(i));
    if (!item) continue;
    if (item->Menu()) {
      QMenu* sub = bar->addMenu(WithMnemonic(*item));
      sub->setEnabled(!item->Disabled());
      FillMenu(item->Menu(), sub, track);
    } else {
      QAction* action = bar->addAction(WithMnemonic(*item));
      action->setEnabled(!item->Disabled());
      QObject::connect(action, &QAction::triggered, bar,
                       [item] { ZafGuardedCall("menu", [item] { item->Press(); }); });
    }
  }
}

void Display::FillMenu(ZafWindowObject* popUp, QMenu* menu, bool track) {
  // The program keeps its menus across their closes: each show builds the native window anew.
  QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] { RenewSurface(menu); });
  auto* window = dynamic_cast<ZafWindow*>(popUp);
  for (int i = 0; window && i < window->Count(); ++i) {
    auto* item = dynamic_cast<ZafMenuItem*>(window->Get(i));
    if (!item) continue;
    // An owner-drawn item with its own sub-menu is not handled here; it goes through the branches
    // below.
    if (item->OwnerDrawn() && !item->Menu()) {
      // The item measures and draws itself.
      auto* action = new QWidgetAction(menu);
      action->setDefaultWidget(new MenuItemWidget(item, menu));
      action->setText(WithMnemonic(*item));
      action->setEnabled(!item->Disabled());
      action->setToolTip(FromWide(item->QuickTip()));
      menu->addAction(action);
      // An owner-drawn item without text shows but does nothing when triggered.
      if (*item->Text())
        QObject::connect(action, &QAction::triggered, menu,
                         [item] { ZafGuardedCall("menu", [item] { item->Press(); }); });
    } else if (!*item->Text()) {
      menu->addSeparator();
    } else if (item->Menu()) {
      QMenu* sub = menu->addMenu(WithMnemonic(*item));
      sub->setEnabled(!item->Disabled());
      FillMenu(item->Menu(), sub, track);
    } else {
      QAction* action = menu->addAction(WithMnemonic(*item));
      action->setEnabled(!item->Disabled());
      action->setToolTip(FromWide(item->QuickTip()));
      QObject::connect(action, &QAction::triggered, menu,
                       [item] { ZafGuardedCall("menu", [item] { item->Press(); }); });
    }
  }
}

// Sets the widget's geometry from the model's region, in cells unless the region is in pixels,
// then adjusts it through WithLeftover inside a parent and widens a prompt.
void Display::Place(ZafWindowObject* object, QWidget* widget) {
  const ZafRegionStruct& r = object->Region();
  const bool pixels = r.coordinateType == ZafCoordinate::Pixel;
  const int ux = pixels ? 1 : cellWidth_, uy = pixels ? 1 : cellHeight_;
  const int height = std::max(1, r.Height()) * uy;
  int top = r.top * uy;
  QRect geometry(r.left * ux, top, std::max(1, r.Width()) * ux, height);
  // One-line objects take their natural height, centred in their cell.
  if (!pixels && r.Height() <= 1 && !dynamic_cast<ZafWindow*>(object)) {
    // With 24-pixel cells and a size hint of 20, natural is max(20, 18) = 20 and the widget moves
    // down by 1 pixel; natural is never taller than the cell.
    const int natural = std::min(height, std::max(widget->sizeHint().height(), cellHeight_ - 6));
    top += (height - natural) / 2;
    geometry = QRect(r.left * ux, top, std::max(1, r.Width()) * ux, natural);
  }
  // Top-level widgets keep the region's geometry as it is; only children are adjusted against
  // their parent.
  if (QWidget* parent = widget->parentWidget(); parent && !widget->isWindow())
    geometry = WithLeftover(*object, *parent, geometry, ux, uy);
  widget->setGeometry(geometry);
  // A prompt shows its whole text where its line has room.
  if (auto* label = qobject_cast<QLabel*>(widget); label && dynamic_cast<ZafPrompt*>(object))
    WidenToText(label);
}

// Only children whose widget sits directly in this object's client area are placed again.
void Display::PlaceChildren(ZafWindowObject* object) {
  auto* window = dynamic_cast<ZafWindow*>(object);
  QWidget* area = ClientOf(object);
  for (int i = 0; window && area && i < window->Count(); ++i) {
    ZafWindowObject* child = window->Get(i);
    QWidget* widget = child ? WidgetOf(child) : nullptr;
    if (widget && widget->parentWidget() == area) Place(child, widget);
  }
}

void Display::Update(ZafWindowObject* object, QWidget* widget) {
  // An object placed by its region in its parent's area follows a new region.
  if (!widget->isWindow() && object->Parent() && widget->parentWidget() &&
      widget->parentWidget() == ClientOf(object->Parent()) && !dynamic_cast<ZafNotebook*>(object->Parent()))
    Place(object, widget);
  widget->setToolTip(FromWide(object->QuickTip()));
  // A top-level window's enabled state is not touched here.
  if (!widget->isWindow()) widget->setEnabled(!object->Disabled());
  ApplyColours(*object, widget);
  // Checked from the most specific widget class to the least, so an ElidedLabel is handled before
  // the plain QLabel branch.
  if (dynamic_cast<Canvas*>(widget)) {
    widget->update();
  } else if (auto* view = qobject_cast<QTableView*>(widget)) {
    UpdateTableView(*static_cast<ZafTable*>(object), view);
  } else if (auto* tree = qobject_cast<QTreeWidget*>(widget)) {
    UpdateTreeView(*static_cast<ZafTreeList*>(object), tree);
  } else if (widget->isWindow()) {
    widget->setWindowTitle(FromWide(object->Text()));
  } else if (auto* bar = qobject_cast<QProgressBar*>(widget)) {
    const auto& range = static_cast<ZafProgressBar*>(object)->RangeData();
    bar->setRange(ToInt(range.minimum), ToInt(range.maximum));
    bar->setValue(ToInt(range.current));
  } else if (auto* check = qobject_cast<QCheckBox*>(widget)) {
    check->setText(WithMnemonic(*object));
    check->setChecked(static_cast<ZafButton*>(object)->Selected());
  } else if (auto* status = qobject_cast<QStatusBar*>(widget)) {
    if (*object->Text())
      status->showMessage(FromWide(object->Text()));
    else
      status->clearMessage();
  } else if (auto* push = qobject_cast<QPushButton*>(widget)) {
    push->setText(WithMnemonic(*object));
    push->setFlat(!object->Bordered());
    push->setDefault(static_cast<ZafButton*>(object)->IsDefault());
    // The default button also takes the keyboard focus each time it is updated.
    if (push->isDefault()) push->setFocus();
  } else if (auto* tool = qobject_cast<QToolButton*>(widget)) {
    tool->setText(WithMnemonic(*object));
  } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    const QString text = FromWide(object->Text());
    if (edit->text() != text) edit->setText(text);
    auto* string = static_cast<ZafString*>(object);
    // A negative length leaves the edit's limit as it is.
    if (string->MaxLength() >= 0) edit->setMaxLength(string->MaxLength());
    edit->setAlignment(FieldAlignment(*object));
    edit->setFrame(string->Bordered());
  } else if (auto* elided = dynamic_cast<ElidedLabel*>(widget)) {
    elided->setAlignment(FieldAlignment(*object));
    elided->SetWholeText(FromWide(object->Text()), FromWide(object->QuickTip()));
  } else if (auto* label = qobject_cast<QLabel*>(widget)) {
    // An icon's label keeps the picture it was built with.
    if (!dynamic_cast<ZafIcon*>(object)) label->setText(FromWide(object->Text()));
    if (dynamic_cast<const ZafString*>(object)) label->setAlignment(FieldAlignment(*object));
    if (dynamic_cast<ZafPrompt*>(object)) WidenToText(label);
  } else if (auto* box = qobject_cast<QComboBox*>(widget)) {
    FillCombo(*static_cast<ZafComboBox*>(object), box);
  } else if (auto* split = qobject_cast<QSplitter*>(widget)) {
    // Position is taken as a percentage: with 400 pixels and a share of 30 the panes get 120 and
    // 280, and the second pane always takes the rest of the integer division.
    const int share = static_cast<ZafSplitter*>(object)->Position();
    const int total = split->orientation() == Qt::Horizontal ? split->width() : split->height();
    split->setSizes({total * share / 100, total - total * share / 100});
  } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
    group->setTitle(WithMnemonic(*object));
  }
  // A notebook page's tab title follows the page's text and hot key.
  if (dynamic_cast<ZafNotebook*>(object->Parent()))
    if (auto* tabs = qobject_cast<QTabWidget*>(WidgetOf(object->Parent()))) {
      const int index = tabs->indexOf(widget);
      if (index >= 0) tabs->setTabText(index, WithMnemonic(*object));
    }
}

}  // namespace zafqt
