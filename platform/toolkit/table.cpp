// Tables, their header and record template, scroll bars, multi-line text fields, tree lists, cell
// sizes and pointer shapes.
#include "platform/toolkit/table.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/toolkit/attributes.h"
#include "platform/toolkit/display.h"
#include "platform/toolkit/persistence.h"
#include "platform/toolkit/tree_item.h"

namespace {
// Holds the shape last passed to ZafSetPointer, so ZafCurrentPointer answers even when no event
// manager exists to receive it.
ZafEventType currentPointer = ZAF_POINTER_NORMAL;
}  // namespace

ZafScrollBar::ZafScrollBar(const ZafIChar* name, ZafObjectPersistence& persist)
    : ZafWindowObject(name, persist) {
  // A missing attribute reads as 1, so the bar is vertical unless `vertical` was stored as 0; any
  // other number also means vertical.
  vertical_ = persist.Attributes().Int(L"vertical", 1) != 0;
}

ZafWindowObject* ZafScrollBar::Read(const ZafIChar* name, ZafObjectPersistence& persist) {
  return new ZafScrollBar(name, persist);
}

void ZafScrollBar::Write(ZafAttributes& out) const {
  ZafWindowObject::Write(out);
  // Always written, unlike `justify` and `grid`, which are written only when they differ from
  // their defaults.
  out.SetInt(L"vertical", vertical_ ? 1 : 0);
}

ZafText::ZafText(int left, int top, int width, int height, const ZafIChar* text)
    : ZafWindowObject(left, top, width, height) {
  ZafWindowObject::SetText(text);
}

ZafText::ZafText(const ZafIChar* name, ZafObjectPersistence& persist) : ZafWindowObject(name, persist) {
  // The stored number is clamped to the three justifications, so 7 reads as Right and -1 as Left.
  justify_ = static_cast<ZafJustify>(std::clamp(persist.Attributes().Int(L"justify", 0), 0L, 2L));
}

ZafWindowObject* ZafText::Read(const ZafIChar* name, ZafObjectPersistence& persist) {
  return new ZafText(name, persist);
}

void ZafText::Write(ZafAttributes& out) const {
  ZafWindowObject::Write(out);
  // Left is omitted because a missing `justify` reads back as 0, which is Left.
  if (justify_ != ZafJustify::Left) out.SetInt(L"justify", static_cast<int>(justify_));
}

void ZafText::SetJustify(ZafJustify justify) {
  justify_ = justify;
  Changed();
}

ZafWindowObject* ZafTableHeader::Read(const ZafIChar* name, ZafObjectPersistence& persist) {
  return new ZafTableHeader(name, persist);
}

ZafEventType ZafTableHeader::Event(const ZafEventStruct& event) {
  // Only a compute-size event with input type 0 is handled here; every other event goes to the
  // window's own handling.
  if (event.type != S_COMPUTE_SIZE || event.inputType != 0) return ZafWindow::Event(event);
  auto* table = dynamic_cast<ZafTable*>(Parent());
  // Outside a table there are no columns to follow, so the event is answered without moving any
  // cell.
  if (!table) return S_COMPUTE_SIZE;
  const ZafTableRecord* record = table->Record();
  for (int i = 0; i < Count(); ++i) {
    ZafWindowObject* cell = Get(i);
    // Cells and fields are paired by index. A cell with no field at its index (or with no record)
    // keeps its region.
    const ZafWindowObject* field = record ? record->Get(i) : nullptr;
    if (!field) continue;
    const ZafRegionStruct f = ZafPixelRegion(field->Region());
    const ZafRegionStruct c = ZafPixelRegion(cell->Region());
    // Takes the field's pixel left and right but keeps the cell's own top and bottom. A field at
    // 40..119 and a cell at 0..23 give a cell of 40,0 to 119,23.
    cell->SetRegion({f.left, c.top, f.right, c.bottom, ZafCoordinate::Pixel});
  }
  return S_COMPUTE_SIZE;
}

ZafWindowObject* ZafTableRecord::Read(const ZafIChar* name, ZafObjectPersistence& persist) {
  return new ZafTableRecord(name, persist);
}

ZafTable::ZafTable(int left, int top, int width, int height) : ZafWindow(left, top, width, height) {
  TakeParts();
}

ZafTable::ZafTable(const ZafIChar* name, ZafObjectPersistence& persist) : ZafWindow(name, persist) {
  grid_ = persist.Attributes().Int(L"grid", 0) != 0;
  TakeParts();
}

void ZafTable::TakeParts() {
  // Uses the first child that is a record template. The loop stops as soon as one is found.
  for (int i = 0; i < Count() && !record_; ++i) record_ = dynamic_cast<ZafTableRecord*>(Get(i));
  if (!record_) {
    // The rows start under the header.
    const ZafTableHeader* header = Header();
    // Without a header the template starts at the table's top. With one, it starts the unit after
    // the header's bottom. It spans the table's width.
    record_ = new ZafTableRecord(0, header ? header->Region().bottom + 1 : 0, Region().Width(), 1);
    Add(record_);
  }
}

ZafWindowObject* ZafTable::Read(const ZafIChar* name, ZafObjectPersistence& persist) {
  return new ZafTable(name, persist);
}

void ZafTable::Write(ZafAttributes& out) const {
  ZafWindow::Write(out);
  if (grid_) out.SetInt(L"grid", 1);
}

void ZafTable::AddColumn(ZafWindowObject* field) {
  // Rejecting the field before touching the header keeps title cells and template fields paired
  // one to one by index.
  if (!field || field->Parent()) return;
  if (ZafTableHeader* header = Header()) {
    auto* cell = new ZafText(0, 0, 1, 1, L"");
    // The cell starts over the whole header. The header's compute-size handling later narrows it
    // to its column's left and right.
    cell->SetRegion(header->Region());
    header->Add(cell);
  }
  FitToGrid(*field);
  record_->Add(field);
}

void ZafTable::FitToGrid(ZafWindowObject& field) const {
  // Only ever removes the border. With the grid off, the field's border is left as it already is.
  if (grid_) field.SetBordered(false);
}

ZafTableHeader* ZafTable::Header() const {
  for (int i = 0; i < Count(); ++i)
    if (auto* header = dynamic_cast<ZafTableHeader*>(Get(i))) return header;
  return nullptr;
}

ZafEventType ZafTable::Event(const ZafEventStruct& event) {
  // Handled here only when the compute-size event is addressed to this table or to no object.
  if (event.type != S_COMPUTE_SIZE || event.inputType != 0 ||
      (event.windowObject && event.windowObject != this))
    return ZafWindow::Event(event);
  // The header receives its own event, addressed to itself, so its handler lays out the title
  // cells.
  if (ZafTableHeader* header = Header()) header->Event(ZafEventStruct(S_COMPUTE_SIZE, header));
  Redisplay();
  return S_COMPUTE_SIZE;
}

void ZafTable::SetLastRecord(int last) {
  // Any number below -1 becomes -1, meaning no rows.
  lastRecord_ = std::max(-1, last);
  // Current and first shown rows are kept within 0..last, and both become 0 when there are no
  // rows. With last 4, a current row of 9 becomes 4. No current-row events are sent here.
  currentRecord_ = std::clamp(currentRecord_, 0, std::max(0, lastRecord_));
  firstShown_ = std::clamp(firstShown_, 0, std::max(0, lastRecord_));
  Changed();
}

void ZafTable::SetCurrentRecord(int row) {
  // The row is clamped first. A request that clamps to the row already current sends no events.
  const int current = std::clamp(row, 0, std::max(0, lastRecord_));
  if (current == currentRecord_) return;
  // Without a record template or its user function, the change still happens but nobody is told.
  const auto tell = [this](ZafEventType code, int value) {
    if (!record_ || !record_->UserFunction()) return;
    ZafEventStruct event(code, record_);
    event.value = value;
    record_->UserFunction()(record_, event, code);
  };
  // The old row is reported before the member changes, and the new row after, so each event
  // carries its own row.
  tell(S_NON_CURRENT, currentRecord_);
  currentRecord_ = current;
  tell(S_CURRENT, currentRecord_);
}

void ZafTable::SetFirstShown(int row) { firstShown_ = std::clamp(row, 0, std::max(0, lastRecord_)); }

int ZafTable::VisibleRows() const {
  const ZafRegionStruct r = ZafPixelRegion(Region());
  // For example, 240 pixels divided by 24-pixel lines gives 10. A 24-pixel header takes one line,
  // leaving 9. A header shorter than a line still costs one.
  int lines = r.Height() / ZafCellHeight();
  if (const ZafTableHeader* header = Header())
    lines -= std::max(1, ZafPixelRegion(header->Region()).Height() / ZafCellHeight());
  return std::max(1, lines);
}

void ZafTable::ResetRecords() {
  // The number of the last record is kept; only the position is reset.
  currentRecord_ = 0;
  firstShown_ = 0;
  Changed();
}

void ZafTable::ReadRows() {
  if (lastRecord_ < 0) return;
  // Stops at the last record or at the last row that fits, whichever is first. With first shown 5,
  // 9 visible and last 8, rows 5..8 are filled.
  const int last = std::min(lastRecord_, firstShown_ + VisibleRows() - 1);
  for (int row = firstShown_; row <= last; ++row) FillRow(row);
  Changed();
}

ZafEventType ZafTable::FillRow(int row) {
  // Counted even when no user function exists to fill the row.
  ++rowsFilled_;
  if (record_ && record_->UserFunction()) {
    ZafEventStruct event(S_ROW_FILL, record_);
    event.value = row;
    record_->UserFunction()(record_, event, S_ROW_FILL);
  }
  return 0;
}

ZafWindowObject* ZafTreeList::Read(const ZafIChar* name, ZafObjectPersistence& persist) {
  return new ZafTreeList(name, persist);
}

void ZafTreeList::Clear() {
  // Cleared before the items are deleted, so no pointer to a destroyed item remains.
  current_ = nullptr;
  while (Count() > 0) delete Subtract(Get(Count() - 1));
  Changed();
}

void ZafTreeList::SetCurrentItem(ZafTreeItem* item) {
  if (item == current_) return;
  // `current_` already holds the new item before either item is told. Their SetSelected calls back
  // SetCurrentItem, which then finds nothing to change and returns.
  ZafTreeItem* before = std::exchange(current_, item);
  if (before) before->SetSelected(false);
  if (item) item->SetSelected(true);
  Changed();
}

void ZafTreeList::ForgetItem(const ZafTreeItem* item) {
  // Only the current item is forgotten; leaving any other item changes nothing.
  if (current_ == item) current_ = nullptr;
}

int ZafCellWidth() { return zafDisplay ? zafDisplay->CellWidth() : 8; }
int ZafCellHeight() { return zafDisplay ? zafDisplay->CellHeight() : 24; }

ZafRegionStruct ZafPixelRegion(const ZafRegionStruct& region) {
  if (region.coordinateType == ZafCoordinate::Pixel) return region;
  const int w = ZafCellWidth();
  const int h = ZafCellHeight();
  // Right and bottom are inclusive, hence the +1 then -1. With 8×24 cells, a region of 1,2 to 3,2
  // becomes 8,48 to 31,71.
  return {region.left * w, region.top * h, (region.right + 1) * w - 1, (region.bottom + 1) * h - 1,
          ZafCoordinate::Pixel};
}

void ZafSetPointer(ZafEventType shape) {
  // Recorded before being sent, so the shape is known even without an event manager.
  currentPointer = shape;
  if (zafEventManager) zafEventManager->Event(ZafEventStruct(shape), E_MOUSE);
}

ZafEventType ZafCurrentPointer() { return currentPointer; }
