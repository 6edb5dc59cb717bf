// File requests and the wait pointer, through the display.
#include "platform/toolkit/file_chooser.h"

#include "platform/toolkit/display.h"
#include "platform/toolkit/window_manager.h"

ZafFileChooserHook zafFileChooserHook = nullptr;

ZafFileAnswer ZafChooseFile(const ZafFileRequest& request, ZafWindow* owner) {
  if (zafFileChooserHook) return zafFileChooserHook(request);
  if (!zafDisplay) return {};
  return zafDisplay->ChooseFile(request, owner ? owner : zafWindowManager->First());
}

void ZafShowWaitPointer(bool wait) {
  if (zafDisplay) zafDisplay->WaitPointer(wait);
}
