// Menu items and menus.
#include "platform/toolkit/menus.h"

#include "platform/toolkit/window_manager.h"

ZafMenuItem::ZafMenuItem(const ZafIChar* text, ZafEventType value) : ZafButton(0, 0, 0, 1, text, value) {}

ZafMenuItem::ZafMenuItem(const ZafIChar* name, ZafObjectPersistence& persist) : ZafButton(name, persist) {
  // Only the first loaded pop-up menu is offered to SetMenu; every other child is deleted, because
  // an item holds a single menu.
  for (ZafWindowObject* child : TakeLoadedChildren()) {
    auto* menu = dynamic_cast<ZafPopUpMenu*>(child);
    if (menu && !menu_)
      SetMenu(menu);
    else
      delete child;
  }
}

// The item owns its menu, so destroying the item destroys the menu.
ZafMenuItem::~ZafMenuItem() { delete menu_; }

// The menu, when there is one, is the only child, at index 0.
ZafWindowObject* ZafMenuItem::Child(int index) const { return index == 0 ? menu_ : nullptr; }

void ZafMenuItem::SetMenu(ZafPopUpMenu* menu) {
  // A menu that belongs to another item or window is refused: taking it would free it twice.
  if (menu == menu_ || (menu && menu->Parent())) return;
  // Passing the current menu returns early above, so the menu being kept is never deleted here.
  delete menu_;
  menu_ = menu;
  // Setting the parent makes any other item's SetMenu refuse this menu.
  if (menu_) menu_->parent_ = this;
}

void ZafMenuItem::SetMenuItemKind(int kind) {
  menuItemKind_ = kind;
  Changed();
}

void ZafMenuItem::Press() {
  if (!Usable()) return;
  // A check box turns over even when the item then sends nothing, such as when its value is 0.
  if (ButtonKind() == ZAF_CHECK_BOX) SetSelected(!Selected());
  if (!SendsValue() || Value() == 0) return;
  ZafWindow* target = RootWindow();
  // An item inside a pop-up menu that has an owner queues its value to that owner window rather
  // than to the menu.
  if (target && dynamic_cast<ZafPopUpMenu*>(target) && target->Owner()) target = target->Owner();
  zafEventManager->Put(ZafEventStruct(Value(), target));
}

ZafWindowObject* ZafPopUpItem::Read(const ZafIChar* name, ZafObjectPersistence& persist) {
  return new ZafPopUpItem(name, persist);
}

ZafWindowObject* ZafPullDownItem::Read(const ZafIChar* name, ZafObjectPersistence& persist) {
  return new ZafPullDownItem(name, persist);
}

ZafWindowObject* ZafPopUpMenu::Read(const ZafIChar* name, ZafObjectPersistence& persist) {
  return new ZafPopUpMenu(name, persist);
}

ZafEventType ZafPopUpMenu::Event(const ZafEventStruct& event) {
  // A shown pop-up menu closes when an item was chosen or on Escape.
  const ZafEventType logical = ZafLogicalEvent(event);
  // Any other event goes on to ZafWindow.
  if (logical == L_CANCEL) return S_CLOSE;
  return ZafWindow::Event(event);
}

ZafWindowObject* ZafPullDownMenu::Read(const ZafIChar* name, ZafObjectPersistence& persist) {
  return new ZafPullDownMenu(name, persist);
}
