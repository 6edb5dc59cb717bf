// The date field.
#include "platform/toolkit/date_field.h"

#include "platform/toolkit/attributes.h"
#include "platform/toolkit/persistence.h"

ZafDate::ZafDate(const ZafIChar* name, ZafObjectPersistence& persist) : ZafString(name, persist) {
  // The text field's settings are read by ZafString first; a missing attribute leaves the date
  // unselected.
  selected_ = persist.Attributes().Int(L"selected", 0) != 0;
}

ZafWindowObject* ZafDate::Read(const ZafIChar* name, ZafObjectPersistence& persist) {
  return new ZafDate(name, persist);
}

void ZafDate::Write(ZafAttributes& out) const {
  ZafString::Write(out);
  // Only a selected date writes the attribute, and reading it back gives the same state.
  if (selected_) out.SetInt(L"selected", 1);
}

void ZafDate::SetSelected(bool selected) {
  // An unchanged state does not call Changed.
  if (selected_ == selected) return;
  selected_ = selected;
  Changed();
}
