// File-system services over POSIX and the C library.
#include "platform/os/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <vector>

#include "platform/os/codepage.h"

namespace os {

std::FILE* OpenFile(std::string_view name, const char* mode) {
  const std::string native = NativePath(name);
  // Opening a FIFO or a device would block or misbehave: anything that exists and is no regular
  // file is refused before it is opened (and checked again on the open file).
  struct stat st {};
  if (stat(native.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return nullptr;
  std::FILE* file = std::fopen(native.c_str(), mode);
  if (!file) return nullptr;
  if (fstat(fileno(file), &st) != 0 || !S_ISREG(st.st_mode)) {
    std::fclose(file);
    return nullptr;
  }
  return file;
}

std::FILE* CreateNewFile(std::string_view name, bool* exists) {
  if (exists) *exists = false;
  const std::string native = NativePath(name);
  const int fd = ::open(native.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    if (exists) *exists = errno == EEXIST;
    return nullptr;
  }
  std::FILE* file = ::fdopen(fd, "w+b");
  if (!file) {
    ::close(fd);
    ::unlink(native.c_str());
  }
  return file;
}

bool SyncFile(std::FILE* file) { return std::fflush(file) == 0 && ::fsync(fileno(file)) == 0; }

bool RemoveFile(std::string_view name) { return ::unlink(NativePath(name).c_str()) == 0; }

bool RenameFile(std::string_view from, std::string_view to) {
  return std::rename(NativePath(from).c_str(), NativePath(to).c_str()) == 0;
}

std::optional<std::int64_t> FileSize(std::string_view name) {
  struct stat st {};
  if (::stat(NativePath(name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return static_cast<std::int64_t>(st.st_size);
}

std::optional<std::string> CurrentDirectory() {
  std::vector<char> buffer(PATH_MAX + 1);
  if (!::getcwd(buffer.data(), buffer.size())) return std::nullopt;
  return Utf8ToWindows1252(buffer.data());
}

std::optional<std::string> ProgramPath() {
  std::vector<char> buffer(PATH_MAX + 1);
  const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (n <= 0) return std::nullopt;
  return Utf8ToWindows1252(std::string_view(buffer.data(), static_cast<std::size_t>(n)));
}

}  // namespace os
