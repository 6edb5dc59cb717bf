// The window manager and the program's event loop.
#include "platform/toolkit/window_manager.h"

#include <algorithm>

#include "platform/toolkit/display.h"
#include "platform/toolkit/window.h"

namespace {
ZafWindowManager theWindowManager;
// Counts up from 0 and is never reset, so the first window added gets 1 and a screen identifier is
// not reused.
long lastScreenID = 0;
}  // namespace

ZafWindowManager* zafWindowManager = &theWindowManager;

void ZafWindowManager::Add(ZafWindow* window) {
  // A window inside another is shown by its parent: it is refused.
  if (!window || window->inWindowManager_ || window->Parent()) return;
  windows_.push_back(window);
  window->inWindowManager_ = true;
  window->screenID_ = ++lastScreenID;
  // The window may build the last of its objects before it is shown.
  window->Event(ZafEventStruct(S_INITIALIZE, window));
  // The window's S_INITIALIZE handling may take it out of the manager again, so that is rechecked
  // before sizing and showing.
  if (window->inWindowManager_) window->Event(ZafEventStruct(S_SIZE, window));
  if (zafDisplay && window->inWindowManager_) zafDisplay->WindowAdded(window);
}

void ZafWindowManager::Subtract(ZafWindow* window) {
  auto it = std::find(windows_.begin(), windows_.end(), window);
  if (it == windows_.end()) return;
  if (zafDisplay) zafDisplay->WindowSubtracted(window);
  windows_.erase(it);
  window->inWindowManager_ = false;
  window->screenID_ = 0;
}

ZafWindow* ZafWindowManager::First() const { return windows_.empty() ? nullptr : windows_.back(); }

ZafWindow* ZafWindowManager::Get(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  // Index 0 is the front window, the vector's last entry: with 3 windows, Get(2) is windows_[0],
  // the one added earliest.
  return windows_[windows_.size() - 1 - static_cast<std::size_t>(index)];
}

ZafEventType ZafWindowManager::Event(const ZafEventStruct& event) {
  ZafWindow* window = event.windowObject ? event.windowObject->RootWindow() : First();
  if (!window) return S_UNKNOWN;
  const ZafEventType answer = window->Event(event);
  // A modal window's S_CLOSE is left to its modal run; answer is a copy, so it can still be
  // returned after the window is deleted.
  if (answer == S_CLOSE && !window->Modal() && window->inWindowManager_) {
    Subtract(window);
    if (window->Destroyable()) delete window;
  }
  return answer;
}

ZafEventType ZafWindowManager::Control() {
  while (!windows_.empty()) {
    ZafEventStruct event;
    // A nonzero status from the event manager ends the loop.
    if (zafEventManager->Get(event, Q_BLOCK) != 0) return S_UNKNOWN;
    if (event.type == L_EXIT) return L_EXIT;
    Event(event);
  }
  return S_UNKNOWN;
}

void ZafWindowManager::Forget(ZafWindow* window) {
  Subtract(window);
  // Owners are cleared only among windows still held here, after this one has left.
  for (ZafWindow* w : windows_)
    if (w->Owner() == window) w->SetOwner(nullptr);
}
