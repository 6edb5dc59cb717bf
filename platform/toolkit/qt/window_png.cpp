// kalvio_window_png <resource file> <window> <picture.png>: draws a window of a resource file the
// way the program shows it (offscreen), for a person to look at while editing the source.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "platform/os/codepage.h"
#include "platform/toolkit/codeset.h"
#include "platform/toolkit/persistence.h"
#include "platform/toolkit/qt/backend.h"
#include "platform/toolkit/resource_storage.h"
#include "platform/toolkit/storage/zaf_storage.h"
#include "platform/toolkit/window.h"

namespace {
// A command-line text (UTF-8) as wide text; empty when the code page cannot hold it.
std::wstring Wide(const char* text) {
  const std::optional<std::string> narrow = os::Utf8ToWindows1252(text);
  if (!narrow) return L"";
  const std::unique_ptr<wchar_t[]> wide(zafCodeSet.ConvertToZafString(narrow->c_str()));
  return wide.get();
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: kalvio_window_png <resource file> <window> <picture.png>\n");
    return 2;
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  ZafStorage storage(Wide(argv[1]), ZAF_FILE_READ);
  if (storage.Estado() != ZAF_ERROR_NONE) {
    std::fprintf(stderr, "%s: not a readable resource file\n", argv[1]);
    return 1;
  }
  ZafStorageResourceFile file(storage);
  ZafObjectPersistence persistence(file);
  std::unique_ptr<ZafWindow> window(persistence.LoadWindow(Wide(argv[2]).c_str()));
  if (!window) {
    std::fprintf(stderr, "%s: no window %s\n", argv[1], argv[2]);
    return 1;
  }
  ZafQtStart(argc, argv);
  const bool written = ZafRenderWindowToPng(*window, argv[3]);
  window.reset();
  ZafQtStop();
  if (!written) {
    std::fprintf(stderr, "%s: cannot be written\n", argv[3]);
    return 1;
  }
  return 0;
}
