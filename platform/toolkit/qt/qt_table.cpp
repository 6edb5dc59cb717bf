// The Qt views of the toolkit's table and tree list.
#include "platform/toolkit/qt/qt_table.h"

#include <QHeaderView>
#include <QTableView>
#include <QTreeWidget>
#include <algorithm>

#include "platform/toolkit/table.h"

namespace zafqt {

namespace {

QString FromWide(const ZafIChar* text) { return QString::fromWCharArray(text ? text : L""); }

void AddItems(const ZafWindow& window, QTreeWidgetItem* parent, QTreeWidget* tree) {
  for (int i = 0; i < window.Count(); ++i) {
    ZafWindowObject* object = window.Get(i);
    if (!object || object->IsSupportObject()) continue;
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
    item->setText(0, FromWide(object->Text()));
    item->setDisabled(object->Disabled());
    if (const auto* inner = dynamic_cast<const ZafWindow*>(object)) AddItems(*inner, item, nullptr);
  }
}

}  // namespace

int TableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : table_->LastRecord() + 1;
}

int TableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() || !table_->Record() ? 0 : table_->Record()->Count();
}

void TableModel::Fill(int row) const {
  if (row == filled_ || filling_) return;
  filling_ = true;
  table_->FillRow(row);
  filling_ = false;
  filled_ = row;
}

QVariant TableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole)) return {};
  ZafTableRecord* record = table_->Record();
  if (!record || index.row() > table_->LastRecord() || index.column() >= record->Count()) return {};
  Fill(index.row());
  const ZafWindowObject* field = record->Get(index.column());
  return field ? FromWide(field->Text()) : QString();
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  const ZafTableHeader* header = table_->Header();
  if (!header || section < 0 || section >= header->Count()) return QString();
  return FromWide(header->Get(section)->Text());
}

void TableModel::Refresh() {
  if (filling_) {
    QMetaObject::invokeMethod(
        this, [this] { Refresh(); }, Qt::QueuedConnection);
    return;
  }
  beginResetModel();
  filled_ = -1;
  endResetModel();
}

QTableView* BuildTableView(ZafTable* table, QWidget* parent) {
  auto* view = new QTableView(parent);
  view->setModel(new TableModel(table, view));
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->verticalHeader()->hide();
  view->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  view->horizontalHeader()->setMinimumSectionSize(10);  // a column is never narrower
  if (!table->Header()) view->horizontalHeader()->hide();
  QObject::connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, view,
                   [table](const QModelIndex& current) {
                     if (current.isValid()) table->SetCurrentRecord(current.row());
                   });
  return view;
}

void UpdateTableView(ZafTable& table, QTableView* view) {
  auto* model = static_cast<TableModel*>(view->model());
  model->Refresh();
  view->setShowGrid(table.Grid());
  ZafTableRecord* record = table.Record();
  for (int column = 0; record && column < record->Count(); ++column)
    view->setColumnWidth(column, std::max(1, ZafPixelRegion(record->Get(column)->Region()).Width()));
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

QTreeWidget* BuildTreeView(ZafTreeList* /*list*/, QWidget* parent) {
  auto* tree = new QTreeWidget(parent);
  tree->setHeaderHidden(true);
  tree->setColumnCount(1);
  return tree;
}

void UpdateTreeView(ZafTreeList& list, QTreeWidget* tree) {
  tree->clear();
  AddItems(list, nullptr, tree);
}

ZafWindowObject* ItemViewOwnerOf(const ZafWindowObject* object) {
  for (ZafWindowObject* o = object ? object->Parent() : nullptr; o; o = o->Parent())
    if (dynamic_cast<ZafTable*>(o) || dynamic_cast<ZafTreeList*>(o)) return o;
  return nullptr;
}

}  // namespace zafqt
