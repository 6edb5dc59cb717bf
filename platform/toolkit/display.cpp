// The active display: none until a backend starts.
#include "platform/toolkit/display.h"

ZafDisplay* zafDisplay = nullptr;
