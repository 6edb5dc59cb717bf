// The display: what the object model tells a rendering backend, and what it asks of it. Without a
// backend (the headless model) there is no display and nothing is shown.
#pragma once

#include "platform/toolkit/system_colors.h"
#include "platform/toolkit/types.h"

class ZafWindow;
class ZafWindowObject;
struct ZafFileRequest;
struct ZafFileAnswer;

// A text's extent in pixels.
struct ZafTextSize {
  int width = 0;
  int height = 0;
};

class ZafDisplay {
 public:
  virtual ~ZafDisplay() = default;

  // A window joined the window manager (it is shown) or left it (it is hidden).
  virtual void WindowAdded(ZafWindow* window) = 0;
  virtual void WindowSubtracted(ZafWindow* window) = 0;
  // An object of a shown window was added, changed (text, value, state) or is being removed.
  virtual void ObjectAdded(ZafWindowObject* object) = 0;
  virtual void ObjectChanged(ZafWindowObject* object) = 0;
  virtual void ObjectRemoved(ZafWindowObject* object) = 0;
  // A modal run of the window starts or ends.
  virtual void ModalBegin(ZafWindow* window) = 0;
  virtual void ModalEnd(ZafWindow* window) = 0;
  // Delivers pending input as queued events; with wait, blocks until some input came or the event
  // manager's next repeated call is due.
  virtual void Pump(bool wait) = 0;
  // Whether waiting could ever bring input (some window is shown).
  virtual bool CanWait() const = 0;
  // The platform's file chooser over the owner window (may be null).
  virtual ZafFileAnswer ChooseFile(const ZafFileRequest& request, ZafWindow* owner) = 0;
  // Shows or takes back the wait pointer.
  virtual void WaitPointer(bool wait) = 0;

  // Measures for windows laid out in pixels: the character cell, the pixels a one-line object
  // keeps free below its text, and a text's extent in the display's font.
  virtual int CellWidth() const = 0;
  virtual int CellHeight() const = 0;
  virtual int LineMargin() const = 0;
  virtual ZafTextSize TextSize(const wchar_t* text) const = 0;
  // The platform's colour of a menu, window or button part.
  virtual ZafColorRef SystemColor(ZafSystemColor color) const { return ZafDefaultSysColor(color); }
  // The pixels of the screen's area for windows; 0 by 0 when the display does not know it.
  virtual ZafTextSize ScreenSize() const { return {}; }
  // Turns the position of a mouse event the display delivered to the object (pixels from the
  // object's corner for a table, from its window's client area for the rest) into a point of the
  // screen, where the object stands now; false when the display does not show the object.
  virtual bool ScreenPoint(const ZafWindowObject& /*object*/, ZafPositionStruct& /*position*/) const {
    return false;
  }
};

// The active display, null in the headless model.
extern ZafDisplay* zafDisplay;

// The screen point of a mouse event's position on the object, for a window opened there (a pop-up
// menu): the display's when it shows the object; else the regions of the object and of every
// window around it added up, as the model lays them out.
ZafPositionStruct ZafScreenPosition(const ZafWindowObject& object, ZafPositionStruct position);
