// Why the window system did not start.
#include "platform/toolkit/display_failure.h"

namespace {
// Function-local statics are built on first use, so these strings are ready even when set or read
// during other files' static initialisation.
std::string& Failure() {
  static std::string named;
  return named;
}
std::string& Option() {
  static std::string option;
  return option;
}
}  // namespace

const std::string& ZafDisplayFailure() { return Failure(); }

const std::string& ZafDisplayFailureOption() { return Option(); }

// Both strings are replaced together, so passing no option clears one left by an earlier failure.
void ZafSetDisplayFailure(const std::string& named, const std::string& option) {
  Failure() = named;
  Option() = option;
}
