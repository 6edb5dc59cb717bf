// Folders and file attributes for the database managers: existence, the read-only attribute,
// listing, creating and removing folders, copying files without overwriting. Names are narrow
// Windows-1252 text crossing to the operating system through os::NativePath. Operations that can
// fail for a reason worth telling the user answer the operating system's error text, empty on
// success.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace os {

bool Exists(const std::string& name);
bool IsFolder(const std::string& name);

// Whether a file is read-only (no write permission for anyone); empty when its attributes cannot
// be read.
std::optional<bool> IsReadOnly(const std::string& name);
// Read-only takes every write permission away; normal gives the owner's back. False on failure.
bool SetReadOnly(const std::string& name, bool readOnly);

// Removes a folder only when it is empty; false otherwise or on failure.
bool RemoveEmptyFolder(const std::string& name);

// Creates one folder (its parent must exist).
std::string MakeFolder(const std::string& name);

struct FolderEntry {
  std::string name;  // the entry's own name, Windows-1252
  bool folder = false;
};
// The entries of a folder except "." and "..", in no particular order. A name the code page
// cannot hold is an error.
std::string ListFolder(const std::string& name, std::vector<FolderEntry>& entries);

// Copies a regular file's bytes and permissions to a new file; never replaces an existing one.
std::string CopyFileNew(const std::string& from, const std::string& to);

// Whether `path` is the folder `folder` or lies inside it at any depth, as the operating system
// reaches both (symbolic links and ".." followed). A `path` that does not exist is taken as its
// parent folder's entry; false when `folder` or that parent cannot be resolved.
bool IsWithinFolder(const std::string& path, const std::string& folder);

}  // namespace os
