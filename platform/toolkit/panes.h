// Windows that arrange other windows: the notebook (a page per tab) and the splitter (two panes
// with a movable divider).
#pragma once

#include "platform/toolkit/window.h"

// Pages (windows) with a tab each; a page's tab shows the page's text and hot key.
class ZafNotebook : public ZafWindow {
 public:
  static constexpr ZafClassID classID = 27;
  static constexpr const char* className = "ZafNotebook";
  using ZafWindow::ZafWindow;
  static ZafWindowObject* Read(const ZafIChar* name, ZafObjectPersistence& persist);
  ZafClassID ClassID() const override { return classID; }
  const char* ClassName() const override { return className; }
  // Out-of-range pages are ignored (empty text).
  void SetTabText(int page, const ZafIChar* text);
  const ZafIChar* TabText(int page) const;
  void SetTabHotKey(int page, ZafIChar character, int index);
};

// Two panes side by side (or one above the other) with a movable divider; the panes are the first
// two objects added, and the first pane takes a share of the width given in percent.
class ZafSplitter : public ZafWindow {
 public:
  static constexpr ZafClassID classID = 28;
  static constexpr const char* className = "ZafSplitter";
  ZafSplitter(int left, int top, int width, int height) : ZafWindow(left, top, width, height) {}
  ZafSplitter(const ZafIChar* name, ZafObjectPersistence& persist);
  static ZafWindowObject* Read(const ZafIChar* name, ZafObjectPersistence& persist);
  ZafClassID ClassID() const override { return classID; }
  const char* ClassName() const override { return className; }
  void Write(ZafAttributes& out) const override;

  // Makes the two objects the panes (taking them from wherever they are); either may be null.
  void SetPanes(ZafWindowObject* first, ZafWindowObject* second);
  ZafWindowObject* Pane(int index) const { return Get(index); }
  // The first pane's share, held to 0..100.
  void SetPosition(int percent);
  int Position() const { return position_; }
  bool Vertical() const { return vertical_; }

 private:
  int position_ = 50;
  bool vertical_ = false;
};
