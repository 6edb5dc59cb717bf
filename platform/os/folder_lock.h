// A process's hold of a folder: an advisory lock on a file of a fixed name in the folder, which
// the operating system releases when the process ends, however it ends. One process holds a
// folder at a time; inside the process every holder of the same folder shares one hold.
#pragma once

#include <memory>
#include <string>

namespace os {

// What asking for a folder's hold came to.
enum class FolderLockStatus {
  Held,                  // this process holds the folder
  HeldByAnotherProcess,  // another living process holds it; nothing was changed
  Failed,                // the lock file could not be opened or locked (`error` tells why)
};

class FolderLock {
 public:
  // The hold of `folder` through its lock file `name` (created empty when missing, never
  // written, never removed: it stays after the end). A hold this process already has of the same
  // file is shared: the lock goes when its last holder does. Null unless `status` is Held; on
  // Failed, `error` is the operating system's error number (0 or EISDIR: the name is something
  // other than a plain file). Names are Windows-1252 text. The lock is not inherited by programs started
  // later.
  static std::shared_ptr<FolderLock> Acquire(const std::string& folder, const std::string& name,
                                             FolderLockStatus& status, int& error);

  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Whether `folder` is the folder held, however it is named (false when it cannot be read).
  bool Holds(const std::string& folder) const;

 private:
  struct Identity {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    bool operator==(const Identity&) const = default;
  };
  FolderLock(int descriptor, Identity file, Identity folder);

  int descriptor_;
  Identity file_;    // the lock file, which the holders of this process share
  Identity folder_;  // the folder that holds it
};

}  // namespace os
