// Dialog windows and their modal run.
#include "platform/toolkit/dialog.h"

#include "platform/toolkit/display.h"
#include "platform/toolkit/window_manager.h"

ZafModalHook zafModalHook = nullptr;

ZafDialogWindow::ZafDialogWindow(int left, int top, int width, int height)
    : ZafWindow(left, top, width, height) {
  SetDestroyable(false);
}

ZafDialogWindow::ZafDialogWindow(const ZafIChar* name, ZafObjectPersistence& persist)
    : ZafWindow(name, persist) {
  SetDestroyable(false);
}

ZafWindowObject* ZafDialogWindow::Read(const ZafIChar* name, ZafObjectPersistence& persist) {
  return new ZafDialogWindow(name, persist);
}

ZafEventType ZafDialogWindow::Event(const ZafEventStruct& event) {
  const ZafEventType answer = ZafWindow::Event(event);
  if (answer != S_UNKNOWN && answer != S_CLOSE) return answer;
  const ZafEventType logical = ZafLogicalEvent(event);
  if (logical == L_CANCEL || logical == S_CLOSE) return Modal() ? ZAF_DIALOG_CANCEL : answer;
  if (ZafIsDialogAnswer(logical)) return logical;
  return answer;
}

ZafEventType ZafDialogWindow::Control() {
  // A dialog runs modally once at a time: a nested run of the same dialog answers at once.
  if (Modal()) return ZAF_DIALOG_CANCEL;
  // The run ends the same way however it ends, also by an exception out of an event's handling:
  // no window is left blocked behind a dialog that no longer runs.
  struct Run {
    explicit Run(ZafDialogWindow& dialog) : dialog(dialog) {
      zafWindowManager->Add(&dialog);
      dialog.SetModal(true);
      if (zafDisplay) zafDisplay->ModalBegin(&dialog);
    }
    ~Run() {
      if (zafDisplay) zafDisplay->ModalEnd(&dialog);
      dialog.SetModal(false);
      zafWindowManager->Subtract(&dialog);
    }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;
    ZafDialogWindow& dialog;
  } run(*this);
  if (zafModalHook) zafModalHook(*this);
  ZafEventType answer = ZAF_DIALOG_CANCEL;
  for (;;) {
    ZafEventStruct event;
    if (zafEventManager->Get(event, Q_BLOCK) != 0) break;
    // Events of other windows go to them; only this dialog's own answer ends the run.
    const ZafWindow* target = event.windowObject ? event.windowObject->RootWindow() : this;
    const bool mine = !target || target == this;
    const ZafEventType code = mine ? Event(event) : zafWindowManager->Event(event);
    if (mine && ZafIsDialogAnswer(code)) {
      answer = code;
      break;
    }
  }
  return answer;
}
