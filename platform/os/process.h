// Starting another program: an argument vector handed to the operating system directly, never
// through a shell, so no argument is ever interpreted as a command.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace os {

// Where a started program's output and error output go: where the caller's go, or nowhere (a
// program whose complaints the caller tells the user in its own words).
enum class ProgramOutput { Inherited, Discarded };

// Runs `program` (a path, never searched in PATH) with `arguments` (the first is the program's
// own name as it sees it) in the folder `folder`, and waits for it to end. Answers its exit code
// (128 + signal when a signal ended it); empty when it could not be started (missing, not
// executable, a name the code page cannot hold). The caller's current folder is not changed.
std::optional<int> RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                              const std::string& folder, ProgramOutput output = ProgramOutput::Inherited);

// Whether the path names a regular file the process may execute.
bool IsExecutableFile(const std::string& program);

}  // namespace os
