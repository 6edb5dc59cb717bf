// Windows and groups.
#include "platform/toolkit/window.h"

#include <algorithm>
#include <cwchar>
#include <utility>

#include "platform/toolkit/controls.h"
#include "platform/toolkit/display.h"
#include "platform/toolkit/persistence.h"
#include "platform/toolkit/window_manager.h"

ZafWindow::ZafWindow(int left, int top, int width, int height) : ZafWindowObject(left, top, width, height) {}

ZafWindow::ZafWindow(const ZafIChar* name, ZafObjectPersistence& persist) : ZafWindowObject(name, persist) {
  // Both flags default to 0 when the attributes lack them; only a nonzero value sets them.
  const ZafAttributes& a = persist.Attributes();
  centered_ = a.Int(L"centered", 0) != 0;
  maximized_ = a.Int(L"maximized", 0) != 0;
  // Every object from TakeLoadedChildren passes through Add, which files it among the support or
  // the ordinary objects by IsSupportObject.
  for (ZafWindowObject* child : TakeLoadedChildren()) Add(child);
}

ZafWindow::~ZafWindow() {
  if (zafWindowManager) zafWindowManager->Forget(this);
  // Leave the parent while the objects are still here, so the display forgets them all.
  if (auto* window = dynamic_cast<ZafWindow*>(Parent())) window->Subtract(this);
  // Each list is emptied and each object's parent cleared before the delete, so a child window's
  // destructor finds no parent to leave and never touches the vectors being walked.
  for (auto* list : {&objects_, &support_}) {
    std::vector<ZafWindowObject*> held = std::exchange(*list, {});
    for (ZafWindowObject* object : held) {
      object->parent_ = nullptr;
      delete object;
    }
  }
}

ZafWindowObject* ZafWindow::Read(const ZafIChar* name, ZafObjectPersistence& persist) {
  return new ZafWindow(name, persist);
}

ZafWindowObject* ZafGroup::Read(const ZafIChar* name, ZafObjectPersistence& persist) {
  return new ZafGroup(name, persist);
}

ZafEventType ZafWindow::Event(const ZafEventStruct& event) {
  ZafWindowObject* target = event.windowObject;
  if (target && target != this) {
    bool inside = false;
    // The search starts at the target's parent, so only objects strictly below this window count;
    // an event for any other object goes straight to the window's own handling.
    for (const ZafWindowObject* o = target->Parent(); o && !inside; o = o->Parent()) inside = o == this;
    if (inside) {
      const ZafEventType answer = target->Event(event);
      // S_UNKNOWN means the object did not take the event, so the window then handles it itself.
      if (answer != S_UNKNOWN) return answer;
    }
  }
  switch (ZafLogicalEvent(event)) {
    case S_CLOSE:
      // S_CLOSE is answered unchanged so that the window manager, reading this answer, can hide
      // and destroy the window.
      return S_CLOSE;
    default:
      return ZafWindowObject::Event(event);
  }
}

void ZafWindow::Write(ZafAttributes& out) const {
  ZafWindowObject::Write(out);
  if (centered_) out.SetInt(L"centered", 1);
  if (maximized_) out.SetInt(L"maximized", 1);
}

int ZafWindow::ChildCount() const { return static_cast<int>(support_.size() + objects_.size()); }

ZafWindowObject* ZafWindow::Child(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  const auto s = static_cast<std::size_t>(index);
  // Support objects come first: with 2 support and 3 ordinary objects, index 3 gives objects_[1].
  return s < support_.size() ? support_[s] : objects_[s - support_.size()];
}

ZafWindowObject* ZafWindow::Add(ZafWindowObject* object, const ZafWindowObject* after) {
  if (!object || object->parent_ == this) return object;
  // Walks from this window up to the root; meeting the object on the way means adding it would
  // make it its own ancestor.
  for (const ZafWindowObject* o = this; o; o = o->parent_) {
    if (o == object) return nullptr;  // the window itself or one holding it: a cycle
  }
  // An object still held by another window leaves that window first, so it never has two holders.
  if (auto* previous = dynamic_cast<ZafWindow*>(object->parent_)) previous->Subtract(object);
  object->parent_ = this;
  // A null after, or one not among the ordinary objects, leaves place at the end and the object
  // goes last; support objects ignore after.
  auto place = std::find(objects_.begin(), objects_.end(), after);
  if (object->IsSupportObject())
    support_.push_back(object);
  else if (after && place != objects_.end())
    objects_.insert(place + 1, object);
  else
    objects_.push_back(object);
  if (zafDisplay && Shown()) zafDisplay->ObjectAdded(object);
  return object;
}

ZafWindowObject* ZafWindow::Subtract(ZafWindowObject* object) {
  for (auto* list : {&objects_, &support_}) {
    auto it = std::find(list->begin(), list->end(), object);
    if (it == list->end()) continue;
    // The display is told while the object is still listed and still has this parent.
    if (zafDisplay && Shown()) zafDisplay->ObjectRemoved(object);
    list->erase(it);
    object->parent_ = nullptr;
    return object;
  }
  return nullptr;
}

ZafWindowObject* ZafWindow::Get(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return objects_[static_cast<std::size_t>(index)];
}

ZafWindowObject* ZafWindow::SupportGet(int index) const {
  if (index < 0 || index >= SupportCount()) return nullptr;
  return support_[static_cast<std::size_t>(index)];
}

namespace {
template <typename Match>
ZafWindowObject* Find(const ZafWindowObject& from, const Match& match, int depth) {
  // Beyond 256 levels a branch is abandoned; children are visited depth-first in Child order,
  // support objects first, and the first match in that order wins.
  if (depth > 256) return nullptr;
  for (int i = 0; i < from.ChildCount(); ++i) {
    ZafWindowObject* child = from.Child(i);
    if (match(*child)) return child;
    if (ZafWindowObject* found = Find(*child, match, depth + 1)) return found;
  }
  return nullptr;
}
}  // namespace

ZafWindowObject* ZafWindow::GetObject(const ZafIChar* stringID) const {
  if (!stringID || !*stringID) return nullptr;
  return Find(
      *this, [stringID](const ZafWindowObject& o) { return std::wcscmp(o.StringID(), stringID) == 0; }, 0);
}

ZafWindowObject* ZafWindow::GetObject(ZafNumberID numberID) const {
  return Find(
      *this, [numberID](const ZafWindowObject& o) { return o.NumberID() == numberID; }, 0);
}

ZafWindowObject* ZafWindow::FindTitle() const {
  // Only support objects are searched, and the first ZafTitle among them is used.
  for (ZafWindowObject* o : support_)
    if (dynamic_cast<ZafTitle*>(o)) return o;
  return nullptr;
}

const ZafIChar* ZafWindow::Text() const {
  if (ZafWindowObject* title = FindTitle()) return title->Text();
  // Without a title object, the text held by the window object itself is used.
  return ZafWindowObject::Text();
}

void ZafWindow::SetText(const ZafIChar* text) {
  if (ZafWindowObject* title = FindTitle())
    title->SetText(text);
  else
    ZafWindowObject::SetText(text);
}
