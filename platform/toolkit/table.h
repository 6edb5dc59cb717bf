// The table family: a table whose rows are drawn from one record template (its fields shown per
// visible row, filled by the row-fill operation), its column header of title cells, scroll bars,
// the multi-line text field that title cells use, and the tree list.
#pragma once

#include "platform/toolkit/window.h"

// A scroll bar of a window (a support object).
class ZafScrollBar : public ZafWindowObject {
 public:
  static constexpr ZafClassID classID = 40;
  static constexpr const char* className = "ZafScrollBar";
  explicit ZafScrollBar(bool vertical) : ZafWindowObject(0, 0, 0, 0), vertical_(vertical) {}
  ZafScrollBar(const ZafIChar* name, ZafObjectPersistence& persist);
  static ZafWindowObject* Read(const ZafIChar* name, ZafObjectPersistence& persist);
  ZafClassID ClassID() const override { return classID; }
  const char* ClassName() const override { return className; }
  void Write(ZafAttributes& out) const override;
  bool IsSupportObject() const override { return true; }
  bool Vertical() const { return vertical_; }

 private:
  bool vertical_ = true;
};

// Horizontal placement of a text inside its field.
enum class ZafJustify : int { Left = 0, Center = 1, Right = 2 };

// A text field of one or more lines.
class ZafText : public ZafWindowObject {
 public:
  static constexpr ZafClassID classID = 41;
  static constexpr const char* className = "ZafText";
  ZafText(int left, int top, int width, int height, const ZafIChar* text);
  ZafText(const ZafIChar* name, ZafObjectPersistence& persist);
  static ZafWindowObject* Read(const ZafIChar* name, ZafObjectPersistence& persist);
  ZafClassID ClassID() const override { return classID; }
  const char* ClassName() const override { return className; }
  void Write(ZafAttributes& out) const override;
  ZafJustify Justify() const { return justify_; }
  void SetJustify(ZafJustify justify);

 private:
  ZafJustify justify_ = ZafJustify::Left;
};

// The column header of a table: one title cell per column, in column order.
class ZafTableHeader : public ZafWindow {
 public:
  static constexpr ZafClassID classID = 42;
  static constexpr const char* className = "ZafTableHeader";
  using ZafWindow::ZafWindow;
  static ZafWindowObject* Read(const ZafIChar* name, ZafObjectPersistence& persist);
  ZafClassID ClassID() const override { return classID; }
  const char* ClassName() const override { return className; }
  // -3504 lays the title cells over their columns' fields (same left and width, in pixels).
  ZafEventType Event(const ZafEventStruct& event) override;
};

// The record template of a table: its fields are the columns; a row is the template filled for it.
class ZafTableRecord : public ZafWindow {
 public:
  static constexpr ZafClassID classID = 43;
  static constexpr const char* className = "ZafTableRecord";
  using ZafWindow::ZafWindow;
  static ZafWindowObject* Read(const ZafIChar* name, ZafObjectPersistence& persist);
  ZafClassID ClassID() const override { return classID; }
  const char* ClassName() const override { return className; }
  // The mark of the record that shows the table's current row.
  bool Selected() const { return selected_; }
  void SetSelected(bool selected) { selected_ = selected; }

 private:
  bool selected_ = false;
};

// A virtual table: it holds no rows, only the number of the last one; each row it shows is the
// record template filled by the row-fill operation.
class ZafTable : public ZafWindow {
 public:
  static constexpr ZafClassID classID = 44;
  static constexpr const char* className = "ZafTable";
  ZafTable(int left, int top, int width, int height);
  // Reads `grid` (0); a record template and a header read with it are taken, a missing template
  // is made.
  ZafTable(const ZafIChar* name, ZafObjectPersistence& persist);
  static ZafWindowObject* Read(const ZafIChar* name, ZafObjectPersistence& persist);
  ZafClassID ClassID() const override { return classID; }
  const char* ClassName() const override { return className; }
  void Write(ZafAttributes& out) const override;
  // -3504 lays the template's fields in a row and hands the event to the header.
  ZafEventType Event(const ZafEventStruct& event) override;

  ZafTableRecord* Record() const { return record_; }
  // Adds a field to the record template as the last column, with an empty one-line title cell in
  // the header when there is one, fitted to the grid. A field that already has a parent is left
  // alone.
  void AddColumn(ZafWindowObject* field);
  // With the grid on, the grid lines separate the cells: a column's field, a button as well, draws
  // no border of its own. Without grid the field keeps its border.
  void FitToGrid(ZafWindowObject& field) const;
  // The first header inside the table, null when it has none.
  ZafTableHeader* Header() const;
  bool Grid() const { return grid_; }
  void SetGrid(bool grid) { grid_ = grid; }

  // Rows are numbered from 0; -1: no rows.
  int LastRecord() const { return lastRecord_; }
  void SetLastRecord(int last);
  int CurrentRecord() const { return currentRecord_; }
  // Another current row: the template's user function hears -3503 for the row left and -3502 for
  // the new one (the row in the event's value).
  void SetCurrentRecord(int row);
  int FirstShown() const { return firstShown_; }
  void SetFirstShown(int row);
  // Rows that fit the table's height (one line each, less the header's lines); at least 1.
  int VisibleRows() const;
  // Forgets the rows read: current and first shown row back to 0.
  void ResetRecords();
  // Fills every shown row again, first to last.
  void ReadRows();
  // Fills one row: by default calls the template's user function with -421 and the row in the
  // event's value; answers 0.
  virtual ZafEventType FillRow(int row);
  // The table stops being the current object (its editing ends).
  void GiveUpFocus() { focus_ = false; }
  bool Focus() const { return focus_; }
  void SetFocus(bool focus) { focus_ = focus; }
  // Rows filled since the table was made, for whoever watches the table.
  long RowsFilled() const { return rowsFilled_; }

 private:
  void TakeParts();

  ZafTableRecord* record_ = nullptr;
  bool grid_ = false;
  int lastRecord_ = -1;
  int currentRecord_ = 0;
  int firstShown_ = 0;
  bool focus_ = false;
  long rowsFilled_ = 0;
};

class ZafTreeItem;

// A list of tree items; emptying it destroys them. It keeps its current item and whether it draws
// the lines that join the items, in their colour.
class ZafTreeList : public ZafWindow {
 public:
  static constexpr ZafClassID classID = 45;
  static constexpr const char* className = "ZafTreeList";
  using ZafWindow::ZafWindow;
  static ZafWindowObject* Read(const ZafIChar* name, ZafObjectPersistence& persist);
  ZafClassID ClassID() const override { return classID; }
  const char* ClassName() const override { return className; }
  void Clear();

  // The selected item, null when none; making another current deselects the one before.
  ZafTreeItem* CurrentItem() const { return current_; }
  void SetCurrentItem(ZafTreeItem* item);
  bool ShowsLines() const { return showsLines_; }
  void SetShowsLines(bool shows) { showsLines_ = shows; }
  ZafLogicalColor LineColor() const { return lineColor_; }
  void SetLineColor(ZafLogicalColor color) { lineColor_ = color; }
  // The list forgets an item that leaves it.
  void ForgetItem(const ZafTreeItem* item);

 private:
  ZafTreeItem* current_ = nullptr;
  bool showsLines_ = true;
  ZafLogicalColor lineColor_ = 8;  // dark grey
};

// Pixels of one cell unit: the display's, 8 by 24 without display.
int ZafCellWidth();
int ZafCellHeight();
// The object's region in pixels.
ZafRegionStruct ZafPixelRegion(const ZafRegionStruct& region);

// Pointer shapes, sent to the pointer device (E_MOUSE) as the event's type.
constexpr ZafEventType ZAF_POINTER_NORMAL = -3200;
constexpr ZafEventType ZAF_POINTER_WAIT = -3201;
constexpr ZafEventType ZAF_POINTER_HORIZONTAL = -3205;
void ZafSetPointer(ZafEventType shape);
// The last shape set (normal at start).
ZafEventType ZafCurrentPointer();
