// Loading shared libraries by absolute path: immediate binding, symbols kept local to the
// library, a failure classed from the file itself, symbol lookup and unloading.
#pragma once

#include <string>
#include <string_view>

namespace os {

// Why a load failed.
enum class LibraryFailure {
  kNone,         // loaded
  kRefused,      // empty, blank or relative path: the system loader is not called
  kMissingFile,  // no file at the path
  kOtherWidth,   // an ELF file of the other class (32-bit on a 64-bit build, or the reverse)
  kOther,        // anything else the system loader refused
};

struct LibraryLoad {
  void* handle = nullptr;
  LibraryFailure failure = LibraryFailure::kNone;
  int width = 0;        // with kOtherWidth: the file's own width, 32 or 64
  std::string message;  // the system loader's own explanation, when it gave one
};

// Loads the library at `path` (Windows-1252, through NativePath). Only an absolute path reaches
// the system loader: an empty path would load the program itself and a bare name would be looked
// for along the library search path.
LibraryLoad LoadSharedLibrary(std::string_view path);

// The address of an exported symbol; null when the library does not export it.
void* FindSymbol(void* handle, const char* name);

// Unloads; false for a null handle or when the system refuses.
bool UnloadSharedLibrary(void* handle);

// The width of the running program's code: 32 or 64.
constexpr int ProgramWidth() { return static_cast<int>(sizeof(void*) * 8); }

// How many times the system loader has been called in this process (tests check that refused
// paths never reach it).
int SystemLoaderCalls();

}  // namespace os
