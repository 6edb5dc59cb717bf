// Folding database paths to one name per folder, and making and removing folders.
#include "platform/objectdb/db_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/objectdb/sqlite_file.h"
#include "platform/os/codepage.h"
#include "platform/os/files.h"
#include "platform/os/paths.h"

namespace ptdb {

bool Folder::Same(const Folder& other) const {
  if (path.empty() || other.path.empty()) return false;
  return path == other.path || (exists && other.exists && device == other.device && inode == other.inode);
}

std::string Folder::DataFile() const { return os::NativePath(path) + "/" + kDataFile; }

Folder FoldFolder(const char* path) {
  Folder folder;
  std::string p = path ? path : "";
  if (p.empty()) return folder;
  if (p[0] != '/' && p[0] != '\\')
    if (const auto here = os::CurrentDirectory()) p = *here + "/" + p;
  folder.path = os::FoldPath(p);
  if (folder.path.empty()) folder.path.assign(1, '.');  // the working directory, when its name is unknown
  const std::string native = os::NativePath(folder.path);
  struct stat st {};
  if (::stat(native.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return folder;
  folder.exists = true;
  folder.device = static_cast<uint64_t>(st.st_dev);
  folder.inode = static_cast<uint64_t>(st.st_ino);
  if (char* resolved = ::realpath(native.c_str(), nullptr)) {
    // A resolved name the code page cannot hold keeps the folded one; the identity still tells.
    if (const auto name = os::Utf8ToWindows1252(resolved)) folder.path = *name;
    std::free(resolved);  // NOLINT(cppcoreguidelines-no-malloc): realpath allocates with malloc
  }
  return folder;
}

bool MakeFolders(const std::string& native, std::vector<std::string>* created) {
  size_t start = 0;
  while (start <= native.size()) {
    const size_t slash = native.find('/', start);
    const std::string partial = native.substr(0, slash == std::string::npos ? native.size() : slash);
    if (!partial.empty()) {
      if (::mkdir(partial.c_str(), 0777) == 0) {
        if (created) created->push_back(partial);
      } else if (errno != EEXIST) {
        return false;
      }
    }
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  struct stat st {};
  return ::stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void RemoveFolders(const std::vector<std::string>& created) {
  for (auto it = created.rbegin(); it != created.rend(); ++it) ::rmdir(it->c_str());
}

}  // namespace ptdb
