// Starting another program: an argument vector handed to the operating system directly, never
// through a shell, so no argument is ever interpreted as a command. A started program inherits
// only the standard input, output and error output: no other descriptor of this process.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace os {

// Where a started program's output and error output go: where the caller's go, or nowhere (a
// program whose complaints the caller tells the user in its own words).
enum class ProgramOutput { Inherited, Discarded };

// A program started and not waited for. Its end is asked without waiting (Ended), which also
// reaps it: keep the object until Ended answers, or the ended program stays a zombie until this
// process ends. Letting it go neither waits for the program nor ends it.
class StartedProgram {
 public:
  explicit StartedProgram(int id) : id_(id) {}
  // One owner asks for the end: two would each reap, or miss, the other's answer.
  StartedProgram(StartedProgram&&) = default;
  StartedProgram& operator=(StartedProgram&&) = default;
  StartedProgram(const StartedProgram&) = delete;
  StartedProgram& operator=(const StartedProgram&) = delete;
  // The program's end, without waiting: its exit code (128 + signal when a signal ended it; -1
  // when the system cannot tell, as when someone else reaped it); empty while it runs. Once it
  // has answered, it answers the same again.
  std::optional<int> Ended();
  // The system's process identifier of the program.
  int Id() const { return id_; }

 private:
  int id_;
  std::optional<int> end_;
};

// Starts `program` (a path, never searched in PATH) with `arguments` (the first is the program's
// own name as it sees it) in the folder `folder`, and goes on without waiting for it. Empty when it
// could not be started (missing, not executable, a name the code page cannot hold).
std::optional<StartedProgram> StartProgram(const std::string& program,
                                           const std::vector<std::string>& arguments,
                                           const std::string& folder,
                                           ProgramOutput output = ProgramOutput::Inherited);

// Starts the program as StartProgram does and waits for it to end. Answers its exit code (128 +
// signal when a signal ended it); empty when it could not be started. The caller's current folder
// is not changed.
std::optional<int> RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                              const std::string& folder, ProgramOutput output = ProgramOutput::Inherited);

// Whether the path names a regular file the process may execute.
bool IsExecutableFile(const std::string& program);

}  // namespace os
