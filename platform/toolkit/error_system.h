// The replaceable error system: reports a message with a title over a window, as a message box.
#pragma once

#include "platform/toolkit/types.h"

class ZafWindowObject;

class ZafErrorSystem {
 public:
  virtual ~ZafErrorSystem() = default;
  // Shows the message (never a format) in a modal box titled with the title, owned by the window
  // of the object (the front window when null); answers the box's answer.
  virtual ZafEventType ReportError(ZafWindowObject* over, const ZafIChar* title, const ZafIChar* message);
};

// The error system in use; the program may replace it and put the previous one back. May be null
// (then nothing is reported).
extern ZafErrorSystem* zafErrorSystem;
