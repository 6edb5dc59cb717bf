// The Qt views of the toolkit's table and tree list.
#include "platform/toolkit/qt/qt_table.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStringList>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/toolkit/controls.h"
#include "platform/toolkit/handler_failure.h"
#include "platform/toolkit/image.h"
#include "platform/toolkit/palette.h"
#include "platform/toolkit/qt/qt_canvas.h"
#include "platform/toolkit/qt/qt_text.h"
#include "platform/toolkit/qt/qt_whole_text.h"
#include "platform/toolkit/status_bar.h"
#include "platform/toolkit/table.h"
#include "platform/toolkit/tree_item.h"

namespace zafqt {

namespace {

// The pixels a column's title leaves free on its two sides together.
constexpr int kTitleMargins = 8;

constexpr int kObjectRole = Qt::UserRole + 1;

ZafWindowObject* ObjectOfItem(const QModelIndex& index) {
  return reinterpret_cast<ZafWindowObject*>(index.data(kObjectRole).value<quintptr>());
}

void AddItems(const ZafWindow& window, QTreeWidgetItem* parent, QTreeWidget* tree,
              QTreeWidgetItem*& current) {
  for (int i = 0; i < window.Count(); ++i) {
    ZafWindowObject* object = window.Get(i);
    if (!object || object->IsSupportObject()) continue;
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
    item->setText(0, FromWide(object->Text()));
    item->setData(0, kObjectRole, QVariant::fromValue(reinterpret_cast<quintptr>(object)));
    item->setDisabled(object->Disabled());
    auto* treeItem = dynamic_cast<ZafTreeItem*>(object);
    if (treeItem && treeItem->Selected()) current = item;
    if (const auto* inner = dynamic_cast<const ZafWindow*>(object)) AddItems(*inner, item, nullptr, current);
    // An item without children yet may still be opened: the program builds them on demand.
    if (treeItem) item->setExpanded(treeItem->Expanded());
  }
}

// Every object of the window, at any depth.
void CollectObjects(const ZafWindow& window, std::unordered_set<const ZafWindowObject*>& objects) {
  for (int i = 0; i < window.Count(); ++i) {
    const ZafWindowObject* object = window.Get(i);
    objects.insert(object);
    if (const auto* inner = dynamic_cast<const ZafWindow*>(object)) CollectObjects(*inner, objects);
  }
}

// Each item whose row the view shows open or closed otherwise than the item says takes the row's
// state. A row of an item the program has removed meanwhile is left alone.
void FollowExpansion(ZafTreeList& list, QTreeWidget* tree) {
  std::unordered_set<const ZafWindowObject*> items;
  CollectObjects(list, items);
  std::vector<std::pair<ZafTreeItem*, bool>> changed;
  for (QTreeWidgetItemIterator it(tree); *it; ++it) {
    ZafWindowObject* object = ObjectOfItem(tree->indexFromItem(*it));
    auto* item = items.count(object) > 0 ? dynamic_cast<ZafTreeItem*>(object) : nullptr;
    if (item && item->Expanded() != (*it)->isExpanded()) changed.emplace_back(item, (*it)->isExpanded());
  }
  // The rows are built again at each change: they are all read first.
  for (auto& [item, expanded] : changed) item->SetExpanded(expanded);
}

// A painter context over one row (or one cell) of a view: its area, the origin at its corner.
class RowContext : public PainterContext {
 public:
  RowContext(QPainter& painter, const QWidget& widget, int width, int height)
      : PainterContext(painter, widget), width_(width), height_(height) {}
  int Width() const override { return width_; }
  int Height() const override { return height_; }

 private:
  int width_;
  int height_;
};

// The painter's state kept while an object draws over a cell (or a row) and put back however the
// drawing ends; the origin at the cell's corner, the drawing clipped to it.
class CellPainter {
 public:
  CellPainter(QPainter& painter, const QRect& cell) : painter_(painter) {
    painter_.save();
    painter_.translate(cell.topLeft());
    painter_.setClipRect(0, 0, cell.width(), cell.height());
  }
  ~CellPainter() { painter_.restore(); }
  CellPainter(const CellPainter&) = delete;
  CellPainter& operator=(const CellPainter&) = delete;

 private:
  QPainter& painter_;
};

// Rows of items that draw themselves are drawn by them, one display cell high; others as Qt's.
// Whatever the item's code lets out stops at the delegate (the row keeps what was drawn of it).
class TreeDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    ZafGuardedCall("paint", [&] { PaintRow(painter, option, index); });
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    ZafGuardedCall("paint", [&] {
      ZafWindowObject* object = ObjectOfItem(index);
      if (object && object->OwnerDrawn()) size.setHeight(ZafCellHeight());
    });
    return size;
  }

 private:
  void PaintRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    ZafWindowObject* object = ObjectOfItem(index);
    if (!object || !object->OwnerDrawn()) {
      QStyledItemDelegate::paint(painter, option, index);
      return;
    }
    const CellPainter cell(*painter, option.rect);
    RowContext context(*painter, *static_cast<QWidget*>(parent()), option.rect.width(), option.rect.height());
    object->Draw(context);
  }
};

// A logical colour of a cell: the ordinary colours as they are, 252 the window background; none
// (the view's own) for the platform's colour and a colour not set.
QVariant CellColor(ZafLogicalColor color) {
  if (color < 16) return QColor::fromRgb(ZafColorRGB(color));
  if (color == ZAF_CLR_BACKGROUND) return QApplication::palette().color(QPalette::Window);
  return {};
}

// The text and background colours of a text field's cell, from its palette (which the program may
// filter): a colour set on the field paints its cell; none for other fields.
QVariant CellTextColor(ZafWindowObject& field) {
  if (!dynamic_cast<ZafString*>(&field) && !dynamic_cast<ZafText*>(&field)) return {};
  return CellColor(ZafObjectPalette(field, ZAF_PM_TEXT, ZafPaletteState(field)).colorForeground);
}
QVariant CellBackground(ZafWindowObject& field) {
  if (!dynamic_cast<ZafString*>(&field) && !dynamic_cast<ZafText*>(&field)) return {};
  return CellColor(ZafObjectPalette(field, ZAF_PM_BACKGROUND, ZafPaletteState(field)).colorBackground);
}

// A cell as Qt draws it, with the frame of a field that has a border; a cell without border shows
// its text alone. A field that draws itself draws the cell over Qt's background, filled for the
// cell's row.
class TableDelegate : public QStyledItemDelegate {
 public:
  TableDelegate(ZafTable* table, QObject* parent) : QStyledItemDelegate(parent), table_(table) {}
  // Whatever the table's code lets out stops here: a row that cannot be filled or drawn leaves its
  // cell as far as it was drawn.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    ZafGuardedCall("paint", [&] { PaintCell(painter, option, index); });
  }

 private:
  void PaintCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    ZafWindowObject* field = TableField(*table_, index.column());
    if (field && DrawsItsCell(*field)) {
      PaintField(painter, option, index, *field);
      return;
    }
    // An amount wider than its cell is drawn in a font that fits it, never shortened.
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QWidget* widget = option.widget ? option.widget : static_cast<QWidget*>(parent());
    if (IsAmount(cell.text)) {
      const int margin = widget->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
      cell.font = FontFitting(cell.font, cell.text, cell.rect.width() - 2 * margin);
      cell.fontMetrics = QFontMetrics(cell.font);
    }
    widget->style()->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
    if (!field || !field->Bordered()) return;
    painter->save();
    painter->setPen(option.palette.color(QPalette::Mid));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
    painter->restore();
  }

  void PaintField(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                  ZafWindowObject& field) const {
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    cell.text.clear();
    const QWidget* widget = option.widget ? option.widget : static_cast<QWidget*>(parent());
    widget->style()->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
    static_cast<const TableModel*>(index.model())->Fill(index.row());
    const CellPainter area(*painter, option.rect);
    RowContext context(*painter, *widget, option.rect.width(), option.rect.height());
    field.Draw(context);
  }

  ZafTable* table_;
};

// A table's view. The table always has a current row while it has rows, and the view marks it: a
// click on the view's empty space (below the last row, right of the last column) or a Ctrl click
// or Ctrl+Space on the current row leaves the mark where it is, so that the row drawn as current is
// the one the program acts on.
class TableView : public QTableView {
 public:
  using QTableView::QTableView;

 protected:
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                       const QEvent* event) const override {
    if (!index.isValid()) return QItemSelectionModel::NoUpdate;
    const QItemSelectionModel::SelectionFlags command = QTableView::selectionCommand(index, event);
    return command.testFlag(QItemSelectionModel::Deselect) ? QItemSelectionModel::NoUpdate : command;
  }
};

}  // namespace

Qt::Alignment FieldAlignment(const ZafWindowObject& field) {
  Qt::Alignment across = Qt::AlignLeft;
  if (const auto* string = dynamic_cast<const ZafString*>(&field)) {
    if (string->HzJustify() == ZAF_HZ_RIGHT) across = Qt::AlignRight;
    if (string->HzJustify() == ZAF_HZ_CENTER) across = Qt::AlignHCenter;
  } else if (const auto* text = dynamic_cast<const ZafText*>(&field)) {
    if (text->Justify() == ZafJustify::Right) across = Qt::AlignRight;
    if (text->Justify() == ZafJustify::Center) across = Qt::AlignHCenter;
  }
  return across | Qt::AlignVCenter;
}

bool DrawsItsCell(const ZafWindowObject& field) {
  return field.OwnerDrawn() || dynamic_cast<const ZafButton*>(&field) != nullptr;
}

ZafWindowObject* TableField(const ZafTable& table, int column) {
  const ZafTableRecord* record = table.Record();
  return record && column >= 0 && column < record->Count() ? record->Get(column) : nullptr;
}

void TableHelp(ZafTable& table, QTableView* view, const QPoint& at) {
  ZafTableRecord* record = table.Record();
  const QModelIndex index = view->indexAt(at);
  if (ZafWindowObject* field = index.isValid() ? TableField(table, index.column()) : nullptr) {
    ZafShowHelpObjectTip(*field);
    return;
  }
  for (int i = 0; record && i < record->Count(); ++i) ZafHideHelpObjectTip(*record->Get(i));
}

int TableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : table_->LastRecord() + 1;
}

int TableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() || !table_->Record() ? 0 : table_->Record()->Count();
}

void TableModel::Fill(int row) const {
  if (row == filled_ || filling_) return;
  filling_ = true;
  filled_ = row;  // a refresh asked meanwhile forgets it
  try {
    table_->FillRow(row);
  } catch (...) {
    // The template holds no whole row: the next request fills again.
    filling_ = false;
    filled_ = -1;
    throw;
  }
  filling_ = false;
}

QVariant TableModel::data(const QModelIndex& index, int role) const {
  // A row whose fill fails shows empty cells.
  QVariant value;
  ZafGuardedCall("table row", [&] { value = Value(index, role); });
  return value;
}

QVariant TableModel::Value(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  ZafTableRecord* record = table_->Record();
  if (!record || index.row() > table_->LastRecord() || index.column() >= record->Count()) return {};
  ZafWindowObject* field = record->Get(index.column());
  if (!field) return {};
  switch (role) {
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(FieldAlignment(*field));
    case Qt::DisplayRole:
      Fill(index.row());
      return FromWide(field->Text());
    case Qt::ToolTipRole:
      // A field that draws itself (a picture button) tells its tool tip; a text field its text.
      Fill(index.row());
      return FromWide(DrawsItsCell(*field) ? field->QuickTip() : field->Text());
    case Qt::ForegroundRole:
      Fill(index.row());
      return CellTextColor(*field);
    case Qt::BackgroundRole:
      Fill(index.row());
      return CellBackground(*field);
    default:
      return {};
  }
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  QVariant title;
  ZafGuardedCall("table header", [&] { title = Title(section, orientation, role); });
  return title;
}

QVariant TableModel::Title(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  const ZafTableHeader* header = table_->Header();
  if (!header || section < 0 || section >= header->Count()) return QString();
  const QString title = FromWide(header->Get(section)->Text());
  const ZafWindowObject* field = TableField(*table_, section);
  if (!field) return title;
  // A title wider than its column goes on as many lines as it needs, broken at spaces.
  const int width = ZafPixelRegion(field->Region()).Width() - kTitleMargins;
  const QFontMetrics metrics(QApplication::font());
  QStringList lines;
  for (const QString& word : title.split(' ', Qt::SkipEmptyParts)) {
    if (!lines.isEmpty() && metrics.horizontalAdvance(lines.back() + ' ' + word) <= width)
      lines.back() += ' ' + word;
    else
      lines.append(word);
  }
  return lines.join('\n');
}

void TableModel::Refresh() {
  if (filling_) {
    // The table changed while it filled a row: the view asks for its rows again when it next paints.
    filled_ = -1;
    return;
  }
  beginResetModel();
  filled_ = -1;
  endResetModel();
}

QTableView* BuildTableView(ZafTable* table, QWidget* parent) {
  auto* view = new TableView(parent);
  view->setModel(new TableModel(table, view));
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setItemDelegate(new TableDelegate(table, view));
  view->setWordWrap(false);  // every cell is a one-line field
  // The pointer over a cell shows its field's help in the window's status line.
  view->viewport()->setMouseTracking(true);
  view->verticalHeader()->hide();
  view->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  view->horizontalHeader()->setHighlightSections(false);  // titles keep their font on any selection
  view->horizontalHeader()->setMinimumSectionSize(10);    // a column is never narrower
  if (!table->Header()) view->horizontalHeader()->hide();
  QObject::connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, view,
                   [table](const QModelIndex& current) {
                     if (current.isValid())
                       ZafGuardedCall("table row", [&] { table->SetCurrentRecord(current.row()); });
                   });
  // A click on a button's cell (its row made current by the press) presses the button as filled
  // for that row: a button the row disables stays unpressed.
  QObject::connect(view, &QAbstractItemView::clicked, view, [table, view](const QModelIndex& index) {
    auto* button = dynamic_cast<ZafButton*>(TableField(*table, index.column()));
    if (!button) return;
    ZafGuardedCall("mouse", [&] {
      static_cast<const TableModel*>(view->model())->Fill(index.row());
      button->Press();
    });
  });
  // The cell with the focus shows its field's help in the window's status line.
  QObject::connect(view->selectionModel(), &QItemSelectionModel::currentChanged, view,
                   [table](const QModelIndex& current) {
                     if (ZafWindowObject* field = TableField(*table, current.column()))
                       ZafGuardedCall("focus", [field] { ZafShowHelpObjectTip(*field); });
                   });
  return view;
}

void UpdateTableView(ZafTable& table, QTableView* view) {
  auto* model = static_cast<TableModel*>(view->model());
  model->Refresh();
  view->setShowGrid(table.Grid());
  ZafTableRecord* record = table.Record();
  // A title breaks only at spaces: a column is never narrower than its title's longest line.
  const QHeaderView* titles = view->horizontalHeader();
  const QFontMetrics titleMetrics(titles->font());
  for (int column = 0; record && column < record->Count(); ++column) {
    int width = std::max(1, ZafPixelRegion(record->Get(column)->Region()).Width());
    if (table.Header())
      for (const QString& line :
           model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString().split('\n'))
        width = std::max(width, titleMetrics.horizontalAdvance(line) + kTitleMargins);
    view->setColumnWidth(column, width);
  }
  // Titles of two lines need a header of two lines.
  const int lines =
      table.Header()
          ? std::max(1, ZafPixelRegion(table.Header()->Region()).Height() / std::max(1, ZafCellHeight()))
          : 1;
  view->horizontalHeader()->setMinimumHeight(lines * view->fontMetrics().height() + 6);
  if (table.LastRecord() >= 0) {
    const QSignalBlocker block(view->selectionModel());
    view->selectRow(table.CurrentRecord());
    view->scrollTo(model->index(table.FirstShown(), 0), QAbstractItemView::PositionAtTop);
  }
}

QTreeWidget* BuildTreeView(ZafTreeList* list, QWidget* parent) {
  auto* tree = new QTreeWidget(parent);
  tree->setHeaderHidden(true);
  tree->setColumnCount(1);
  tree->setItemDelegate(new TreeDelegate(tree));
  tree->setUniformRowHeights(true);
  // The keys moved the current row (the view's own changes come with its signals blocked): the
  // item the row shows then becomes current and hears it. Deferred, since the model's change
  // rebuilds the rows while the view is still handling the key; the row current when the timer
  // fires is read then, so an item the program removed meanwhile is never reached.
  auto* follow = new QTimer(tree);
  follow->setSingleShot(true);
  follow->setInterval(0);
  QObject::connect(follow, &QTimer::timeout, tree, [list, tree] {
    QTreeWidgetItem* current = tree->currentItem();
    auto* item = current ? dynamic_cast<ZafTreeItem*>(ObjectOfItem(tree->indexFromItem(current))) : nullptr;
    if (!item || list->CurrentItem() == item) return;
    ZafGuardedCall("key", [item] {
      item->SetSelected(true);
      item->Event(ZafEventStruct(S_CURRENT, item));
    });
  });
  QObject::connect(tree, &QTreeWidget::currentItemChanged, follow, qOverload<>(&QTimer::start));
  // The keys opened or closed a row (Right, Left, "+", "-"): its item takes that state, so that it
  // draws it. Deferred as above.
  auto* expansion = new QTimer(tree);
  expansion->setSingleShot(true);
  expansion->setInterval(0);
  QObject::connect(expansion, &QTimer::timeout, tree,
                   [list, tree] { ZafGuardedCall("key", [&] { FollowExpansion(*list, tree); }); });
  QObject::connect(tree, &QTreeWidget::itemExpanded, expansion, qOverload<>(&QTimer::start));
  QObject::connect(tree, &QTreeWidget::itemCollapsed, expansion, qOverload<>(&QTimer::start));
  return tree;
}

void UpdateTreeView(ZafTreeList& list, QTreeWidget* tree) {
  const QSignalBlocker block(tree);
  tree->clear();
  QTreeWidgetItem* current = nullptr;
  AddItems(list, nullptr, tree, current);
  // Items that draw themselves draw their own indentation, marks and lines.
  const bool ownerDrawn = list.Count() > 0 && list.Get(0)->OwnerDrawn();
  tree->setIndentation(ownerDrawn ? 0 : tree->style()->pixelMetric(QStyle::PM_TreeViewIndentation));
  tree->setRootIsDecorated(!ownerDrawn);
  // The column as wide as the widest row, so a narrow list scrolls sideways to show it whole.
  int widest = 0;
  for (QTreeWidgetItemIterator it(tree); *it; ++it)
    if (const auto* item = dynamic_cast<const ZafTreeItem*>(ObjectOfItem(tree->indexFromItem(*it))))
      widest = std::max(widest, item->RowWidth());
  tree->header()->setMinimumSectionSize(std::max(widest, 10));
  if (current) tree->setCurrentItem(current);
}

bool TreePress(QTreeWidget* tree, QMouseEvent* mouse, bool doubleClick) {
  const QPoint at = mouse->position().toPoint();
  const QModelIndex index = tree->indexAt(at);
  auto* item = dynamic_cast<ZafTreeItem*>(ObjectOfItem(index));
  if (!item || mouse->button() != Qt::LeftButton) return false;
  const QRect row = tree->visualRect(index);
  const int x = at.x() - row.left(), y = at.y() - row.top();
  // The pressed item is current before anything it queues is handled.
  item->SetSelected(true);
  // An expandable item whose children the program builds on demand opens as one that has them.
  const bool opens = item->ItemCount() > 0 || item->Expandable();
  if (doubleClick) {
    // The item's own select opens one that has children.
    if (item->ItemCount() == 0 && opens) item->SetExpanded(!item->Expanded());
    item->Event(ZafEventStruct(L_SELECT, item));
    return true;
  }
  if (opens && item->ExpanderAt(x, y)) item->SetExpanded(!item->Expanded());
  item->Event(ZafEventStruct::Mouse(ZAF_MOUSE_LEFT_PRESS, x, y, item));
  return true;
}

ZafWindowObject* ItemViewOwnerOf(const ZafWindowObject* object) {
  for (ZafWindowObject* o = object ? object->Parent() : nullptr; o; o = o->Parent())
    if (dynamic_cast<ZafTable*>(o) || dynamic_cast<ZafTreeList*>(o)) return o;
  return nullptr;
}

}  // namespace zafqt
