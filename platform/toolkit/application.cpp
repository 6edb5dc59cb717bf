// The process entry and the program's path.
#include "platform/toolkit/application.h"

#include <optional>

#include "platform/os/codepage.h"
#include "platform/os/files.h"
#include "platform/toolkit/i18n.h"

ZafApplication* zafApplication = nullptr;

namespace {
// An argument that cannot be written in Windows-1252 becomes empty, rather than failing the whole
// list.
std::string FromNative(const std::string& text) {
  std::optional<std::string> converted = os::Utf8ToWindows1252(text);
  return converted ? *converted : std::string();
}
}  // namespace

ZafApplication::ZafApplication(int argc, char** argv) {
  // A null entry is kept as an empty string, so indices still match argv.
  for (int i = 0; i < argc; ++i) arguments_.push_back(argv[i] ? FromNative(argv[i]) : std::string());
  programPath_ = os::ProgramPath().value_or("");
}

const std::string& ZafApplication::Argument(int index) const {
  // For an index out of range, answers a reference to a static empty string that lives as long as
  // the program, so callers may keep it.
  static const std::string empty;
  if (index < 0 || index >= ArgumentCount()) return empty;
  return arguments_[static_cast<std::size_t>(index)];
}

std::string ZafProgramPath() {
  return zafApplication ? zafApplication->ProgramPath() : os::ProgramPath().value_or("");
}

int ZafProcessEntry(int argc, char** argv, ZafMainRoutine routine) {
  ZafI18nInitialize();
  ZafApplication application(argc, argv);
  // The global points at a local object; it is cleared once the routine returns, so it never
  // outlives the object.
  zafApplication = &application;
  const int code = routine(application);
  zafApplication = nullptr;
  return code;
}
