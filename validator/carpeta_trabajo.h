// The working folder's hold: one window of the program works in a folder at a time, from its
// start to its end, because its report "fiebdc.err" and its working database "RUROROVE" have fixed
// names there. The hold is an advisory lock on the folder itself (and on its file "kalvio.lock" in
// a network folder, or on that file alone where the folder cannot be locked), which the system
// lets go when the process ends, however it ends.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

namespace os {
class FolderLock;
}

// The lock file of a network working folder, or of one that cannot itself be locked: made empty
// at the first start there, never written, never removed.
inline constexpr const char* kCandadoCarpeta = "kalvio.lock";

// Another process of the program holds the working folder; nothing of it was touched. The text
// (what()) is the Spanish message; `Carpeta` is the folder (Windows-1252).
class carpeta_ocupada : public std::runtime_error {
 public:
  explicit carpeta_ocupada(const std::string& carpeta);
  const std::string& Carpeta() const { return carpeta_; }

 private:
  std::string carpeta_;
};

// This process's hold of the working directory, shared with every other holder of it in the
// process. Raises carpeta_ocupada when another process holds it, std::runtime_error naming the
// lock file, the folder and the cause when the folder cannot be locked and its lock file cannot
// be made or locked; nothing in the folder changes then. Where the folder's file system offers no
// lock at all the hold keeps no other process out (RetieneSinCerrojo).
std::shared_ptr<os::FolderLock> RetenerCarpetaTrabajo();

// Whether `hold` keeps no other process out: the folder's file system offers no lock.
bool RetieneSinCerrojo(const std::shared_ptr<os::FolderLock>& hold);

// Whether `hold` is a hold of the current working directory.
bool RetieneCarpetaActual(const std::shared_ptr<os::FolderLock>& hold);
