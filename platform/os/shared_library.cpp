// Shared libraries through the dynamic linker.
#include "platform/os/shared_library.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <atomic>
#include <cctype>
#include <cstdio>

#include "platform/os/codepage.h"

namespace os {
namespace {

// Counts the calls that reach dlopen, for SystemLoaderCalls; it is atomic so that loads from
// several threads each count.
std::atomic<int> llamadasCargador{0};

// True for a text of blanks only, and also for an empty text, since the loop then never runs.
bool EnBlanco(std::string_view texto) {
  for (const char c : texto) {
    if (!std::isspace(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// The ELF class of the file (32 or 64), 0 when it is no ELF file or cannot be read.
int AnchoElf(const std::string& nativa) {
  std::FILE* f = std::fopen(nativa.c_str(), "rb");
  if (!f) return 0;
  // The first five bytes are enough: four for the ELF magic, then the class byte, which the ELF
  // format sets to 1 for 32-bit and 2 for 64-bit files.
  unsigned char cabecera[5] = {};
  const std::size_t leidos = std::fread(cabecera, 1, sizeof cabecera, f);
  std::fclose(f);
  if (leidos != sizeof cabecera || cabecera[0] != 0x7F || cabecera[1] != 'E' || cabecera[2] != 'L' ||
      cabecera[3] != 'F')
    return 0;
  if (cabecera[4] == 1) return 32;
  if (cabecera[4] == 2) return 64;
  return 0;
}

}  // namespace

LibraryLoad LoadSharedLibrary(std::string_view path) {
  LibraryLoad carga;
  // A relative path such as "lib/x.so", or one starting with a blank such as " /x.so", is refused
  // here, before the counter moves.
  if (path.empty() || EnBlanco(path) || path.front() != '/') {
    carga.failure = LibraryFailure::kRefused;
    return carga;
  }
  const std::string nativa = NativePath(path);
  ++llamadasCargador;
  // Clears any earlier message, so that the one read after a failed dlopen belongs to this call.
  dlerror();
  carga.handle = dlopen(nativa.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (carga.handle) return carga;
  if (const char* error = dlerror()) carga.message = error;
  // The failure is classed from the file itself: no file first, then an ELF file of the other
  // width; a non-ELF file or an unreadable header gives 0 and falls through to kOther.
  struct stat st {};
  if (stat(nativa.c_str(), &st) != 0) {
    carga.failure = LibraryFailure::kMissingFile;
    return carga;
  }
  const int ancho = AnchoElf(nativa);
  // For example, a 32-bit library on a 64-bit build gives kOtherWidth with width 32.
  if (ancho != 0 && ancho != ProgramWidth()) {
    carga.failure = LibraryFailure::kOtherWidth;
    carga.width = ancho;
    return carga;
  }
  carga.failure = LibraryFailure::kOther;
  return carga;
}

void* FindSymbol(void* handle, const char* name) {
  if (!handle || !name) return nullptr;
  return dlsym(handle, name);
}

bool UnloadSharedLibrary(void* handle) { return handle && dlclose(handle) == 0; }

int SystemLoaderCalls() { return llamadasCargador.load(); }

}  // namespace os
