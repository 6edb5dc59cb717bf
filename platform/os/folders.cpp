// Folders and file attributes over POSIX.
#include "platform/os/folders.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/os/codepage.h"

namespace os {

namespace {

// The strerror text is copied at once, since the C library may reuse its buffer on a later call.
std::string ErrorText(int error) { return std::strerror(error); }

// Closes a descriptor when leaving scope.
struct Descriptor {
  // A negative fd, from a failed open, is never closed.
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

// The absolute path without symbolic links or "." and ".." of an existing native path; empty when
// it cannot be resolved.
std::string Resolved(const std::string& native) {
  char buffer[PATH_MAX];
  // realpath writes at most PATH_MAX bytes into the buffer; a missing path or an unreachable
  // component gives the empty string.
  return ::realpath(native.c_str(), buffer) ? std::string(buffer) : std::string();
}

}  // namespace

bool Exists(const std::string& name) {
  struct stat st {};
  // stat follows links: a dangling symbolic link counts as not existing.
  return ::stat(NativePath(name).c_str(), &st) == 0;
}

bool IsFolder(const std::string& name) {
  struct stat st {};
  return ::stat(NativePath(name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::optional<bool> IsReadOnly(const std::string& name) {
  struct stat st {};
  if (::stat(NativePath(name).c_str(), &st) != 0) return std::nullopt;
  // Only the mode bits are read, not the caller's own access: 0444 gives true, 0644 or 0464 false.
  return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

bool SetReadOnly(const std::string& name, bool readOnly) {
  const std::string native = NativePath(name);
  struct stat st {};
  if (::stat(native.c_str(), &st) != 0) return false;
  mode_t mode = st.st_mode & 07777;
  // The 07777 mask keeps the special bits; 0664 made read-only becomes 0444, and 0444 made normal
  // becomes 0644, group and others staying without write.
  mode = readOnly ? (mode & ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH)) : (mode | S_IWUSR);
  return ::chmod(native.c_str(), mode) == 0;
}

bool RemoveEmptyFolder(const std::string& name) { return ::rmdir(NativePath(name).c_str()) == 0; }

std::string MakeFolder(const std::string& name) {
  // The 0777 mode is further reduced by the process's umask.
  return ::mkdir(NativePath(name).c_str(), 0777) == 0 ? std::string() : ErrorText(errno);
}

std::string ListFolder(const std::string& name, std::vector<FolderEntry>& entries) {
  entries.clear();
  const std::string native = NativePath(name);
  DIR* dir = ::opendir(native.c_str());
  if (!dir) return ErrorText(errno);
  std::string error;
  // readdir answers null both at the end and on an error, so errno is zeroed before each call and
  // read once after the loop.
  errno = 0;
  while (const dirent* e = ::readdir(dir)) {
    const std::string_view own(e->d_name);
    if (own == "." || own == "..") continue;
    const auto converted = Utf8ToWindows1252(own);
    if (!converted) {
      // The listing stops at the first such name; entries keeps those gathered before it.
      error = "name not representable: " + std::string(own);
      break;
    }
    struct stat st {};
    // lstat, so a symbolic link to a folder is listed as no folder; so is an entry that cannot be
    // examined.
    const bool folder = ::lstat((native + "/" + std::string(own)).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    entries.push_back({*converted, folder});
    errno = 0;
  }
  if (error.empty() && errno != 0) error = ErrorText(errno);
  ::closedir(dir);
  return error;
}

std::string CopyFileNew(const std::string& from, const std::string& to) {
  // Both descriptors are closed by Descriptor on every return.
  Descriptor in{::open(NativePath(from).c_str(), O_RDONLY | O_CLOEXEC)};
  if (in.fd < 0) return ErrorText(errno);
  struct stat st {};
  if (::fstat(in.fd, &st) != 0) return ErrorText(errno);
  if (!S_ISREG(st.st_mode)) return ErrorText(EINVAL);
  const std::string target = NativePath(to);
  // O_EXCL refuses an existing target; the source's 0777 bits are further reduced by the umask on
  // creation.
  Descriptor out{::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, st.st_mode & 0777)};
  if (out.fd < 0) return ErrorText(errno);
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(in.fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      // An interrupted read or write is repeated; any other error removes the partial copy made
      // here.
      if (errno == EINTR) continue;
      const std::string error = ErrorText(errno);
      ::unlink(target.c_str());
      return error;
    }
    // write may take fewer bytes than asked, so the rest of each chunk is written until done
    // reaches n.
    for (ssize_t done = 0; done < n;) {
      const ssize_t w = ::write(out.fd, buffer + done, static_cast<size_t>(n - done));
      if (w < 0) {
        if (errno == EINTR) continue;
        const std::string error = ErrorText(errno);
        ::unlink(target.c_str());
        return error;
      }
      done += w;
    }
  }
  return std::string();
}

bool IsWithinFolder(const std::string& path, const std::string& folder) {
  const std::string root = Resolved(NativePath(folder));
  std::string native = NativePath(path);
  std::string resolved = Resolved(native);
  if (resolved.empty()) {  // a path still to be made: its parent resolved, then its own name
    while (native.size() > 1 && native.back() == '/') native.pop_back();
    const size_t slash = native.rfind('/');
    const std::string last = slash == std::string::npos ? native : native.substr(slash + 1);
    // Such a last component names no new entry of the parent.
    if (last.empty() || last == "." || last == "..") return false;
    // No slash makes the current directory the parent; a slash at index 0 makes it the root, so
    // "/x" gives parent "/".
    resolved = Resolved(slash == std::string::npos ? "." : slash == 0 ? "/" : native.substr(0, slash));
    if (!resolved.empty()) resolved += (resolved == "/" ? "" : "/") + last;
  }
  if (root.empty() || resolved.empty()) return false;
  // Every resolved path, being absolute, lies within the root.
  if (root == "/") return true;
  // The '/' after the prefix keeps a sibling out: root "/data" does not contain "/data2/x".
  return resolved == root || (resolved.size() > root.size() && resolved.compare(0, root.size(), root) == 0 &&
                              resolved[root.size()] == '/');
}

}  // namespace os
