// A library preloaded (LD_PRELOAD) into a test's second process to stand for a file system whose
// locks differ from a local disk's, as KALVIO_FLOCK says:
// - "nfs": an NFS client, which places flock(2) locks as byte-range locks on the server: an
//   exclusive lock needs a descriptor opened for writing, so a folder's descriptor, or a file's
//   opened only for reading, fails with EBADF; other locks are the system's;
// - "sin-cerrojos": a file system that offers no lock at all: every flock fails with ENOLCK.
// Unset, every call is the system's.
#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

extern "C" __attribute__((visibility("default"))) int flock(int fd, int operation) {
  const char* modo = std::getenv("KALVIO_FLOCK");
  if (modo && std::strcmp(modo, "sin-cerrojos") == 0) {
    errno = ENOLCK;
    return -1;
  }
  if (modo && std::strcmp(modo, "nfs") == 0 && (operation & LOCK_EX) != 0) {
    const int estado = ::fcntl(fd, F_GETFL);
    if (estado < 0) return -1;
    if ((estado & O_ACCMODE) == O_RDONLY || (estado & O_PATH) != 0) {
      errno = EBADF;
      return -1;
    }
  }
  return static_cast<int>(::syscall(SYS_flock, fd, operation));
}
