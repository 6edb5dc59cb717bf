// Starting another program: an argument vector handed to the operating system directly, never
// through a shell, so no argument is ever interpreted as a command.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace os {

// Runs `program` (a path, never searched in PATH) with `arguments` (the first is the program's
// own name as it sees it) in the folder `folder`, and waits for it to end. Answers its exit code
// (128 + signal when a signal ended it); empty when it could not be started (missing, not
// executable, a name the code page cannot hold). The caller's current folder is not changed.
std::optional<int> RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                              const std::string& folder);

// Whether the path names a regular file the process may execute.
bool IsExecutableFile(const std::string& program);

}  // namespace os
