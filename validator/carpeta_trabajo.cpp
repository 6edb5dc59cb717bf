// The working folder's hold over the operating system's folder lock.
#include "validator/carpeta_trabajo.h"

#include "platform/os/files.h"
#include "platform/os/folder_lock.h"
#include "validator/informe_fiebdc.h"

// The message says that another window of the program is working in the folder, and the folder
// itself is kept for Carpeta().
carpeta_ocupada::carpeta_ocupada(const std::string& carpeta)
    : std::runtime_error("Otra ventana del programa trabaja en la carpeta " + carpeta), carpeta_(carpeta) {}

// Acquire reports its outcome through estado and error. A folder held by another process raises
// carpeta_ocupada, and any other failure that leaves no hold goes to NoSeEscribeFichero with the
// lock file's name and the error code.
std::shared_ptr<os::FolderLock> RetenerCarpetaTrabajo() {
  // An unreadable current directory becomes an empty path, which is passed to Acquire as it is.
  const std::string carpeta = os::CurrentDirectory().value_or("");
  os::FolderLockStatus estado = os::FolderLockStatus::Failed;
  int error = 0;
  std::shared_ptr<os::FolderLock> hold = os::FolderLock::Acquire(carpeta, kCandadoCarpeta, estado, error);
  // This is tested before the null hold, so a folder held elsewhere always raises carpeta_ocupada,
  // whatever Acquire returned.
  if (estado == os::FolderLockStatus::HeldByAnotherProcess) throw carpeta_ocupada(carpeta);
  if (!hold) NoSeEscribeFichero(kCandadoCarpeta, error);
  return hold;
}

// This is true only for an existing hold whose Locks() is false; a null hold gives false.
bool RetieneSinCerrojo(const std::shared_ptr<os::FolderLock>& hold) { return hold && !hold->Locks(); }

bool RetieneCarpetaActual(const std::shared_ptr<os::FolderLock>& hold) {
  // The current directory is read anew at each call, and a null hold gives false.
  return hold && hold->Holds(os::CurrentDirectory().value_or(""));
}
