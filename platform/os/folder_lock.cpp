// The folder hold over flock(2): the lock belongs to the open file description, so the system
// drops it when the process ends; the descriptors are closed on exec, so no started program keeps
// it. The folder's own descriptor is locked where the file system allows it: a lock on a file of
// the folder is lost as soon as its name is removed, renamed or replaced, since the next process
// then locks another file.
#include "platform/os/folder_lock.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/vfs.h>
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
// them), not because another process holds it. (ENOTSUP is EOPNOTSUPP here.)
bool SinCerrojos(int error) { return error == ENOLCK || error == EOPNOTSUPP; }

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
  const std::lock_guard<std::mutex> guarda(registro.mutex);
  std::erase_if(registro.entradas, [](const Registro::Entrada& e) { return e.hold.expired(); });
  // Closing the only descriptor of the description releases the lock (while no holder of this
  // process may ask for it again); the lock file stays.
  if (file_ >= 0) ::close(file_);
  ::close(folder_);
}

namespace {

// What asking for the lock file's lock came to.
enum class Fichero {
  Tomado,       // locked; its descriptor and identity are given
  Ocupado,      // another process holds it
  SinCerrojos,  // the file system offers no lock
  Fallo,        // it could not be opened or locked (the error number is given)
};

// The lock of the lock file `nombre` of the folder open as `carpeta`, opened for writing, made
// empty when missing; only a plain file, or nothing, is opened: a FIFO would block the opening, a
// device would answer it.
Fichero TomarFichero(int carpeta, const std::string& nombre, int& fd, struct stat& abierto, int& error) {
  for (int intento = 0; intento < kIntentos; ++intento) {
    struct stat antes {};
    if (::fstatat(carpeta, nombre.c_str(), &antes, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(antes.st_mode)) {
      error = S_ISDIR(antes.st_mode) ? EISDIR : 0;
      return Fichero::Fallo;
    }
    fd = ::openat(carpeta, nombre.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY,
                  0644);
    if (fd < 0) {
      error = errno == ELOOP ? 0 : errno;  // ELOOP: a symbolic link put there meanwhile
      return Fichero::Fallo;
    }
    const bool leido = ::fstat(fd, &abierto) == 0;
    if (!leido || !S_ISREG(abierto.st_mode)) {
      error = leido ? 0 : errno;
      ::close(fd);
      return Fichero::Fallo;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      error = errno;
      ::close(fd);
      if (error == EWOULDBLOCK) return Fichero::Ocupado;
      return SinCerrojos(error) ? Fichero::SinCerrojos : Fichero::Fallo;
    }
    // The name must still lead to the file locked: a file put in its place meanwhile is another
    // lock, which the next process would take.
    struct stat ahora {};
    if (::fstatat(carpeta, nombre.c_str(), &ahora, AT_SYMLINK_NOFOLLOW) == 0 &&
        ahora.st_dev == abierto.st_dev && ahora.st_ino == abierto.st_ino)
      return Fichero::Tomado;
    ::close(fd);
  }
  error = EAGAIN;
  return Fichero::Fallo;
}

// Whether a lock on the folder open as `carpeta` keeps out only this machine's processes: the
// network file systems that lock a file on the server lock a folder on the client alone (their
// folders have no lock operation of their own).
bool CerrojoSoloLocal(int carpeta) {
  struct statfs sistema {};
  if (::fstatfs(carpeta, &sistema) != 0) return false;
  switch (static_cast<unsigned long>(sistema.f_type)) {
    case NFS_SUPER_MAGIC:
    case SMB_SUPER_MAGIC:
    case CIFS_SUPER_MAGIC:
    case SMB2_SUPER_MAGIC:
      return true;
    default:
      return false;
  }
}

}  // namespace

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
  int fd = -1;
  struct stat fichero {};
  int fallo = 0;
  if (::flock(carpeta, LOCK_EX | LOCK_NB) == 0) {
    if (!CerrojoSoloLocal(carpeta)) return retener(Form::Folder, -1, {});
    // On a network file system the folder's lock keeps out this machine's processes; the lock
    // file, locked on the server, those of the others.
    switch (TomarFichero(carpeta, nombre, fd, fichero, fallo)) {
      case Fichero::Tomado:
        return retener(Form::FolderAndFile, fd, {fichero.st_dev, fichero.st_ino});
      case Fichero::Ocupado:
        return fallar(EWOULDBLOCK);
      case Fichero::SinCerrojos:  // the server's locks are not used (a mount without them)
        return retener(Form::Folder, -1, {});
      case Fichero::Fallo:
        return fallar(fallo);
    }
  }
  if (errno == EWOULDBLOCK) return fallar(EWOULDBLOCK);
  // The folder cannot be locked here (a file system that refuses folders' locks, or offers none; a
  // folder that can only be entered): its lock file alone.
  switch (TomarFichero(carpeta, nombre, fd, fichero, fallo)) {
    case Fichero::Tomado:
      return retener(Form::File, fd, {fichero.st_dev, fichero.st_ino});
    case Fichero::Ocupado:
      return fallar(EWOULDBLOCK);
    case Fichero::SinCerrojos:  // the folder is worked in as before there was a lock, the caller told
      return retener(Form::None, -1, {});
    case Fichero::Fallo:
      break;
  }
  return fallar(fallo);
}

bool FolderLock::Current() const {
  // Beside the folder's lock the lock file only keeps other machines out: the hold is the folder's.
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
