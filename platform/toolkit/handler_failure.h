// The boundary where the platform calls the program (a paint, a click, a key, a timer, a row of a
// table to fill): an exception the program lets out there never goes on into the platform's code.
#pragma once

#include <exception>
#include <string>

// One call of the platform into the program that let out an exception.
struct ZafHandlerFailure {
  const char* where = "";    // what the platform was doing: "paint", "mouse", "table row", ...
  std::exception_ptr error;  // what the call let out
  std::string text;          // its text (what() of a std::exception, else empty)
  // The same call failed the same way before (a paint fails again at every repaint): it was
  // reported then.
  bool repeated = false;
};

// What the program does around the platform's calls into it. Calls nest: a handler may run a modal
// loop, whose handlers begin and end inside it.
class ZafHandlerGuard {
 public:
  virtual ~ZafHandlerGuard() = default;
  // A call begins (the program may note what it holds open: its transactions).
  virtual void Begin() {}
  // The call ended normally.
  virtual void End() {}
  // The call let out an exception (instead of End): the program puts back what the call left open
  // since its Begin, and reports the failure unless it is repeated. It may be called from inside
  // a platform's paint: it must not open a window or run a loop.
  virtual void Failed(const ZafHandlerFailure& failure) = 0;
};

// Installs the program's guard (null: the toolkit's own, which writes each failure not repeated to
// the standard error). The caller keeps it; answers the one installed before.
ZafHandlerGuard* ZafSetHandlerGuard(ZafHandlerGuard* guard);

// Runs one call of the platform into the program. Answers true when it ended normally; false when
// it let out an exception, which is then handled by the guard and goes no further.
template <typename Call>
bool ZafGuardedCall(const char* where, Call&& call) noexcept;

// The parts of ZafGuardedCall.
namespace zaf_detail {
void HandlerBegin() noexcept;
void HandlerEnd() noexcept;
// Inside a catch block: the exception being handled.
void HandlerFailed(const char* where) noexcept;
}  // namespace zaf_detail

template <typename Call>
bool ZafGuardedCall(const char* where, Call&& call) noexcept {
  zaf_detail::HandlerBegin();
  try {
    call();
  } catch (...) {
    zaf_detail::HandlerFailed(where);
    return false;
  }
  zaf_detail::HandlerEnd();
  return true;
}
