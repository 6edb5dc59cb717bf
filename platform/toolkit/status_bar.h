// The status line of a window and the help texts that objects show in it.
#pragma once

#include "platform/toolkit/object.h"

// A line at the foot of a window (a support object) whose text is the help of the object under
// the pointer or with the focus.
class ZafStatusBar : public ZafWindowObject {
 public:
  static constexpr ZafClassID classID = 51;
  static constexpr const char* className = "ZafStatusBar";
  ZafStatusBar() : ZafWindowObject(0, 0, 0, 1) {}
  ZafStatusBar(const ZafIChar* name, ZafObjectPersistence& persist) : ZafWindowObject(name, persist) {}
  static ZafWindowObject* Read(const ZafIChar* name, ZafObjectPersistence& persist);
  ZafClassID ClassID() const override { return classID; }
  const char* ClassName() const override { return className; }
  bool IsSupportObject() const override { return true; }
};

// The status line of the window at the top of the object's tree: its first status bar; null when
// it has none.
ZafStatusBar* ZafStatusBarOf(const ZafWindowObject& object);
// The pointer came over the object or the object took the focus: its window's status line shows
// the object's help text (and is emptied when the object has none). Nothing without status line.
void ZafShowHelpObjectTip(const ZafWindowObject& object);
// The pointer or the focus left the object: its window's status line is emptied when it shows
// that object's help.
void ZafHideHelpObjectTip(const ZafWindowObject& object);
