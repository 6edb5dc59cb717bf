// The status line of a window and the help texts shown in it.
#include "platform/toolkit/status_bar.h"

#include <cwchar>

#include "platform/toolkit/window.h"

ZafWindowObject* ZafStatusBar::Read(const ZafIChar* name, ZafObjectPersistence& persist) {
  return new ZafStatusBar(name, persist);
}

ZafStatusBar* ZafStatusBarOf(const ZafWindowObject& object) {
  const ZafWindow* window = object.RootWindow();
  // Only the support objects of the root window are searched, in order. The first status bar found
  // wins, and without a root window the answer is null.
  for (int i = 0; window && i < window->SupportCount(); ++i)
    if (auto* bar = dynamic_cast<ZafStatusBar*>(window->SupportGet(i))) return bar;
  return nullptr;
}

void ZafShowHelpObjectTip(const ZafWindowObject& object) {
  // The bar's text is replaced only when it differs from the object's help text, so a repeated
  // show sets nothing.
  if (ZafStatusBar* bar = ZafStatusBarOf(object);
      bar && std::wcscmp(bar->Text(), object.HelpObjectTip()) != 0)
    bar->SetText(object.HelpObjectTip());
}

void ZafHideHelpObjectTip(const ZafWindowObject& object) {
  ZafStatusBar* bar = ZafStatusBarOf(object);
  // An object with an empty help text never empties the bar. The bar is emptied only while it
  // shows exactly this object's text, so a text another object set since then stays.
  if (bar && *object.HelpObjectTip() && std::wcscmp(bar->Text(), object.HelpObjectTip()) == 0)
    bar->SetText(L"");
}
