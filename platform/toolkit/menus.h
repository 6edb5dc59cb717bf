// Menus as data: a pull-down menu (the menu bar, a support object) of pull-down items, each with a
// pop-up menu of pop-up items, which may hold further pop-up menus. Choosing an item presses it
// (it queues its value).
#pragma once

#include "platform/toolkit/controls.h"
#include "platform/toolkit/window.h"

class ZafPopUpMenu;

// Where and in what state an owner-drawn menu item is drawn: its rectangle in the context, as the
// platform gives it (right and bottom one past the last pixel), and whether it is selected (under
// the pointer) or greyed (disabled).
struct ZafMenuItemDrawStruct {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool selected = false;
  bool grayed = false;
};

// Menu-item kinds: an ordinary item, and the check item that turns its checked state over.
constexpr int ZAF_ITEM_NORMAL = 0;
constexpr int ZAF_ITEM_CHECK = 9;

// A button that may open a menu (owned by the item).
class ZafMenuItem : public ZafButton {
 public:
  ZafMenuItem(const ZafIChar* text, ZafEventType value);
  ZafMenuItem(const ZafIChar* name, ZafObjectPersistence& persist);
  ~ZafMenuItem() override;
  int ChildCount() const override { return menu_ ? 1 : 0; }
  ZafWindowObject* Child(int index) const override;
  ZafPopUpMenu* Menu() const { return menu_; }
  // Queues the item's value for the window that holds the menu (a pop-up menu's owner).
  void Press() override;
  // Takes the menu (null removes and destroys the previous one). A menu that already has a parent
  // is refused and the item keeps its own.
  void SetMenu(ZafPopUpMenu* menu);

  // The menu-item kind (ZAF_ITEM_...).
  int MenuItemKind() const { return menuItemKind_; }
  virtual void SetMenuItemKind(int kind);
  // An owner-drawn item (OwnerDrawn) is measured and drawn by the program: the display asks
  // for its width and height, then draws it into its rectangle.
  virtual void MeasureItem(ZafDrawContext& /*context*/, int& /*width*/, int& /*height*/) {}
  virtual void DrawItem(ZafDrawContext& /*context*/, const ZafMenuItemDrawStruct& /*item*/) {}

 private:
  ZafPopUpMenu* menu_ = nullptr;
  int menuItemKind_ = ZAF_ITEM_NORMAL;
};

class ZafPopUpItem : public ZafMenuItem {
 public:
  static constexpr ZafClassID classID = 33;
  static constexpr const char* className = "ZafPopUpItem";
  // An item without text is a separator.
  explicit ZafPopUpItem(const ZafIChar* text, ZafEventType value = 0) : ZafMenuItem(text, value) {}
  ZafPopUpItem(const ZafIChar* name, ZafObjectPersistence& persist) : ZafMenuItem(name, persist) {}
  static ZafWindowObject* Read(const ZafIChar* name, ZafObjectPersistence& persist);
  ZafClassID ClassID() const override { return classID; }
  const char* ClassName() const override { return className; }
};

class ZafPullDownItem : public ZafMenuItem {
 public:
  static constexpr ZafClassID classID = 31;
  static constexpr const char* className = "ZafPullDownItem";
  explicit ZafPullDownItem(const ZafIChar* text, ZafEventType value = 0) : ZafMenuItem(text, value) {}
  ZafPullDownItem(const ZafIChar* name, ZafObjectPersistence& persist) : ZafMenuItem(name, persist) {}
  static ZafWindowObject* Read(const ZafIChar* name, ZafObjectPersistence& persist);
  ZafClassID ClassID() const override { return classID; }
  const char* ClassName() const override { return className; }
};

// A menu of pop-up items; shown at its position when the window manager holds it.
class ZafPopUpMenu : public ZafWindow {
 public:
  static constexpr ZafClassID classID = 32;
  static constexpr const char* className = "ZafPopUpMenu";
  ZafPopUpMenu(int left, int top) : ZafWindow(left, top, 0, 0) {}
  ZafPopUpMenu(const ZafIChar* name, ZafObjectPersistence& persist) : ZafWindow(name, persist) {}
  static ZafWindowObject* Read(const ZafIChar* name, ZafObjectPersistence& persist);
  ZafClassID ClassID() const override { return classID; }
  const char* ClassName() const override { return className; }
  ZafEventType Event(const ZafEventStruct& event) override;
};

class ZafPullDownMenu : public ZafWindow {
 public:
  static constexpr ZafClassID classID = 30;
  static constexpr const char* className = "ZafPullDownMenu";
  ZafPullDownMenu() : ZafWindow(0, 0, 0, 1) {}
  ZafPullDownMenu(const ZafIChar* name, ZafObjectPersistence& persist) : ZafWindow(name, persist) {}
  static ZafWindowObject* Read(const ZafIChar* name, ZafObjectPersistence& persist);
  ZafClassID ClassID() const override { return classID; }
  const char* ClassName() const override { return className; }
  bool IsSupportObject() const override { return true; }
};
