// A library preloaded (LD_PRELOAD) into a test's second process to stand for a file system whose
// locks differ from a local disk's, as KALVIO_FLOCK says:
// - "nfs": an NFS client (fstatfs says so). It places flock(2) locks on files as byte-range locks
//   on the server: an exclusive one needs a file opened for writing (EBADF otherwise). A folder has
//   no lock operation of its own there: its lock is this machine's alone (the system's here);
// - "nfs-otra-maquina": the same client on another machine: a folder's lock takes nothing here;
// - "carpetas-no": a file system that refuses folders' locks (EBADF), and locks files;
// - "sin-cerrojos": a file system that offers no lock at all: every flock fails with ENOLCK.
// Unset, every call is the system's.
#include <errno.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {

bool Modo(const char* nombre) {
  const char* modo = std::getenv("KALVIO_FLOCK");
  return modo && std::strcmp(modo, nombre) == 0;
}

bool Nfs() { return Modo("nfs") || Modo("nfs-otra-maquina"); }

}  // namespace

extern "C" __attribute__((visibility("default"))) int flock(int fd, int operation) {
  if (Modo("sin-cerrojos")) {
    errno = ENOLCK;
    return -1;
  }
  struct stat datos {};
  if (::fstat(fd, &datos) != 0) return -1;
  const bool carpeta = S_ISDIR(datos.st_mode);
  if (carpeta && Modo("carpetas-no")) {
    errno = EBADF;
    return -1;
  }
  if (carpeta && Modo("nfs-otra-maquina")) return 0;
  if (!carpeta && Nfs() && (operation & LOCK_EX) != 0) {
    const int estado = ::fcntl(fd, F_GETFL);
    if (estado < 0) return -1;
    if ((estado & O_ACCMODE) == O_RDONLY || (estado & O_PATH) != 0) {
      errno = EBADF;
      return -1;
    }
  }
  return static_cast<int>(::syscall(SYS_flock, fd, operation));
}

extern "C" __attribute__((visibility("default"))) int fstatfs(int fd, struct statfs* datos) {
  if (::syscall(SYS_fstatfs, fd, datos) != 0) return -1;
  if (Nfs()) datos->f_type = NFS_SUPER_MAGIC;
  return 0;
}
