// Asking the user for files: the display's file chooser, or a hook in tests.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/toolkit/types.h"

class ZafWindow;

// What the chooser tells its requester while it is open.
enum class ZafFileNoticeKind {
  Accept,           // the user accepts the paths: the requester may refuse them
  FolderChange,     // the chooser shows another folder
  TypeChange,       // another filter was chosen
  SelectionChange,  // the selection changed
  Close,            // the chooser is gone (sent once, whatever the answer)
};

struct ZafFileNotice {
  ZafFileNoticeKind kind = ZafFileNoticeKind::Close;
  std::vector<std::wstring> paths;  // Accept: the chosen paths; SelectionChange: the selection
  std::wstring folder;              // the folder shown
  int filter = 0;                   // the filter in use
};

// The texts of the chooser's labels and buttons; an empty text keeps the chooser's own.
struct ZafFileLabels {
  std::wstring fileName;  // before the name box
  std::wstring lookIn;    // before the folder
  std::wstring fileType;  // before the filter list
  std::wstring accept;    // the accept button
  std::wstring reject;    // the reject button
};

struct ZafFileRequest {
  std::wstring title;
  std::wstring folder;  // where the chooser opens
  std::wstring name;    // the name proposed
  // Display text (shown as it stands; a text without the patterns in brackets gets them added)
  // and patterns ("*.bc3", several separated by ";"); "*.*" stands for every file.
  std::vector<std::pair<std::wstring, std::wstring>> filters;
  int filter = 0;  // the filter chosen at first
  // Added to a typed name that has no extension; only its first three characters count.
  std::wstring defaultExtension;
  bool mustExist = true;         // the chosen file must exist
  bool folderMustExist = false;  // the folder of the chosen name must exist (a name to create)
  bool multiple = false;
  ZafFileLabels labels;
  // Called with every notice while the chooser is open. For Accept, false refuses the paths and
  // the chooser stays open; the answer to the other notices is ignored. Null: none.
  std::function<bool(const ZafFileNotice&)> callback;
};

struct ZafFileAnswer {
  ZafEventType answer = ZAF_DIALOG_CANCEL;  // ZAF_DIALOG_OK when files were chosen
  std::vector<std::wstring> paths;
  int filter = 0;  // the filter in use when the user accepted
};

// Shows the chooser over the owner (the front window when null) and answers what the user chose.
// Paths the request's callback refuses are never answered. Without a display and without a hook:
// cancelled.
ZafFileAnswer ZafChooseFile(const ZafFileRequest& request, ZafWindow* owner = nullptr);

// Answers file requests in place of the display (tests): it is given the whole request, may send
// notices through its callback as the chooser would, and answers as the user. An accepted answer
// whose paths the callback refuses leaves the chooser open: the hook is asked again. Null: none.
using ZafFileChooserHook = ZafFileAnswer (*)(const ZafFileRequest& request);
extern ZafFileChooserHook zafFileChooserHook;

// Shows the wait pointer while long operations walk data (nested calls count).
void ZafShowWaitPointer(bool wait);
