// The date field: a text field holding a date, which a combo box or list may hold as one of its
// items and mark selected.
#pragma once

#include "platform/toolkit/controls.h"

class ZafDate : public ZafString {
 public:
  static constexpr ZafClassID classID = 47;
  static constexpr const char* className = "ZafDate";
  ZafDate(int left, int top, int width, const ZafIChar* text) : ZafString(left, top, width, text) {}
  // Reads `selected` (0).
  ZafDate(const ZafIChar* name, ZafObjectPersistence& persist);
  static ZafWindowObject* Read(const ZafIChar* name, ZafObjectPersistence& persist);
  ZafClassID ClassID() const override { return classID; }
  const char* ClassName() const override { return className; }
  void Write(ZafAttributes& out) const override;

  bool Selected() const { return selected_; }
  void SetSelected(bool selected);

 private:
  bool selected_ = false;
};
