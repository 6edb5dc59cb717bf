// Why the window system did not start.
#include "platform/toolkit/display_failure.h"

namespace {
std::string& Failure() {
  static std::string named;
  return named;
}
}  // namespace

const std::string& ZafDisplayFailure() { return Failure(); }

void ZafSetDisplayFailure(const std::string& named) { Failure() = named; }
