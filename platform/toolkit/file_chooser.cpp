// File requests and the wait pointer, through the display or the test hook.
#include "platform/toolkit/file_chooser.h"

#include "platform/toolkit/display.h"
#include "platform/toolkit/window_manager.h"

ZafFileChooserHook zafFileChooserHook = nullptr;

namespace {

// The hook stands for the user: each accepted answer goes through the requester's check, as the
// display's chooser does before it closes.
ZafFileAnswer AskHook(const ZafFileRequest& request) {
  for (;;) {
    ZafFileAnswer answer = zafFileChooserHook(request);
    if (answer.answer != ZAF_DIALOG_OK || !request.callback) return answer;
    ZafFileNotice notice;
    notice.kind = ZafFileNoticeKind::Accept;
    notice.paths = answer.paths;
    notice.folder = request.folder;
    notice.filter = answer.filter;
    if (request.callback(notice)) return answer;
  }
}

}  // namespace

ZafFileAnswer ZafChooseFile(const ZafFileRequest& request, ZafWindow* owner) {
  ZafFileAnswer answer;
  if (zafFileChooserHook)
    answer = AskHook(request);
  else if (zafDisplay)
    answer = zafDisplay->ChooseFile(request, owner ? owner : zafWindowManager->First());
  else
    return answer;
  if (request.callback) {
    ZafFileNotice closed;
    closed.kind = ZafFileNoticeKind::Close;
    closed.paths = answer.paths;
    closed.filter = answer.filter;
    request.callback(closed);
  }
  return answer;
}

void ZafShowWaitPointer(bool wait) {
  if (zafDisplay) zafDisplay->WaitPointer(wait);
}
