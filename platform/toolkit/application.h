// The process entry: the argument list, the program's own path, the start of the display (when a
// backend is given) and the call of the program's main routine.
#pragma once

#include <string>
#include <vector>

class ZafApplication;
using ZafMainRoutine = int (*)(ZafApplication& application);

class ZafApplication {
 public:
  ZafApplication(int argc, char** argv);
  int ArgumentCount() const { return static_cast<int>(arguments_.size()); }
  // Arguments as the program's 8-bit text; argument 0 is the program as started.
  const std::string& Argument(int index) const;
  // The absolute path of the running program in the program's 8-bit text; empty when it cannot be
  // found or cannot be written in the program's code page.
  const std::string& ProgramPath() const { return programPath_; }

 private:
  std::vector<std::string> arguments_;
  std::string programPath_;
};

// The application object of the running program, null outside the process entry.
extern ZafApplication* zafApplication;

// The running program's path: the application object's, or, outside the process entry (tests),
// the one the operating system gives; empty when unknown.
std::string ZafProgramPath();

// Builds the application object, sets language and locale from the environment, and answers the
// exit code of the program's main routine. Headless: no window is shown.
int ZafProcessEntry(int argc, char** argv, ZafMainRoutine routine);
