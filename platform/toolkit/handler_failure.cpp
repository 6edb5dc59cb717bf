// The boundary of the platform's calls into the program: the guard in use, and failures told once.
#include "platform/toolkit/handler_failure.h"

#include <cstdio>
#include <unordered_set>

namespace {

// Without the program's guard: each failure not repeated goes to the standard error.
class StandardErrorGuard : public ZafHandlerGuard {
 public:
  void Failed(const ZafHandlerFailure& failure) override {
    if (failure.repeated) return;
    std::fprintf(stderr, "kalvio: a %s handler failed: %s\n", failure.where,
                 failure.text.empty() ? "unknown exception" : failure.text.c_str());
  }
};

StandardErrorGuard standardErrorGuard;
ZafHandlerGuard* installed = nullptr;

ZafHandlerGuard& Guard() { return installed ? *installed : standardErrorGuard; }

// The failures told so far, by where and text: a paint that fails at every repaint is told once.
std::unordered_set<std::string>& Told() {
  static std::unordered_set<std::string> told;
  return told;
}

}  // namespace

ZafHandlerGuard* ZafSetHandlerGuard(ZafHandlerGuard* guard) {
  ZafHandlerGuard* previous = installed;
  installed = guard;
  return previous;
}

namespace zaf_detail {

// What the guard does must not break the boundary either: a guard that fails itself is left alone.
void HandlerBegin() noexcept {
  try {
    Guard().Begin();
  } catch (...) {
  }
}

void HandlerEnd() noexcept {
  try {
    Guard().End();
  } catch (...) {
  }
}

void HandlerFailed(const char* where) noexcept {
  try {
    ZafHandlerFailure failure;
    failure.where = where ? where : "";
    failure.error = std::current_exception();
    try {
      std::rethrow_exception(failure.error);
    } catch (const std::exception& e) {
      failure.text = e.what();
    } catch (...) {
    }
    failure.repeated = !Told().insert(failure.where + std::string("\n") + failure.text).second;
    Guard().Failed(failure);
  } catch (...) {
    std::fputs("kalvio: a handler failed, and so did its report\n", stderr);
  }
}

}  // namespace zaf_detail
