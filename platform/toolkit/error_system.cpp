// The toolkit's own error system.
#include "platform/toolkit/error_system.h"

#include "platform/toolkit/message_window.h"
#include "platform/toolkit/window_manager.h"

namespace {
ZafErrorSystem theErrorSystem;
}  // namespace

// The pointer starts at the static default above, so a program that saved it can put that system
// back.
ZafErrorSystem* zafErrorSystem = &theErrorSystem;

ZafEventType ZafErrorSystem::ReportError(ZafWindowObject* over, const ZafIChar* title,
                                         const ZafIChar* message) {
  // The box is owned by the root window of the object, or by the window manager's first window
  // when there is no object.
  ZafWindow* owner = over ? over->RootWindow() : zafWindowManager->First();
  ZafMessageWindow box(title, ZafIconKind::Error, ZAF_MSG_OK, ZAF_MSG_OK, message, owner);
  // Control runs the box modally, so the report blocks until the user answers; the local box is
  // destroyed once the answer is returned.
  return box.Control();
}
