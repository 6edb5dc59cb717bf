// Starting another program with posix_spawn and waiting for it.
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

bool IsExecutableFile(const std::string& program) {
  const std::string native = NativePath(program);
  struct stat st {};
  return ::stat(native.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(native.c_str(), X_OK) == 0;
}

std::optional<int> RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                              const std::string& folder, ProgramOutput output) {
  if (!IsExecutableFile(program)) return std::nullopt;
  std::vector<std::string> native;
  native.reserve(arguments.size());
  for (const std::string& a : arguments) native.push_back(Windows1252ToUtf8(a));
  std::vector<char*> argv;
  for (std::string& a : native) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  if (::posix_spawn_file_actions_init(&actions) != 0) return std::nullopt;
  const std::string nativeFolder = NativePath(folder);
  if (!folder.empty() && ::posix_spawn_file_actions_addchdir_np(&actions, nativeFolder.c_str()) != 0) {
    ::posix_spawn_file_actions_destroy(&actions);
    return std::nullopt;
  }
  if (output == ProgramOutput::Discarded)
    for (const int fd : {STDOUT_FILENO, STDERR_FILENO})
      if (::posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", O_WRONLY, 0) != 0) {
        ::posix_spawn_file_actions_destroy(&actions);
        return std::nullopt;
      }
  pid_t child = 0;
  const std::string path = NativePath(program);
  const int started = ::posix_spawn(&child, path.c_str(), &actions, nullptr, argv.data(), environ);
  ::posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return std::nullopt;
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return std::nullopt;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return std::nullopt;
}

}  // namespace os
