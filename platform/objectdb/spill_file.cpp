// The memory store's spill file, on the operating system's own calls.
#include "platform/objectdb/spill_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace ptdb {

SpillFile::~SpillFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool SpillFile::Open(const std::string& path) {
  if (fd_ >= 0) return true;
  // A file left under that name is removed, never written through: a new one is made.
  ::unlink(path.c_str());
  fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd_ < 0) return false;
  ::unlink(path.c_str());
  return true;
}

bool SpillFile::Write(uint64_t at, std::string_view bytes) {
  if (fd_ < 0) return false;
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::pwrite(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(at + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

void SpillFile::Cut(uint64_t size) {
  if (fd_ >= 0) (void)::ftruncate(fd_, static_cast<off_t>(size));
}

int64_t SpillFile::Read(uint64_t at, char* into, size_t size) const {
  if (fd_ < 0) return -1;
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::pread(fd_, into + done, size - done, static_cast<off_t>(at + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  return static_cast<int64_t>(done);
}

}  // namespace ptdb
