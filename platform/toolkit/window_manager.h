// The window manager: the windows that are shown, front first; it hands events to them.
#pragma once

#include <vector>

#include "platform/toolkit/event.h"

class ZafWindow;

class ZafWindowManager {
 public:
  // Puts the window in front, hands it S_INITIALIZE, then shows it; a window already here stays
  // where it is. Null and a window that has a parent are refused (nothing changes).
  void Add(ZafWindow* window);
  // Hides the window; the caller keeps it. Nothing happens when it is not here.
  void Subtract(ZafWindow* window);
  // The front window, null when none is shown.
  ZafWindow* First() const;
  int Count() const { return static_cast<int>(windows_.size()); }
  ZafWindow* Get(int index) const;
  // Hands one event to the window of its object (the front window when it names none) and
  // answers that window's code. A window that answers S_CLOSE outside a modal run is hidden and,
  // when destroyable, destroyed.
  ZafEventType Event(const ZafEventStruct& event);
  // Runs the program's event loop until L_EXIT arrives or no window is left.
  ZafEventType Control();

  void* UserObject() const { return userObject_; }
  void SetUserObject(void* object) { userObject_ = object; }
  long ScreenID() const { return screenID_; }
  void SetScreenID(long id) { screenID_ = id; }

  // A window being destroyed leaves the manager and stops being any window's owner.
  void Forget(ZafWindow* window);

 private:
  std::vector<ZafWindow*> windows_;  // front window last
  void* userObject_ = nullptr;
  long screenID_ = 0;
};

extern ZafWindowManager* zafWindowManager;
