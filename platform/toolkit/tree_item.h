// The items of a tree list: a text, a 32-bit identifier, the expandable, expanded and selected
// states, and child items held as the item's objects. An item answers its depth, parent item, next
// sibling and list; the select action and a left press make it the list's current item, and the
// select action opens or closes an item that has children.
#pragma once

#include <cstdint>

#include "platform/toolkit/window.h"

class ZafDrawContext;
class ZafTreeList;

class ZafTreeItem : public ZafWindow {
 public:
  static constexpr ZafClassID classID = 50;
  static constexpr const char* className = "ZafTreeItem";

  explicit ZafTreeItem(const ZafIChar* text, std::uint32_t identifier = 0);
  // The list forgets the item when it was its current one.
  ~ZafTreeItem() override;
  ZafClassID ClassID() const override { return classID; }
  const char* ClassName() const override { return className; }
  // 1002 (select) and 1003 (left press) make the item current; 1002 also opens or closes an item
  // that has children. Everything else goes to the window.
  ZafEventType Event(const ZafEventStruct& event) override;

  // The identifier: 32 bits, so that a tree of more than 65 535 items numbers each of them.
  std::uint32_t Identifier() const { return identifier_; }
  void SetIdentifier(std::uint32_t identifier) { identifier_ = identifier; }

  bool Expandable() const { return expandable_; }
  // Answers the flag.
  virtual bool SetExpandable(bool expandable);
  bool Expanded() const { return expanded_; }
  void SetExpanded(bool expanded);
  bool Selected() const { return selected_; }
  // Selecting makes the item its list's current item (the previous one is deselected); answers
  // the flag.
  virtual bool SetSelected(bool selected);
  // The pixels its row needs to show everything it draws (0: the list's width is enough); a list
  // narrower than its widest row scrolls sideways.
  virtual int RowWidth() const { return 0; }
  // Whether the item is its list's current item.
  bool Focus() const;

  // Tree items above this one (0 for an item that hangs from the list itself).
  int Depth() const;
  ZafTreeItem* ParentItem() const;
  ZafTreeItem* NextSibling() const;
  // The child items, in order.
  int ItemCount() const { return Count(); }
  ZafTreeItem* Item(int index) const;
  ZafTreeList* List() const;

  // Whether a point of the item's row (pixels from its top-left corner) opens and closes the item:
  // by default the room left of its text, where the marks stand.
  virtual bool ExpanderAt(int x, int y) const;
  // Draws the item in its row (the context's area is the row). The item itself draws its text.
  void Draw(ZafDrawContext& context) override;

 private:
  std::uint32_t identifier_ = 0;
  bool expandable_ = false;
  bool expanded_ = false;
  bool selected_ = false;
};

// The expanded (a minus) or collapsed (a plus) mark of a tree item, centred in the rectangle.
void ZafDrawTreeMark(ZafDrawContext& context, int left, int top, int right, int bottom, bool expanded);
