// The combo box: a list of items (buttons) of which at most one is current, an edit field showing
// a text, and the hook through which a program decides the colours of the current text.
#pragma once

#include <string>

#include "platform/toolkit/window.h"

class ZafButton;

// Items are the combo's ordinary objects; a button item is current while it is selected. The edit
// field's text is the combo's text (`Text`/`SetText`); choosing an item sets it to the item's text.
class ZafComboBox : public ZafWindow {
 public:
  static constexpr ZafClassID classID = 46;
  static constexpr const char* className = "ZafComboBox";
  ZafComboBox(int left, int top, int width, int height);
  // Reads `value` (0: chooses send nothing) and `viewonly` (0); the items are the objects inside
  // it, and a selected one is current (the first, when several are).
  ZafComboBox(const ZafIChar* name, ZafObjectPersistence& persist);
  static ZafWindowObject* Read(const ZafIChar* name, ZafObjectPersistence& persist);
  ZafClassID ClassID() const override { return classID; }
  const char* ClassName() const override { return className; }
  void Write(ZafAttributes& out) const override;
  // S_NON_CURRENT (the edit field is left): the item whose text equals the edit field's becomes
  // current; a text of no item leaves the current item as it is. Answers S_UNKNOWN for the rest.
  ZafEventType Event(const ZafEventStruct& event) override;

  // The edit field, not a title.
  const ZafIChar* Text() const override { return ZafWindowObject::Text(); }
  void SetText(const ZafIChar* text) override { ZafWindowObject::SetText(text); }

  int ItemCount() const { return Count(); }
  ZafWindowObject* Item(int index) const { return Get(index); }
  // The current item: the first selected button item; null when none is.
  ZafButton* Current() const;
  int CurrentIndex() const;
  // Makes the item current (null: none), the other items unselected, and shows its text. An
  // object that is not one of the items changes nothing and answers false.
  bool SetCurrent(ZafWindowObject* item);
  // The item with that string identifier; null when none has it.
  ZafButton* ItemNamed(const ZafIChar* stringID) const;
  // The user chose an item: it becomes current and the combo's value, when it has one, is queued
  // as an event for the combo. Nothing happens when the combo is disabled or cannot become
  // current (it or an ancestor), or the item is not one of its items.
  void Choose(ZafWindowObject* item);
  ZafEventType Value() const { return value_; }
  void SetValue(ZafEventType value) { value_ = value; }
  // A view-only combo takes no typed text: only its items can be chosen.
  bool ViewOnly() const { return viewOnly_; }
  void SetViewOnly(bool viewOnly);

 private:
  ZafEventType value_ = 0;
  bool viewOnly_ = false;
};

// The colours the display draws the combo's current text with: its palette of kinds text and
// background for its state, then the program's hook, which may change either.
struct ZafComboTextColors {
  ZafLogicalColor text = ZAF_CLR_DEFAULT;
  ZafLogicalColor background = ZAF_CLR_DEFAULT;
};
using ZafComboTextHook = void (*)(const ZafComboBox& combo, ZafComboTextColors& colors);
extern ZafComboTextHook zafComboTextHook;
ZafComboTextColors ZafComboCurrentTextColors(ZafComboBox& combo);
