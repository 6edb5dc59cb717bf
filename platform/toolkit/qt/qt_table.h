// The Qt views of the toolkit's table and tree list: a table is a QTableView over a model that asks
// the table to fill its record template for each row shown; a tree list is a QTreeWidget whose
// items mirror the list's objects.
#pragma once

#include <QAbstractTableModel>

class QMouseEvent;
class QPoint;
class QTableView;
class QTreeWidget;
class QWidget;
class ZafTable;
class ZafTreeList;
class ZafWindowObject;

namespace zafqt {

// The rows of a toolkit table: row r is the record template once the table has filled it for r
// (filled again only when another row is asked for, or after Refresh); a cell is the text of the
// template's field of its column, or the field's own drawing (see DrawsItsCell); the header's title
// cells head the columns.
class TableModel : public QAbstractTableModel {
 public:
  TableModel(ZafTable* table, QObject* parent) : QAbstractTableModel(parent), table_(table) {}
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  // The number of rows, the columns and every shown value read again from the table. Asked while
  // a row is being filled, only the row filled last is forgotten.
  void Refresh();
  // The record template holds row `row` (filled for it unless it already does). A fill that fails
  // lets its exception out and leaves no row filled.
  void Fill(int row) const;

 private:
  // What data() answers, the row filled first where the role needs it.
  QVariant Value(const QModelIndex& index, int role) const;
  // What headerData answers.
  QVariant Title(int section, Qt::Orientation orientation, int role) const;
  ZafTable* table_;
  mutable int filled_ = -1;  // the row the template holds; -1 none
  mutable bool filling_ = false;
};

// Cells take their field's text, colour, justification and help text; a field with a border is
// framed inside its cell. A cell whose field draws itself is drawn by the field filled for its row,
// and a click on a button's cell presses the button filled for that row (its row already current).
QTableView* BuildTableView(ZafTable* table, QWidget* parent);
// Whether a field of a record template draws its cells itself: buttons and objects that draw
// themselves do, through their Draw over the cell; other fields show their text.
bool DrawsItsCell(const ZafWindowObject& field);
// Where a text field's (or text area's) text stands across it, vertically centred; left for other
// objects.
Qt::Alignment FieldAlignment(const ZafWindowObject& field);
// The field of the table's record template that shows a column; null past the last column.
ZafWindowObject* TableField(const ZafTable& table, int column);
// The pointer at `at` in the view's viewport: the help of the field under it goes to the window's
// status line; over no cell, a field's help shown there is taken away.
void TableHelp(ZafTable& table, QTableView* view, const QPoint& at);
// The view in step with the table: rows, column widths and titles, the grid, the current row.
void UpdateTableView(ZafTable& table, QTableView* view);

QTreeWidget* BuildTreeView(ZafTreeList* list, QWidget* parent);
// The items again from the list's objects (an object that holds others gives an item with
// children).
void UpdateTreeView(ZafTreeList& list, QTreeWidget* tree);

// A left press or double click on the tree's viewport: the item under it becomes current, a press on
// its expander opens or closes it, and the item hears the press (relative to its row) or the select
// action. False when no item is under the pointer.
bool TreePress(QTreeWidget* tree, QMouseEvent* mouse, bool doubleClick);

// The table or tree list that shows `object` inside itself (a field of a table's template, a title
// cell of its header, an item of a tree list); null when none does.
ZafWindowObject* ItemViewOwnerOf(const ZafWindowObject* object);

}  // namespace zafqt
