// The folder hold over flock(2): the lock belongs to the open file description, so the system
// drops it when the process ends; the descriptor is closed on exec, so no started program keeps it.
#include "platform/os/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <vector>

#include "platform/os/codepage.h"

namespace os {

namespace {

// The holds of this process, by lock file, while any holder keeps one.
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

}  // namespace

FolderLock::FolderLock(int descriptor, Identity file, Identity folder)
    : descriptor_(descriptor), file_(file), folder_(folder) {}

FolderLock::~FolderLock() {
  Registro& registro = Retenciones();
  {
    const std::lock_guard<std::mutex> guarda(registro.mutex);
    std::erase_if(registro.entradas, [this](const Registro::Entrada& e) {
      return e.device == file_.device && e.inode == file_.inode;
    });
  }
  // Closing the only descriptor of the description releases the lock; the file stays.
  ::close(descriptor_);
}

std::shared_ptr<FolderLock> FolderLock::Acquire(const std::string& folder, const std::string& name,
                                                FolderLockStatus& status, int& error) {
  status = FolderLockStatus::Failed;
  error = 0;
  const std::string nativa = NativePath(folder.empty() ? "." : folder);
  const std::string ruta = nativa + (nativa.back() == '/' ? "" : "/") + NativePath(name);
  Registro& registro = Retenciones();
  const std::lock_guard<std::mutex> guarda(registro.mutex);
  for (int intento = 0; intento < kIntentos; ++intento) {
    const int fd = ::open(ruta.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0644);
    if (fd < 0) {
      error = errno == ELOOP ? 0 : errno;  // a symbolic link in the lock file's place
      return nullptr;
    }
    struct stat abierto {};
    const bool leido = ::fstat(fd, &abierto) == 0;
    if (!leido || !S_ISREG(abierto.st_mode)) {
      error = leido ? 0 : errno;
      ::close(fd);
      return nullptr;
    }
    for (const Registro::Entrada& e : registro.entradas) {
      if (e.device != abierto.st_dev || e.inode != abierto.st_ino) continue;
      if (std::shared_ptr<FolderLock> propia = e.hold.lock()) {
        ::close(fd);
        status = FolderLockStatus::Held;
        return propia;
      }
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int fallo = errno;
      ::close(fd);
      if (fallo == EWOULDBLOCK) {
        status = FolderLockStatus::HeldByAnotherProcess;
        return nullptr;
      }
      error = fallo;
      return nullptr;
    }
    // The name must still lead to the file locked: a file put in its place meanwhile is another
    // lock, which the next process would take.
    struct stat ahora {};
    if (::stat(ruta.c_str(), &ahora) != 0 || ahora.st_dev != abierto.st_dev ||
        ahora.st_ino != abierto.st_ino) {
      ::close(fd);
      continue;
    }
    struct stat carpeta {};
    if (::stat(nativa.c_str(), &carpeta) != 0) {
      error = errno;
      ::close(fd);
      return nullptr;
    }
    std::shared_ptr<FolderLock> hold(
        new FolderLock(fd, {abierto.st_dev, abierto.st_ino}, {carpeta.st_dev, carpeta.st_ino}));
    registro.entradas.push_back({abierto.st_dev, abierto.st_ino, hold});
    status = FolderLockStatus::Held;
    return hold;
  }
  error = EAGAIN;
  return nullptr;
}

bool FolderLock::Holds(const std::string& folder) const {
  struct stat carpeta {};
  if (::stat(NativePath(folder.empty() ? "." : folder).c_str(), &carpeta) != 0) return false;
  return Identity{carpeta.st_dev, carpeta.st_ino} == folder_;
}

}  // namespace os
