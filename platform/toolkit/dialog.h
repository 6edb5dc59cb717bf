// Dialog windows: loaded by name from the resource file or built in code, and run modally until
// an answer (ZAF_DIALOG_OK, ZAF_DIALOG_CANCEL, ...) arrives as an event.
#pragma once

#include "platform/toolkit/window.h"

class ZafDialogWindow : public ZafWindow {
 public:
  static constexpr ZafClassID classID = 11;
  static constexpr const char* className = "ZafDialogWindow";

  // A dialog at a position and size in cell units.
  ZafDialogWindow(int left, int top, int width, int height);
  // The dialog of that name in the resource file; without one the dialog is empty and has no
  // string identifier.
  ZafDialogWindow(const ZafIChar* name, ZafObjectPersistence& persist);
  static ZafWindowObject* Read(const ZafIChar* name, ZafObjectPersistence& persist);
  ZafClassID ClassID() const override { return classID; }
  const char* ClassName() const override { return className; }
  // Escape and closing the window answer ZAF_DIALOG_CANCEL; an answer code answers itself.
  ZafEventType Event(const ZafEventStruct& event) override;

  // Shows the dialog (adding it to the window manager when needed), hands events out until the
  // dialog answers, then takes it out of the window manager and answers. With no event queued
  // and none that could come, the run answers ZAF_DIALOG_CANCEL; so does a call made while the
  // dialog is already running (the running one goes on).
  virtual ZafEventType Control();
};

// Called when a modal run starts, with the dialog already shown; it may queue events that answer
// the dialog. Tests use it to answer dialogs that the code under test runs. Null: none.
using ZafModalHook = void (*)(ZafDialogWindow& dialog);
extern ZafModalHook zafModalHook;
