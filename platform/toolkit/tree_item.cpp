// Tree items: states, place in the tree, the select action and the left press, and the marks.
#include "platform/toolkit/tree_item.h"

#include <algorithm>
#include <array>

#include "platform/toolkit/draw.h"
#include "platform/toolkit/table.h"

ZafTreeItem::ZafTreeItem(const ZafIChar* text, std::uint32_t identifier)
    : ZafWindow(0, 0, 0, 1), identifier_(identifier) {
  ZafWindow::SetText(text);
}

ZafTreeItem::~ZafTreeItem() {
  // Only works while the item still has a list above it. An item already removed from its parent
  // finds no list.
  if (ZafTreeList* list = List()) list->ForgetItem(this);
}

ZafEventType ZafTreeItem::Event(const ZafEventStruct& event) {
  const ZafEventType logical = ZafLogicalEvent(event);
  // A begin-select only selects. A full select also selects, then toggles expansion when the item
  // has child items, whatever `expandable_` says.
  if (logical == L_BEGIN_SELECT) {
    SetSelected(true);
    return logical;
  }
  if (logical == L_SELECT) {
    SetSelected(true);
    if (ItemCount() > 0) SetExpanded(!expanded_);
    return logical;
  }
  return ZafWindow::Event(event);
}

bool ZafTreeItem::SetExpandable(bool expandable) {
  if (expandable != expandable_) {
    expandable_ = expandable;
    Changed();
  }
  // Answers the state after the call, whether or not it changed.
  return expandable_;
}

void ZafTreeItem::SetExpanded(bool expanded) {
  if (expanded == expanded_) return;
  expanded_ = expanded;
  Changed();
}

bool ZafTreeItem::SetSelected(bool selected) {
  // This early return ends the exchange with the list. When SetCurrentItem calls back with the
  // state already set, nothing more happens.
  if (selected == selected_) return selected_;
  selected_ = selected;
  if (ZafTreeList* list = List()) {
    // Selecting makes this the list's current item, which deselects the previous one. Deselecting
    // clears the list's current item only if it is this item.
    if (selected)
      list->SetCurrentItem(this);
    else if (list->CurrentItem() == this)
      list->SetCurrentItem(nullptr);
  }
  Changed();
  return selected_;
}

bool ZafTreeItem::Focus() const {
  const ZafTreeList* list = List();
  // Focus means being the list's current item, not this item's own selected flag.
  return list && list->CurrentItem() == this;
}

int ZafTreeItem::Depth() const {
  int depth = 0;
  // Counts only tree-item ancestors. An item placed directly in a list has depth 0, and its child
  // has depth 1.
  for (const ZafTreeItem* p = ParentItem(); p; p = p->ParentItem()) ++depth;
  return depth;
}

ZafTreeItem* ZafTreeItem::ParentItem() const { return dynamic_cast<ZafTreeItem*>(Parent()); }

ZafTreeItem* ZafTreeItem::NextSibling() const {
  auto* parent = dynamic_cast<ZafWindow*>(Parent());
  if (!parent) return nullptr;
  // Stopping one short of the count makes the last child answer null. A next child that is not a
  // tree item also gives null.
  for (int i = 0; i + 1 < parent->Count(); ++i)
    if (parent->Get(i) == this) return dynamic_cast<ZafTreeItem*>(parent->Get(i + 1));
  return nullptr;
}

ZafTreeItem* ZafTreeItem::Item(int index) const { return dynamic_cast<ZafTreeItem*>(Get(index)); }

ZafTreeList* ZafTreeItem::List() const {
  // Walks up through parent items to the nearest tree list, at any depth.
  for (ZafWindowObject* o = Parent(); o; o = o->Parent())
    if (auto* list = dynamic_cast<ZafTreeList*>(o)) return list;
  return nullptr;
}

// The expander area is the indentation plus 22 pixels, with y ignored. At depth 2, x from 0 to 57
// hits it.
bool ZafTreeItem::ExpanderAt(int x, int /*y*/) const { return x >= 0 && x < 18 * Depth() + 22; }

void ZafTreeItem::Draw(ZafDrawContext& context) {
  // The text begins exactly where the expander area ends.
  const int x = 18 * Depth() + 22;
  // Centred vertically in the context, in the highlight-text colour while selected.
  context.TextAt(x, (context.Height() - context.TextHeight(Text())) / 2, Text(),
                 context.SystemColor(selected_ ? ZafSystemColor::HighlightText : ZafSystemColor::MenuText),
                 ZafTextAlign::Left);
}

void ZafDrawTreeMark(ZafDrawContext& context, int left, int top, int right, int bottom, bool expanded) {
  // The mark is a square whose side is the smaller of the box's width and height. Below 4, nothing
  // is drawn.
  const int size = std::min(right - left, bottom - top);
  if (size < 4) return;
  // Centres the square in the box. A box of 0,0 to 20,10 gives a side of 10 at x 5, y 0.
  const int x = left + (right - left - size) / 2;
  const int y = top + (bottom - top - size) / 2;
  context.FillRectangle(x, y, x + size, y + size, 15);
  // The four edges of the square, top, right, bottom and left, are drawn over the fill.
  for (const auto& [x1, y1, x2, y2] :
       {std::array{x, y, x + size, y}, std::array{x + size, y, x + size, y + size},
        std::array{x, y + size, x + size, y + size}, std::array{x, y, x, y + size}})
    context.Line(x1, y1, x2, y2, 8);
  const int cx = x + size / 2, cy = y + size / 2;
  // The horizontal bar is always drawn, and the vertical one only when collapsed. A collapsed item
  // therefore shows a cross and an expanded one a single bar.
  context.Line(x + 2, cy, x + size - 2, cy, ZAF_CLR_BLACK);
  if (!expanded) context.Line(cx, y + 2, cx, y + size - 2, ZAF_CLR_BLACK);
}
