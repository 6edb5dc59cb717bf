// Database folders: one name for every spelling of a folder (the folded path with its symbolic
// links resolved, and the folder's device and inode), and the folders a copy or a creation makes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ptdb {

struct Folder {
  // Windows-1252, absolute, folded ("." and ".." steps, repeated separators), with symbolic links
  // resolved when the folder exists; empty for an empty path.
  std::string path;
  bool exists = false;
  uint64_t device = 0;
  uint64_t inode = 0;

  // Whether both name one folder: the same path, or the same existing folder by device and inode.
  bool Same(const Folder& other) const;
  // The native (UTF-8) path of the folder's data file.
  std::string DataFile() const;
};

// The folder a database path names; relative paths start at the working directory.
Folder FoldFolder(const char* path);

// Creates a native folder and its missing parents; `created` receives the folders made here,
// outermost first. False when the folder is not there afterwards.
bool MakeFolders(const std::string& native, std::vector<std::string>* created = nullptr);
// Removes the folders that are empty, innermost first (undoes MakeFolders).
void RemoveFolders(const std::vector<std::string>& created);

}  // namespace ptdb
