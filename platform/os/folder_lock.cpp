// The folder hold over flock(2): the lock belongs to the open file description, so the system
// drops it when the process ends; the descriptors are closed on exec, so no started program keeps
// it. The folder's own descriptor is locked where the file system allows it: a lock on a file of
// the folder is lost as soon as its name is removed, renamed or replaced, since the next process
// then locks another file.
#include "platform/os/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/os/codepage.h"

namespace os {

namespace {

// The holds of this process, by folder, while any holder keeps one.
struct Registro {
  std::mutex mutex;
  struct Entrada {
    unsigned long long device;
    unsigned long long inode;
    std::weak_ptr<FolderLock> hold;
  };
  std::vector<Entrada> entradas;
};

Registro& Retenciones() {
  static Registro registro;
  return registro;
}

// A name may be replaced between its opening and its lock a few times in a row at most.
constexpr int kIntentos = 8;

// A lock refused because the file system has none (a network or user-space file system without
// them), not because another process holds it.
bool SinCerrojos(int error) { return error == ENOLCK || error == EOPNOTSUPP || error == ENOTSUP; }

}  // namespace

FolderLock::FolderLock(Form form, int folder, Identity folderIdentity, int file, Identity fileIdentity,
                       std::string name)
    : form_(form),
      folder_(folder),
      folderIdentity_(folderIdentity),
      file_(file),
      fileIdentity_(fileIdentity),
      name_(std::move(name)) {}

FolderLock::~FolderLock() {
  Registro& registro = Retenciones();
  {
    const std::lock_guard<std::mutex> guarda(registro.mutex);
    std::erase_if(registro.entradas, [](const Registro::Entrada& e) { return e.hold.expired(); });
  }
  // Closing the only descriptor of the description releases the lock; the lock file stays.
  if (file_ >= 0) ::close(file_);
  ::close(folder_);
}

std::shared_ptr<FolderLock> FolderLock::Acquire(const std::string& folder, const std::string& name,
                                                FolderLockStatus& status, int& error) {
  status = FolderLockStatus::Failed;
  error = 0;
  const std::string nativa = NativePath(folder.empty() ? "." : folder);
  const std::string nombre = NativePath(name);
  Registro& registro = Retenciones();
  const std::lock_guard<std::mutex> guarda(registro.mutex);
  int carpeta = ::open(nativa.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A folder that may be entered but not read: its lock file can still be locked.
  if (carpeta < 0 && errno == EACCES) carpeta = ::open(nativa.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (carpeta < 0) {
    error = errno;
    return nullptr;
  }
  struct stat datos {};
  if (::fstat(carpeta, &datos) != 0) {
    error = errno;
    ::close(carpeta);
    return nullptr;
  }
  const Identity identidad{datos.st_dev, datos.st_ino};
  for (const Registro::Entrada& e : registro.entradas) {
    if (e.device != identidad.device || e.inode != identidad.inode) continue;
    // A hold whose lock file lost its name is no longer the folder's: a new one is taken.
    if (std::shared_ptr<FolderLock> propia = e.hold.lock(); propia && propia->Current()) {
      ::close(carpeta);
      status = propia->Locks() ? FolderLockStatus::Held : FolderLockStatus::HeldWithoutLock;
      return propia;
    }
  }
  const auto retener = [&](Form forma, int fichero, Identity identidadFichero) {
    std::shared_ptr<FolderLock> hold(
        new FolderLock(forma, carpeta, identidad, fichero, identidadFichero, nombre));
    registro.entradas.push_back({identidad.device, identidad.inode, hold});
    status = forma == Form::None ? FolderLockStatus::HeldWithoutLock : FolderLockStatus::Held;
    return hold;
  };
  const auto fallar = [&](int fallo) -> std::shared_ptr<FolderLock> {
    ::close(carpeta);
    if (fallo == EWOULDBLOCK)
      status = FolderLockStatus::HeldByAnotherProcess;
    else
      error = fallo;
    return nullptr;
  };
  if (::flock(carpeta, LOCK_EX | LOCK_NB) == 0) return retener(Form::Folder, -1, {});
  if (errno == EWOULDBLOCK) return fallar(EWOULDBLOCK);
  // The folder cannot be locked here (EBADF from an NFS client's emulation, which needs a file
  // opened for writing; a file system without locks): its lock file, opened for writing.
  for (int intento = 0; intento < kIntentos; ++intento) {
    // Only a plain file, or nothing, is opened: a FIFO would block the opening, a device would
    // answer it.
    struct stat antes {};
    if (::fstatat(carpeta, nombre.c_str(), &antes, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(antes.st_mode))
      return fallar(S_ISDIR(antes.st_mode) ? EISDIR : 0);
    const int fd = ::openat(carpeta, nombre.c_str(),
                            O_RDWR | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) return fallar(errno == ELOOP ? 0 : errno);  // ELOOP: a symbolic link put there
    struct stat abierto {};
    const bool leido = ::fstat(fd, &abierto) == 0;
    if (!leido || !S_ISREG(abierto.st_mode)) {
      const int fallo = leido ? 0 : errno;
      ::close(fd);
      return fallar(fallo);
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int fallo = errno;
      ::close(fd);
      // No lock at all: the folder is worked in as before there was one, and the caller told.
      if (SinCerrojos(fallo)) return retener(Form::None, -1, {});
      return fallar(fallo);
    }
    // The name must still lead to the file locked: a file put in its place meanwhile is another
    // lock, which the next process would take.
    struct stat ahora {};
    if (::fstatat(carpeta, nombre.c_str(), &ahora, AT_SYMLINK_NOFOLLOW) != 0 ||
        ahora.st_dev != abierto.st_dev || ahora.st_ino != abierto.st_ino) {
      ::close(fd);
      continue;
    }
    return retener(Form::File, fd, {abierto.st_dev, abierto.st_ino});
  }
  return fallar(EAGAIN);
}

bool FolderLock::Current() const {
  if (form_ != Form::File) return true;
  struct stat ahora {};
  return ::fstatat(folder_, name_.c_str(), &ahora, AT_SYMLINK_NOFOLLOW) == 0 &&
         Identity{ahora.st_dev, ahora.st_ino} == fileIdentity_;
}

bool FolderLock::Holds(const std::string& folder) const {
  struct stat carpeta {};
  if (::stat(NativePath(folder.empty() ? "." : folder).c_str(), &carpeta) != 0) return false;
  return Identity{carpeta.st_dev, carpeta.st_ino} == folderIdentity_ && Current();
}

}  // namespace os
