// The combo box and the colours of its current text.
#include "platform/toolkit/combo_box.h"

#include "platform/toolkit/attributes.h"
#include "platform/toolkit/controls.h"
#include "platform/toolkit/palette.h"
#include "platform/toolkit/persistence.h"
#include "platform/toolkit/wide_text.h"

// Null unless a program sets it; ZafComboCurrentTextColors then answers the palette colours
// unchanged.
ZafComboTextHook zafComboTextHook = nullptr;

ZafComboBox::ZafComboBox(int left, int top, int width, int height) : ZafWindow(left, top, width, height) {}

ZafComboBox::ZafComboBox(const ZafIChar* name, ZafObjectPersistence& persist) : ZafWindow(name, persist) {
  const ZafAttributes& a = persist.Attributes();
  // A value of 0 makes Choose queue no event.
  value_ = static_cast<ZafEventType>(a.Int(L"value", 0));
  viewOnly_ = a.Int(L"viewonly", 0) != 0;
  // Only one item stays selected; the combo then shows it unless the resource gave a text.
  if (ZafButton* current = Current()) {
    for (int i = 0; i < Count(); ++i)
      if (auto* button = dynamic_cast<ZafButton*>(Get(i))) button->SetSelected(button == current);
    if (!*ZafComboBox::Text()) ZafComboBox::SetText(current->Text());
  }
}

ZafWindowObject* ZafComboBox::Read(const ZafIChar* name, ZafObjectPersistence& persist) {
  return new ZafComboBox(name, persist);
}

void ZafComboBox::Write(ZafAttributes& out) const {
  ZafWindow::Write(out);
  // Only settings that differ from the defaults are written; reading them back with those defaults
  // gives the same combo.
  if (value_ != 0) out.SetInt(L"value", value_);
  if (viewOnly_) out.SetInt(L"viewonly", 1);
}

ZafEventType ZafComboBox::Event(const ZafEventStruct& event) {
  // Applies when aimed at this combo or at no object at all.
  if (event.type == S_NON_CURRENT && (event.windowObject == this || !event.windowObject)) {
    for (int i = 0; i < Count(); ++i)
      if (ZafStrcmp(Get(i)->Text(), Text()) == 0) {
        SetCurrent(Get(i));
        break;
      }
    return S_NON_CURRENT;
  }
  return S_UNKNOWN;
}

ZafButton* ZafComboBox::Current() const {
  for (int i = 0; i < Count(); ++i)
    if (auto* button = dynamic_cast<ZafButton*>(Get(i)); button && button->Selected()) return button;
  return nullptr;
}

int ZafComboBox::CurrentIndex() const {
  const ZafButton* current = Current();
  // With no current item the loop never runs and the answer is -1.
  for (int i = 0; current && i < Count(); ++i)
    if (Get(i) == current) return i;
  return -1;
}

bool ZafComboBox::SetCurrent(ZafWindowObject* item) {
  // A null item passes: every button is unselected, the text is kept, and the answer is true.
  if (item && item->Parent() != this) return false;
  for (int i = 0; i < Count(); ++i)
    if (auto* button = dynamic_cast<ZafButton*>(Get(i))) button->SetSelected(button == item);
  if (item) SetText(item->Text());
  Changed();
  return true;
}

ZafButton* ZafComboBox::ItemNamed(const ZafIChar* stringID) const {
  // A null identifier skips the search; the first match that is not a button answers null rather
  // than searching further.
  for (int i = 0; stringID && i < Count(); ++i)
    if (ZafStrcmp(Get(i)->StringID(), stringID) == 0) return dynamic_cast<ZafButton*>(Get(i));
  return nullptr;
}

void ZafComboBox::Choose(ZafWindowObject* item) {
  if (!item || !Usable() || ZafNoncurrentInTree(*this) || item->Parent() != this) return;
  SetCurrent(item);
  // Queued after the item became current, so the event's handler already sees the new current item
  // and text.
  if (value_ != 0) zafEventManager->Put(ZafEventStruct(value_, this));
}

void ZafComboBox::SetViewOnly(bool viewOnly) {
  viewOnly_ = viewOnly;
  Changed();
}

ZafComboTextColors ZafComboCurrentTextColors(ZafComboBox& combo) {
  // The state is taken once and used for both palette lookups.
  const int state = ZafPaletteState(combo);
  ZafComboTextColors colors;
  colors.text = ZafObjectPalette(combo, ZAF_PM_TEXT, state).colorForeground;
  colors.background = ZafObjectPalette(combo, ZAF_PM_BACKGROUND, state).colorBackground;
  // The hook runs last, so whatever it sets is what the display uses.
  if (zafComboTextHook) zafComboTextHook(combo, colors);
  return colors;
}
