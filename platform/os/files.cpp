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

// A stat failure, such as a name that does not exist yet, is no refusal: modes such as "w+b" may
// still create the file.
std::FILE* OpenFile(std::string_view name, const char* mode) {
  const std::string native = NativePath(name);
  // Opening a FIFO or a device would block or misbehave: anything that exists and is no regular
  // file is refused before it is opened (and checked again on the open file).
  struct stat st {};
  if (stat(native.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return nullptr;
  std::FILE* file = std::fopen(native.c_str(), mode);
  if (!file) return nullptr;
  // The check on the opened descriptor covers a name whose file changed between the stat and the
  // fopen; anything other than a regular file opened this way is closed, not returned.
  if (fstat(fileno(file), &st) != 0 || !S_ISREG(st.st_mode)) {
    std::fclose(file);
    return nullptr;
  }
  return file;
}

std::FILE* CreateNewFile(std::string_view name, bool* exists) {
  // *exists is cleared first so that it is true only after a failure with EEXIST.
  if (exists) *exists = false;
  const std::string native = NativePath(name);
  const int fd = ::open(native.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    if (exists) *exists = errno == EEXIST;
    return nullptr;
  }
  std::FILE* file = ::fdopen(fd, "w+b");
  // fdopen takes over the descriptor on success; on failure the descriptor is closed here and the
  // empty file just created is removed, so a failed call leaves no new name behind.
  if (!file) {
    ::close(fd);
    ::unlink(native.c_str());
  }
  return file;
}

// fflush moves the C library's buffer into the kernel first, so that fsync then writes that data
// too; fsync is skipped when fflush fails.
bool SyncFile(std::FILE* file) { return std::fflush(file) == 0 && ::fsync(fileno(file)) == 0; }

bool RemoveFile(std::string_view name) { return ::unlink(NativePath(name).c_str()) == 0; }

bool RenameFile(std::string_view from, std::string_view to) {
  return std::rename(NativePath(from).c_str(), NativePath(to).c_str()) == 0;
}

std::optional<std::string> SaveTarget(std::string_view name) {
  constexpr int kMaximumLinks = 40;
  std::string path = NativePath(name);
  // A non-link must be met after at most 40 links followed (links counts them); a longer chain, or
  // a loop, ends the loop with an empty result.
  for (int links = 0; links <= kMaximumLinks; ++links) {
    struct stat st {};
    // A name that does not exist yet (or cannot be examined) is saved under itself.
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      // With no link followed, the caller's own Windows-1252 name is returned unchanged, with no
      // round trip through UTF-8.
      if (links == 0) return std::string(name);
      return Utf8ToWindows1252(path);
    }
    std::vector<char> buffer(PATH_MAX + 1);
    const ssize_t n = ::readlink(path.c_str(), buffer.data(), buffer.size());
    // A result that fills the whole buffer may be cut short, so it is refused along with an error
    // (negative n) or an empty target.
    if (n <= 0 || static_cast<std::size_t>(n) >= buffer.size()) return std::nullopt;
    std::string next(buffer.data(), static_cast<std::size_t>(n));
    // n is positive here, so next has a first byte. A relative target joins the link's folder:
    // link "dir/a" to "b" gives "dir/b"; a link named without a slash keeps its target as is,
    // relative to the current directory like the link.
    if (next.front() != '/') {
      const std::size_t slash = path.find_last_of('/');
      if (slash != std::string::npos) next = path.substr(0, slash + 1) + next;
    }
    path = std::move(next);
  }
  return std::nullopt;
}

bool ReplaceFile(std::string_view from, std::string_view target, std::string_view backup) {
  const std::string source = NativePath(from);
  const std::string destination = NativePath(target);
  struct stat st {};
  // lstat: the new file itself must be a regular file, not a link to one.
  if (::lstat(source.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  struct stat old {};
  if (::stat(destination.c_str(), &old) == 0) {
    if (!S_ISREG(old.st_mode)) return false;
    constexpr mode_t kPermissions = 0777;
    // A file system without permissions (no chmod) is fine as long as the bits already agree.
    struct stat now {};
    // All of 07777 is copied, set-user-ID, set-group-ID and sticky bits included, but only the
    // 0777 bits are compared when chmod fails.
    if (::chmod(source.c_str(), old.st_mode & 07777) != 0 &&
        (::stat(source.c_str(), &now) != 0 || (now.st_mode & kPermissions) != (old.st_mode & kPermissions))) {
      return false;
    }
    if (!backup.empty() && std::rename(destination.c_str(), NativePath(backup).c_str()) != 0) return false;
  } else if (errno != ENOENT) {
    return false;
  } else {
    // With no old file there is nothing to move back, so the backup name is dropped and the
    // rollback below is skipped.
    backup = {};
  }
  if (std::rename(source.c_str(), destination.c_str()) == 0) return true;
  // The rollback's own result is not checked; the call answers false either way.
  if (!backup.empty()) std::rename(NativePath(backup).c_str(), destination.c_str());
  return false;
}

std::optional<std::int64_t> FileSize(std::string_view name) {
  struct stat st {};
  // stat follows symbolic links, so a link reports the size of its target.
  if (::stat(NativePath(name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return static_cast<std::int64_t>(st.st_size);
}

std::optional<std::string> CurrentDirectory() {
  std::vector<char> buffer(PATH_MAX + 1);
  // getcwd fails for a path longer than the buffer, giving an empty result.
  if (!::getcwd(buffer.data(), buffer.size())) return std::nullopt;
  return Utf8ToWindows1252(buffer.data());
}

std::optional<std::string> ProgramPath() {
  std::vector<char> buffer(PATH_MAX + 1);
  // readlink adds no terminating zero; the length n bounds the view instead.
  const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (n <= 0) return std::nullopt;
  return Utf8ToWindows1252(std::string_view(buffer.data(), static_cast<std::size_t>(n)));
}

}  // namespace os
