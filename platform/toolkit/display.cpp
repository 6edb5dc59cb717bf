// The active display: none until a backend starts.
#include "platform/toolkit/display.h"

#include "platform/toolkit/object.h"
#include "platform/toolkit/table.h"

ZafDisplay* zafDisplay = nullptr;

// Without a display that places the object, the regions of the object and of each parent are added
// up: position (5, 5) on an object at (10, 20) in a window at (100, 50) becomes (115, 75).
ZafPositionStruct ZafScreenPosition(const ZafWindowObject& object, ZafPositionStruct position) {
  if (zafDisplay && zafDisplay->ScreenPoint(object, position)) return position;
  for (const ZafWindowObject* o = &object; o; o = o->Parent()) {
    const ZafRegionStruct r = ZafPixelRegion(o->Region());
    position.column += r.left;
    position.line += r.top;
  }
  return position;
}
