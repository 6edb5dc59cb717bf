// The kept profiles: a few entries, the one used last first, checked against the file's status on
// every use. A file changed within the last seconds before it was read may change again without a
// new status (file times can be as coarse as 2 s, and inode numbers are reused): such an entry
// is trusted only after the file's bytes are read again and found equal, later than that.
#include "platform/os/profile_cache.h"

#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <vector>

#include "platform/os/files.h"
#include "platform/os/folders.h"
#include "platform/os/profile.h"

namespace os {
namespace {

constexpr std::size_t kKept = 4;
constexpr std::int64_t kCoarsestFileTime = 2'000'000'000;  // nanoseconds

std::int64_t Nanoseconds(const timespec& t) { return std::int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec; }

std::int64_t Now() {
  timespec t{};
  clock_gettime(CLOCK_REALTIME, &t);
  return Nanoseconds(t);
}

// What tells that a file is unchanged. The change time moves on every write, even one that puts
// the modification time back.
struct Stamp {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  timespec changed{};

  // Whether a write after `readAt` could have left this same status.
  bool Racy(std::int64_t readAt) const {
    return std::max(Nanoseconds(modified), Nanoseconds(changed)) + kCoarsestFileTime > readAt;
  }

  bool operator==(const Stamp& o) const {
    return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec &&
           modified.tv_nsec == o.modified.tv_nsec && changed.tv_sec == o.changed.tv_sec &&
           changed.tv_nsec == o.changed.tv_nsec;
  }
};

struct Entry {
  std::string path;
  Stamp stamp;
  std::int64_t readAt = 0;  // when the bytes were read
  std::shared_ptr<const ProfileText> text;
};

std::mutex& Lock() {
  static std::mutex lock;
  return lock;
}

std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}

std::string TooLarge(std::string_view path, std::int64_t size) {
  return "the profile " + std::string(path) + " holds " + std::to_string(size) + " bytes, more than the " +
         std::to_string(kProfileSizeLimit) + " a profile may hold";
}

// Closes the file when leaving scope.
struct Closer {
  std::FILE* file;
  ~Closer() { std::fclose(file); }
};

}  // namespace

LoadedProfile LoadProfile(std::string_view path) {
  LoadedProfile loaded;
  std::FILE* file = OpenFile(path, "rb");
  if (!file) {
    loaded.exists = Exists(std::string(path));
    if (loaded.exists) loaded.error = "the profile " + std::string(path) + " cannot be read";
    return loaded;
  }
  const Closer closer{file};
  loaded.exists = true;
  // The status is taken from the open file before its bytes: a change while they are read leaves a
  // newer status on the file, so the next use reads it again.
  struct stat st {};
  if (::fstat(fileno(file), &st) != 0) {
    loaded.error = "the profile " + std::string(path) + " cannot be read";
    return loaded;
  }
  const Stamp stamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
  if (st.st_size > kProfileSizeLimit) {
    loaded.error = TooLarge(path, st.st_size);
    return loaded;
  }
  std::shared_ptr<const ProfileText> kept;
  {
    const std::lock_guard guard(Lock());
    std::vector<Entry>& entries = Entries();
    for (auto e = entries.begin(); e != entries.end(); ++e) {
      if (e->path != path || !(e->stamp == stamp)) continue;
      std::rotate(entries.begin(), e, e + 1);
      if (!entries.front().stamp.Racy(entries.front().readAt)) {
        loaded.text = entries.front().text;
        return loaded;
      }
      kept = entries.front().text;
      break;
    }
  }

  const std::int64_t readAt = Now();
  std::string bytes;
  std::vector<char> buffer(std::size_t{64} * 1024);
  std::size_t n = 0;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), file)) > 0) {
    bytes.append(buffer.data(), n);
    if (static_cast<std::int64_t>(bytes.size()) > kProfileSizeLimit) {
      loaded.error = TooLarge(path, static_cast<std::int64_t>(bytes.size()));
      return loaded;
    }
  }
  if (std::ferror(file) != 0) {
    loaded.error = "the profile " + std::string(path) + " cannot be read";
    return loaded;
  }
  if (kept && kept->Bytes() == bytes) {
    loaded.text = kept;
  } else {
    loaded.text = std::make_shared<const ProfileText>(ProfileText::Parse(bytes));
  }

  const std::lock_guard guard(Lock());
  std::vector<Entry>& entries = Entries();
  std::erase_if(entries, [&](const Entry& e) { return e.path == path; });
  entries.insert(entries.begin(), Entry{std::string(path), stamp, readAt, loaded.text});
  if (entries.size() > kKept) entries.resize(kKept);
  return loaded;
}

void ForgetProfiles() {
  const std::lock_guard guard(Lock());
  Entries().clear();
}

}  // namespace os
