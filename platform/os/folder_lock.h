// A process's hold of a folder: an advisory lock on the folder itself, which the operating system
// releases when the process ends, however it ends, and which nothing done to the names inside the
// folder can take away. Where the folder cannot be locked the lock is on a file of a fixed name in
// the folder, opened for writing (an NFS client places flock locks on files as byte-range locks on
// the server, which need a file opened for writing); on a network file system, whose folders lock
// on this machine only, that file is locked too, so that other machines are kept out. Where the
// file system offers no lock at all, the process works in the folder without one, and is told so.
// One process holds a folder at a time; inside the process every holder of the same folder shares
// one hold.
#pragma once

#include <memory>
#include <string>

namespace os {

// What asking for a folder's hold came to.
enum class FolderLockStatus {
  Held,                  // this process holds the folder
  HeldByAnotherProcess,  // another living process holds it; nothing was changed
  Failed,                // the folder, or its lock file, could not be opened or locked (`error` tells why)
  HeldWithoutLock,       // this process works in the folder, whose file system offers no lock:
                         // other processes are not kept out
};

class FolderLock {
 public:
  // The hold of `folder`: a lock on the folder; where the folder cannot be locked, or its lock
  // keeps out this machine's processes alone (NFS, SMB), on its lock file `name` too (created
  // empty when missing, never written, never removed: it stays after the end),
  // whose place is looked at before it is opened, so that nothing there but a plain file is
  // opened. A hold this process already has of the same folder is shared: the lock goes when its
  // last holder does. Null unless `status` is Held or HeldWithoutLock; on Failed, `error` is the
  // operating system's error number (0 or EISDIR: the lock file's name is something other than a
  // plain file). Names are Windows-1252 text. The lock is not inherited by programs started later.
  static std::shared_ptr<FolderLock> Acquire(const std::string& folder, const std::string& name,
                                             FolderLockStatus& status, int& error);

  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Whether `folder` is the folder held, however it is named (false when it cannot be read), and,
  // held through its lock file alone, whether the file's name still leads to the file locked (once
  // it does not, another process may lock a new one).
  bool Holds(const std::string& folder) const;
  // Whether other processes are kept out (false where the file system offers no lock).
  bool Locks() const { return form_ != Form::None; }

 private:
  struct Identity {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    bool operator==(const Identity&) const = default;
  };
  enum class Form {
    Folder,         // the folder's own descriptor is locked
    FolderAndFile,  // both, on a network file system that locks folders on this machine only
    File,           // the lock file's descriptor is locked: the folder cannot be
    None,           // nothing could be locked
  };
  FolderLock(Form form, int folder, Identity folderIdentity, int file, Identity fileIdentity,
             std::string name);
  // Whether the lock is still the folder's: held through a lock file, the name leads to it.
  bool Current() const;

  Form form_;
  int folder_;               // a descriptor of the folder (locked in the form Folder)
  Identity folderIdentity_;  // the folder, by which the holders of this process share the hold
  int file_;                 // the lock file's descriptor in the form File; -1 otherwise
  Identity fileIdentity_;    // the lock file in the form File
  std::string name_;         // the lock file's name in the folder (native)
};

}  // namespace os
