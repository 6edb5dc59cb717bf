// The base window object.
#include "platform/toolkit/object.h"

#include <algorithm>
#include <cwctype>
#include <utility>

#include "platform/toolkit/display.h"
#include "platform/toolkit/palette.h"
#include "platform/toolkit/persistence.h"
#include "platform/toolkit/window.h"

ZafWindowObject::ZafWindowObject(int left, int top, int width, int height) {
  // Right and bottom are inclusive: left 2 and width 10 give right 11, and width 0 gives a right
  // one less than left.
  region_ = {left, top, left + width - 1, top + height - 1, ZafCoordinate::Cell};
}

ZafWindowObject::ZafWindowObject(const ZafIChar* name, ZafObjectPersistence& persist) {
  const ZafResourceRecord* record = persist.BeginObject(name);
  // Without a record every member keeps its default; the persistence holds the error.
  if (!record) return;
  const ZafAttributes& a = record->attributes;
  stringID_ = a.Text(L"id");
  numberID_ = static_cast<ZafNumberID>(a.Int(L"number", 0));
  // Positions and sizes from a file are held to a range no screen exceeds.
  const long left = std::clamp(a.Int(L"left", 0), -32768L, 32767L);
  const long top = std::clamp(a.Int(L"top", 0), -32768L, 32767L);
  // Width and height are held at 0 or more, so right and bottom never fall below left - 1 and top
  // - 1.
  const long width = std::clamp(a.Int(L"width", 0), 0L, 32767L);
  const long height = std::clamp(a.Int(L"height", 0), 0L, 32767L);
  region_ = {static_cast<int>(left), static_cast<int>(top), static_cast<int>(left + width - 1),
             static_cast<int>(top + height - 1),
             a.Int(L"pixels", 0) ? ZafCoordinate::Pixel : ZafCoordinate::Cell};
  text_ = a.Text(L"text");
  quickTip_ = a.Text(L"tip");
  helpObjectTip_ = a.Text(L"help");
  const std::wstring hot = a.Text(L"hotkey");
  // Only a one-character hot key is taken; without a stored index, the first text character
  // matching it, case aside, gives the index, and no match leaves -1 with the character still set.
  if (hot.size() == 1) {
    hotKeyChar_ = hot[0];
    hotKeyIndex_ = static_cast<int>(a.Int(L"hotkeyindex", -1));
    if (hotKeyIndex_ < 0)
      for (std::size_t i = 0; i < text_.size(); ++i)
        if (std::towlower(static_cast<wint_t>(text_[i])) == std::towlower(static_cast<wint_t>(hot[0]))) {
          hotKeyIndex_ = static_cast<int>(i);
          break;
        }
  }
  disabled_ = a.Int(L"disabled", 0) != 0;
  noncurrent_ = a.Int(L"noncurrent", 0) != 0;
  // The border defaults to on, matching the member's default and Write, which stores it only when
  // off.
  bordered_ = a.Int(L"border", 1) != 0;
  textColor_ = static_cast<ZafLogicalColor>(a.Int(L"textcolor", ZAF_CLR_DEFAULT));
  backgroundColor_ = static_cast<ZafLogicalColor>(a.Int(L"backcolor", ZAF_CLR_DEFAULT));
  // Children are read after this object's own attributes and are held until a window takes them
  // with TakeLoadedChildren.
  loadedChildren_ = persist.ReadChildren(*record);
}

ZafWindowObject::~ZafWindowObject() {
  // Only children never taken are deleted here; the object then leaves its parent window and the
  // event manager.
  for (ZafWindowObject* child : loadedChildren_) delete child;
  if (auto* window = dynamic_cast<ZafWindow*>(parent_)) window->Subtract(this);
  if (zafEventManager) zafEventManager->Forget(this);
}

ZafEventType ZafWindowObject::Event(const ZafEventStruct& /*event*/) { return S_UNKNOWN; }

void ZafWindowObject::Write(ZafAttributes& out) const {
  // Settings at their defaults are left out, and the reading constructor supplies those same
  // defaults.
  if (!stringID_.empty()) out.Set(L"id", stringID_);
  if (numberID_) out.SetInt(L"number", numberID_);
  out.SetInt(L"left", region_.left);
  out.SetInt(L"top", region_.top);
  out.SetInt(L"width", region_.Width());
  out.SetInt(L"height", region_.Height());
  if (region_.coordinateType == ZafCoordinate::Pixel) out.SetInt(L"pixels", 1);
  if (!text_.empty()) out.Set(L"text", text_);
  if (!quickTip_.empty()) out.Set(L"tip", quickTip_);
  if (!helpObjectTip_.empty()) out.Set(L"help", helpObjectTip_);
  if (hotKeyChar_) {
    out.Set(L"hotkey", std::wstring(1, hotKeyChar_));
    out.SetInt(L"hotkeyindex", hotKeyIndex_);
  }
  if (disabled_) out.SetInt(L"disabled", 1);
  if (noncurrent_) out.SetInt(L"noncurrent", 1);
  if (!bordered_) out.SetInt(L"border", 0);
  if (textColor_ != ZAF_CLR_DEFAULT) out.SetInt(L"textcolor", textColor_);
  if (backgroundColor_ != ZAF_CLR_DEFAULT) out.SetInt(L"backcolor", backgroundColor_);
}

void ZafWindowObject::SetText(const ZafIChar* text) {
  text_ = text ? text : L"";
  Changed();
}

void ZafWindowObject::SetQuickTip(const ZafIChar* tip) {
  quickTip_ = tip ? tip : L"";
  Changed();
}

void ZafWindowObject::SetHelpObjectTip(const ZafIChar* tip) {
  helpObjectTip_ = tip ? tip : L"";
  Changed();
}

void ZafWindowObject::SetBordered(bool bordered) {
  // An unchanged setting returns early, so no redisplay is asked for.
  if (bordered_ == bordered) return;
  bordered_ = bordered;
  Changed();
}

void ZafWindowObject::SetHotKey(ZafIChar character, int index) {
  hotKeyChar_ = character;
  // A character of 0 forces the index to -1, the pair that means no hot key.
  hotKeyIndex_ = character ? index : -1;
  Changed();
}

void ZafWindowObject::SetDisabled(bool disabled) {
  if (disabled_ == disabled) return;
  disabled_ = disabled;
  Changed();
}

bool ZafWindowObject::Usable() const {
  // Walks up the parent chain; one disabled ancestor makes the object unusable.
  for (const ZafWindowObject* o = this; o; o = o->parent_)
    if (o->disabled_) return false;
  return true;
}

ZafWindow* ZafWindowObject::RootWindow() const {
  const ZafWindowObject* o = this;
  while (o->parent_) o = o->parent_;
  // Null when the top of the chain is not a window.
  return dynamic_cast<ZafWindow*>(const_cast<ZafWindowObject*>(o));
}

void ZafWindowObject::SetRegion(const ZafRegionStruct& region) {
  region_ = region;
  // A region set directly ends following, so LayoutRegion answers this region again.
  followed_ = false;
  Changed();
}

void ZafWindowObject::SetFollowedRegion(const ZafRegionStruct& region) {
  // Only the first followed region saves the layout region; later ones keep it, so every size is
  // laid out from the same region.
  if (!followed_) layoutRegion_ = region_;
  followed_ = true;
  region_ = region;
  Changed();
}

void ZafWindowObject::SetTextColor(ZafLogicalColor color, ZafLogicalColor /*mono*/) {
  textColor_ = color;
  Changed();
}

void ZafWindowObject::SetBackgroundColor(ZafLogicalColor color, ZafLogicalColor /*mono*/) {
  backgroundColor_ = color;
  Changed();
}

bool ZafWindowObject::Shown() const {
  const ZafWindow* root = RootWindow();
  return root && root->InWindowManager();
}

void ZafWindowObject::Changed() {
  // Nothing is sent before a display exists or while the object's window is not in the window
  // manager.
  if (zafDisplay && Shown()) zafDisplay->ObjectChanged(this);
}

std::vector<ZafWindowObject*> ZafWindowObject::TakeLoadedChildren() {
  // The list is left empty, so the destructor does not delete children a window now holds.
  return std::exchange(loadedChildren_, {});
}

ZafFormatData& ZafWindowObject::MakeFormatData() {
  // Made on first use and owned by the object.
  if (!formatData_) formatData_ = std::make_unique<ZafFormatData>();
  return *formatData_;
}
