// The memory store's spill file, on the operating system's own calls.
#include "platform/objectdb/spill_file.h"

#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <array>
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

bool SpillFile::Write(uint64_t at, std::span<const std::string_view> pieces) {
  if (fd_ < 0) return false;
  // The pieces not written yet, the first of them from `skip` on.
  size_t first = 0;
  size_t skip = 0;
  std::array<iovec, kMaxPieces> iov{};
  while (first < pieces.size()) {
    int count = 0;
    size_t asked = 0;
    // No write crosses a block's end: the system then caches the file in pieces no larger than a
    // block, each given back whole when its block is released.
    const size_t limit = kBlockBytes - static_cast<size_t>(at % kBlockBytes);
    for (size_t k = first; k < pieces.size() && count < static_cast<int>(kMaxPieces) && asked < limit; ++k) {
      const size_t from = k == first ? skip : 0;
      const size_t take = std::min(pieces[k].size() - from, limit - asked);
      // NOLINTNEXTLINE(cppcoreguidelines-pro-type-const-cast): iovec names what it only reads
      iov[static_cast<size_t>(count)].iov_base = const_cast<char*>(pieces[k].data() + from);
      iov[static_cast<size_t>(count)].iov_len = take;
      asked += take;
      ++count;
    }
    if (asked == 0) break;
    const ssize_t n = ::pwritev(fd_, iov.data(), count, static_cast<off_t>(at));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    // Steps over what the write took: whole pieces, then part of one.
    auto done = static_cast<size_t>(n);
    at += done;
    while (first < pieces.size() && done >= pieces[first].size() - skip) {
      done -= pieces[first].size() - skip;
      skip = 0;
      ++first;
    }
    skip += done;
  }
  return true;
}

void SpillFile::Cut(uint64_t size) {
  if (fd_ >= 0) (void)::ftruncate(fd_, static_cast<off_t>(size));
}

bool SpillFile::Release(uint64_t at, uint64_t size) {
  if (fd_ < 0) return false;
  while (::fallocate(fd_, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, static_cast<off_t>(at),
                     static_cast<off_t>(size)) != 0)
    if (errno != EINTR) return false;
  return true;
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
