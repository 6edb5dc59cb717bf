// Starting another program with posix_spawn, waiting for it or asking for its end later.
#include "platform/os/process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/os/codepage.h"

extern char** environ;

namespace os {

namespace {

// The exit code of a status waitpid gave: 128 + signal for a program a signal ended.
int ExitCode(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

// The spawn's own steps, undone however it ends.
class SpawnActions {
 public:
  SpawnActions() { ok_ = ::posix_spawn_file_actions_init(&actions_) == 0; }
  ~SpawnActions() {
    if (ok_) ::posix_spawn_file_actions_destroy(&actions_);
  }
  SpawnActions(const SpawnActions&) = delete;
  SpawnActions& operator=(const SpawnActions&) = delete;
  bool Ok() const { return ok_; }
  posix_spawn_file_actions_t* Get() { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_{};
  bool ok_ = false;
};

}  // namespace

bool IsExecutableFile(const std::string& program) {
  const std::string native = NativePath(program);
  struct stat st {};
  return ::stat(native.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(native.c_str(), X_OK) == 0;
}

std::optional<int> StartedProgram::Ended() {
  if (end_) return end_;
  int status = 0;
  pid_t answer = 0;
  do {
    answer = ::waitpid(id_, &status, WNOHANG);
  } while (answer < 0 && errno == EINTR);
  if (answer == 0) return std::nullopt;
  end_ = answer < 0 ? -1 : ExitCode(status);
  return end_;
}

std::optional<StartedProgram> StartProgram(const std::string& program,
                                           const std::vector<std::string>& arguments,
                                           const std::string& folder, ProgramOutput output) {
  if (!IsExecutableFile(program)) return std::nullopt;
  std::vector<std::string> native;
  native.reserve(arguments.size());
  for (const std::string& a : arguments) native.push_back(Windows1252ToUtf8(a));
  std::vector<char*> argv;
  for (std::string& a : native) argv.push_back(a.data());
  argv.push_back(nullptr);

  SpawnActions actions;
  if (!actions.Ok()) return std::nullopt;
  const std::string nativeFolder = NativePath(folder);
  if (!folder.empty() && ::posix_spawn_file_actions_addchdir_np(actions.Get(), nativeFolder.c_str()) != 0)
    return std::nullopt;
  if (output == ProgramOutput::Discarded)
    for (const int fd : {STDOUT_FILENO, STDERR_FILENO})
      if (::posix_spawn_file_actions_addopen(actions.Get(), fd, "/dev/null", O_WRONLY, 0) != 0)
        return std::nullopt;
  // Whatever this process has open (the resource file, the display's connection, a database)
  // stays its own: a descriptor opened without close-on-exec would otherwise live on in the
  // started program, and in whatever that program leaves running.
  if (::posix_spawn_file_actions_addclosefrom_np(actions.Get(), STDERR_FILENO + 1) != 0) return std::nullopt;
  pid_t child = 0;
  const std::string path = NativePath(program);
  if (::posix_spawn(&child, path.c_str(), actions.Get(), nullptr, argv.data(), environ) != 0)
    return std::nullopt;
  return StartedProgram(child);
}

std::optional<int> RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                              const std::string& folder, ProgramOutput output) {
  const std::optional<StartedProgram> started = StartProgram(program, arguments, folder, output);
  if (!started) return std::nullopt;
  int status = 0;
  while (::waitpid(started->Id(), &status, 0) < 0) {
    if (errno != EINTR) return std::nullopt;
  }
  if (WIFEXITED(status) || WIFSIGNALED(status)) return ExitCode(status);
  return std::nullopt;
}

}  // namespace os
