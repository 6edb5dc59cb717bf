// Asking the user for files: the display's file chooser, or a hook in tests.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/toolkit/types.h"

class ZafWindow;

struct ZafFileRequest {
  std::wstring title;
  std::wstring folder;                                         // where the chooser opens
  std::wstring name;                                           // the name proposed
  std::vector<std::pair<std::wstring, std::wstring>> filters;  // display text, patterns "*.bc3"
  int filter = 0;                                              // the filter chosen at first
  bool mustExist = true;                                       // false: a name to create or save
  bool multiple = false;
};

struct ZafFileAnswer {
  ZafEventType answer = ZAF_DIALOG_CANCEL;  // ZAF_DIALOG_OK when files were chosen
  std::vector<std::wstring> paths;
  int filter = 0;  // the filter in use when the user accepted
};

// Shows the chooser over the owner (the front window when null) and answers what the user chose.
// Without a display and without a hook: cancelled.
ZafFileAnswer ZafChooseFile(const ZafFileRequest& request, ZafWindow* owner = nullptr);

// Answers file requests in place of the display (tests). Null: none.
using ZafFileChooserHook = ZafFileAnswer (*)(const ZafFileRequest& request);
extern ZafFileChooserHook zafFileChooserHook;

// Shows the wait pointer while long operations walk data (nested calls count).
void ZafShowWaitPointer(bool wait);
