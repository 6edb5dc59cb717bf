// The base of every window object: identity (string, number, class), texts, hot key, state,
// region in its parent, colours, user data, and the event operation that classes replace.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/toolkit/event.h"
#include "platform/toolkit/types.h"

class ZafWindow;
class ZafObjectPersistence;
class ZafAttributes;
class ZafDrawContext;
class ZafFormatData;

class ZafWindowObject;
// A user function of an object (a table record's row fill, for example): (object, event, code).
using ZafUserFunction = ZafEventType (*)(ZafWindowObject* object, ZafEventStruct& event, ZafEventType ccode);

class ZafWindowObject {
 public:
  static constexpr ZafClassID classID = 0;
  static constexpr const char* className = "ZafWindowObject";

  // An object at a position and size in cell units (column, line, width, height).
  ZafWindowObject(int left, int top, int width, int height);
  // An object read from the resource file: the window of that name when nothing is being read,
  // else the record its parent is reading. A missing or malformed record leaves an object without
  // string identifier (the persistence keeps the error).
  ZafWindowObject(const ZafIChar* name, ZafObjectPersistence& persist);
  ZafWindowObject(const ZafWindowObject&) = delete;
  ZafWindowObject& operator=(const ZafWindowObject&) = delete;
  virtual ~ZafWindowObject();

  virtual ZafClassID ClassID() const { return classID; }
  virtual const char* ClassName() const { return className; }
  // Handles an event and answers its code, or S_UNKNOWN when the object does not use it.
  virtual ZafEventType Event(const ZafEventStruct& event);
  // Writes the object's settings for the resource file; a class adds its own after its base's.
  virtual void Write(ZafAttributes& out) const;
  // Window objects held by this one (support objects first), for writing and walking.
  virtual int ChildCount() const { return 0; }
  virtual ZafWindowObject* Child(int /*index*/) const { return nullptr; }
  // A support object (title, menu bar) is kept apart from a window's ordinary objects.
  virtual bool IsSupportObject() const { return false; }
  // An object that draws itself: the display gives it an empty area and calls Draw whenever the
  // area must be painted.
  virtual bool OwnerDrawn() const { return false; }
  virtual void Draw(ZafDrawContext& /*context*/) {}
  // Asks the display to paint the object again (and to take its texts and state again).
  void Redisplay() { Changed(); }

  const ZafIChar* StringID() const { return stringID_.c_str(); }
  void SetStringID(const ZafIChar* id) { stringID_ = id ? id : L""; }
  ZafNumberID NumberID() const { return numberID_; }
  void SetNumberID(ZafNumberID id) { numberID_ = id; }

  virtual const ZafIChar* Text() const { return text_.c_str(); }
  // A null text is the empty text.
  virtual void SetText(const ZafIChar* text);
  const ZafIChar* QuickTip() const { return quickTip_.c_str(); }
  virtual void SetQuickTip(const ZafIChar* tip);
  // The help text that the window's status line shows while the pointer is over the object or
  // the object has the focus (status_bar.h); empty: none.
  const ZafIChar* HelpObjectTip() const { return helpObjectTip_.c_str(); }
  void SetHelpObjectTip(const ZafIChar* tip);
  ZafIChar HotKeyChar() const { return hotKeyChar_; }
  int HotKeyIndex() const { return hotKeyIndex_; }
  // Character 0 and index -1: no hot key.
  void SetHotKey(ZafIChar character, int index);

  bool Disabled() const { return disabled_; }
  virtual void SetDisabled(bool disabled);
  // Whether it or one of its parents is disabled.
  bool Usable() const;
  bool Noncurrent() const { return noncurrent_; }
  void SetNoncurrent(bool noncurrent) { noncurrent_ = noncurrent; }
  // Whether the object draws its own border (text fields and buttons do by default; a table's
  // cell without border shows its text alone).
  bool Bordered() const { return bordered_; }
  void SetBordered(bool bordered);

  ZafWindowObject* Parent() const { return parent_; }
  // The window at the top of the object's tree (itself for a window without parent).
  ZafWindow* RootWindow() const;
  const ZafRegionStruct& Region() const { return region_; }
  void SetRegion(const ZafRegionStruct& region);
  // A region given by following the parent's size (follow_size.h): the region set last by other
  // means stays the object's layout region, from which every later size is laid out again.
  void SetFollowedRegion(const ZafRegionStruct& region);
  const ZafRegionStruct& LayoutRegion() const { return followed_ ? layoutRegion_ : region_; }

  ZafLogicalColor TextColor() const { return textColor_; }
  ZafLogicalColor BackgroundColor() const { return backgroundColor_; }
  void SetTextColor(ZafLogicalColor color, ZafLogicalColor mono = ZAF_CLR_DEFAULT);
  void SetBackgroundColor(ZafLogicalColor color, ZafLogicalColor mono = ZAF_CLR_DEFAULT);

  void* UserObject() const { return userObject_; }
  void SetUserObject(void* object) { userObject_ = object; }
  ZafUserFunction UserFunction() const { return userFunction_; }
  void SetUserFunction(ZafUserFunction function) { userFunction_ = function; }

  // Whether the object belongs to a window that the window manager shows.
  bool Shown() const;

  // The object's own palettes and fonts (palette.h); null while it has none.
  ZafFormatData* FormatData() const { return formatData_.get(); }
  // The object's format data, made empty when it has none.
  ZafFormatData& MakeFormatData();

 protected:
  // Tells the display that something it shows changed.
  void Changed();
  // Children read with this object from the resource file, for a window to adopt.
  std::vector<ZafWindowObject*> TakeLoadedChildren();

 private:
  friend class ZafWindow;
  friend class ZafMenuItem;
  std::wstring stringID_;
  ZafNumberID numberID_ = 0;
  std::wstring text_;
  std::wstring quickTip_;
  std::wstring helpObjectTip_;
  ZafIChar hotKeyChar_ = 0;
  int hotKeyIndex_ = -1;
  bool disabled_ = false;
  bool noncurrent_ = false;
  bool bordered_ = true;
  ZafRegionStruct region_;
  ZafRegionStruct layoutRegion_;
  bool followed_ = false;
  ZafLogicalColor textColor_ = ZAF_CLR_DEFAULT;
  ZafLogicalColor backgroundColor_ = ZAF_CLR_DEFAULT;
  ZafWindowObject* parent_ = nullptr;
  void* userObject_ = nullptr;
  ZafUserFunction userFunction_ = nullptr;
  std::vector<ZafWindowObject*> loadedChildren_;
  std::unique_ptr<ZafFormatData> formatData_;
};
