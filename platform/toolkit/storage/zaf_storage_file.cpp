// An open storage object: its bytes in memory, read and written at a position.
#include "platform/toolkit/storage/zaf_storage.h"

#include <cstring>
#include <limits>

namespace {
// Capacity given to an empty object on its first write. After that the capacity doubles until the
// write fits: writing 100 bytes at position 0 of an empty object grows it from 60 to 120 bytes,
// while the length becomes 100.
constexpr std::int32_t kCapacidadNueva = 60;
}

ZafStorageFile::ZafStorageFile(ZafDirectoryElement* entrada, int banderas, bool escribible)
    : ZafFile(banderas), escribible_(escribible), entrada_(entrada) {}

// Copies only what lies between the position and the length. A read at or past the end returns 0
// and leaves the position where it was.
int ZafStorageFile::LeerBloque(void* datos, int tamano) {
  if (tamano <= 0) return 0;
  const int n = std::min(tamano, longitud_ - posicion_);
  if (n <= 0) return 0;
  std::memcpy(datos, datos_.data() + posicion_, static_cast<std::size_t>(n));
  posicion_ += n;
  return n;
}

int ZafStorageFile::EscribirBloque(const void* datos, int tamano) {
  if (tamano <= 0) return 0;
  // The sum is checked in 64 bits, so posicion_ plus tamano cannot overflow the 32-bit position
  // and length.
  if (!escribible_ ||
      static_cast<std::int64_t>(posicion_) + tamano > std::numeric_limits<std::int32_t>::max()) {
    PonerEstado(ZAF_ERROR_WRITE);
    return 0;
  }
  const std::int32_t fin = posicion_ + tamano;
  if (static_cast<std::size_t>(fin) > datos_.size()) {
    std::size_t capacidad = datos_.empty() ? kCapacidadNueva : datos_.size();
    while (capacidad < static_cast<std::size_t>(fin)) capacidad *= 2;
    datos_.resize(capacidad);
  }
  std::memcpy(datos_.data() + posicion_, datos, static_cast<std::size_t>(tamano));
  posicion_ = fin;
  // Writing inside the existing bytes keeps the length; only a write that reaches past the end
  // extends it.
  longitud_ = std::max(longitud_, fin);
  modificado_ = true;
  return tamano;
}

// Any origin other than start or current counts from the length. The target must lie from 0 to the
// length inclusive; otherwise the position stays and the status is set.
int ZafStorageFile::Posicionar(std::int64_t desplazamiento, ZafSeek origen) {
  const std::int64_t base = origen == ZAF_SEEK_START ? 0 : origen == ZAF_SEEK_CURRENT ? posicion_ : longitud_;
  const std::int64_t destino = base + desplazamiento;
  if (destino < 0 || destino > longitud_) {
    PonerEstado(ZAF_ERROR_SEEK);
    return -1;
  }
  posicion_ = static_cast<std::int32_t>(destino);
  return 0;
}
