// A new database file (a copy or a newly made one) under a temporary name, renamed into place when
// complete.
#include "platform/objectdb/safe_copy.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <random>
#include <string_view>
#include <vector>

#include "platform/objectdb/status.h"
#include "platform/os/codepage.h"

namespace ptdb {
namespace {

// Creates a new, empty file "<target>.copy-<random>" beside the target; false when none could be
// made. The name is taken exclusively, so no other file is ever reused.
bool CreateTemporary(const std::string& target, std::string& name) {
  std::random_device device;
  for (int attempt = 0; attempt < 16; ++attempt) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(device()));
    name = target + ".copy-" + suffix;
    const int fd = ::open(name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
    if (fd >= 0) {
      ::close(fd);
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

constexpr std::string_view kTemporaryMark = ".copy-";
constexpr std::size_t kSuffixDigits = 8;

// Whether `entry` is a temporary file of `base` that CreateTemporary named, or one of the files
// SQLite keeps beside it.
bool IsTemporaryOf(std::string_view entry, std::string_view base) {
  const std::size_t digits = base.size() + kTemporaryMark.size();
  if (entry.size() < digits + kSuffixDigits || entry.substr(0, base.size()) != base ||
      entry.substr(base.size(), kTemporaryMark.size()) != kTemporaryMark)
    return false;
  for (std::size_t i = digits; i < digits + kSuffixDigits; ++i)
    if (!std::isxdigit(static_cast<unsigned char>(entry[i]))) return false;
  const std::string_view rest = entry.substr(digits + kSuffixDigits);
  return rest.empty() || rest == "-journal" || rest == "-wal" || rest == "-shm";
}

// The temporary file and whatever SQLite left beside it.
void RemoveTemporary(const std::string& name) {
  for (const char* suffix : {"-journal", "-wal", "-shm", ""}) ::unlink((name + suffix).c_str());
}

// Flushes a file's or a folder's data to the disk.
bool Sync(const std::string& name, int flags) {
  const int fd = ::open(name.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  return synced;
}

// Renames without ever replacing the destination.
int RenameNew(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return pt::kOk;
  if (errno == EEXIST) return pt::kNoSuchObject;
  if (errno != EINVAL && errno != ENOSYS) return pt::kWriteFailed;
  // A file system without the no-replace rename: a hard link also fails when the name is taken.
  if (::link(from.c_str(), to.c_str()) != 0) return errno == EEXIST ? pt::kNoSuchObject : pt::kWriteFailed;
  ::unlink(from.c_str());
  return pt::kOk;
}

}  // namespace

void RemoveAbandonedTemporaries(const std::string& target) {
  const std::string::size_type barra = target.rfind('/');
  const std::string folder = barra == std::string::npos ? "." : target.substr(0, barra == 0 ? 1 : barra);
  const std::string base = barra == std::string::npos ? target : target.substr(barra + 1);
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  std::vector<std::string> abandoned;
  while (const dirent* entry = ::readdir(dir))
    if (IsTemporaryOf(entry->d_name, base)) abandoned.push_back(folder + "/" + entry->d_name);
  ::closedir(dir);
  for (const std::string& name : abandoned) ::unlink(name.c_str());
}

int WriteNew(const std::string& target, const std::function<int(const std::string&)>& write, bool synced) {
  struct stat st {};
  if (::lstat(target.c_str(), &st) == 0) return pt::kNoSuchObject;  // never overwrite a database
  std::string temporary;
  if (!CreateTemporary(target, temporary)) return pt::kCannotOpen;
  int status = write(temporary);
  if (status == pt::kOk && synced && !Sync(temporary, O_RDONLY)) status = pt::kWriteFailed;
  if (status == pt::kOk) status = RenameNew(temporary, target);
  if (status != pt::kOk) {
    RemoveTemporary(temporary);
    return status;
  }
  if (!synced) return pt::kOk;
  // The new name itself reaches the disk.
  const std::string::size_type barra = target.rfind('/');
  Sync(barra == std::string::npos ? "." : target.substr(0, barra == 0 ? 1 : barra), O_RDONLY | O_DIRECTORY);
  return pt::kOk;
}

int CopyInto(File& source, const Folder& destination) {
  const std::string folder = os::NativePath(destination.path);
  std::vector<std::string> created;
  if (destination.path.empty() || !MakeFolders(folder, &created)) {
    RemoveFolders(created);
    return pt::kCannotOpen;
  }
  const std::string target = folder + "/" + kDataFile;
  const int status =
      WriteNew(target, [&](const std::string& temporary) { return source.BackupTo(temporary); });
  if (status != pt::kOk) RemoveFolders(created);
  return status;
}

}  // namespace ptdb
