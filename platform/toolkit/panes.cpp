// The notebook and the splitter.
#include "platform/toolkit/panes.h"

#include <algorithm>
#include <vector>

#include "platform/toolkit/attributes.h"
#include "platform/toolkit/persistence.h"

ZafWindowObject* ZafNotebook::Read(const ZafIChar* name, ZafObjectPersistence& persist) {
  return new ZafNotebook(name, persist);
}

void ZafNotebook::SetTabText(int page, const ZafIChar* text) {
  // A tab's text and hot key are the page window's own; a page that Get does not find is skipped.
  if (ZafWindowObject* p = Get(page)) p->SetText(text);
}

const ZafIChar* ZafNotebook::TabText(int page) const {
  ZafWindowObject* p = Get(page);
  return p ? p->Text() : L"";
}

void ZafNotebook::SetTabHotKey(int page, ZafIChar character, int index) {
  if (ZafWindowObject* p = Get(page)) p->SetHotKey(character, index);
}

ZafSplitter::ZafSplitter(const ZafIChar* name, ZafObjectPersistence& persist) : ZafWindow(name, persist) {
  const ZafAttributes& a = persist.Attributes();
  // Attributes answers the splitter's own record here, since ReadChildren restores it after the
  // base constructor reads the children; the position defaults to 50 and is held to 0..100.
  position_ = static_cast<int>(std::clamp(a.Int(L"position", 50), 0L, 100L));
  vertical_ = a.Int(L"vertical", 0) != 0;
}

ZafWindowObject* ZafSplitter::Read(const ZafIChar* name, ZafObjectPersistence& persist) {
  return new ZafSplitter(name, persist);
}

void ZafSplitter::Write(ZafAttributes& out) const {
  ZafWindow::Write(out);
  // The position is always written, even at 50, while vertical is written only when set.
  out.SetInt(L"position", position_);
  if (vertical_) out.SetInt(L"vertical", 1);
}

void ZafSplitter::SetPanes(ZafWindowObject* first, ZafWindowObject* second) {
  std::vector<ZafWindowObject*> others;
  while (Count() > 0) others.push_back(Subtract(Get(0)));
  for (ZafWindowObject* pane : {first, second})
    if (pane) Add(pane);
  for (ZafWindowObject* other : others)
    if (other != first && other != second) Add(other);
}

void ZafSplitter::SetPosition(int percent) {
  position_ = std::clamp(percent, 0, 100);
  Changed();
}
