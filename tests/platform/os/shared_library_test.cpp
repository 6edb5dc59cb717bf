// Loading shared libraries: only absolute paths reach the system loader, failures are classed
// from the file, symbols are found and libraries unload.
#include "platform/os/shared_library.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/directorio_temporal.h"

namespace {

// Path of the test module, given to the build as a definition; each test copies it into its
// temporary folder, so every load goes through a path there.
const std::string kModulo = KALVIO_MODULO_PRUEBA;

// Binary mode keeps the bytes as given, and the stream closes when the function returns, so the
// file is complete before any load is tried.
void Escribir(const std::filesystem::path& ruta, const std::string& bytes) {
  std::ofstream f(ruta, std::ios::binary);
  f << bytes;
}

// An ELF header of the given class (1: 32-bit, 2: 64-bit) padded to 64 bytes.
std::string CabeceraElf(char clase) {
  // The magic, then the class byte, then little-endian data and header version 1 as the ELF
  // standard places them; the zeros after them are the padding.
  std::string bytes = std::string("\x7F") + "ELF" + clase + "\x01\x01";
  bytes.resize(64, '\0');
  return bytes;
}

}  // namespace

TEST(SharedLibraryTest, PathsThatAreNotAbsoluteNeverReachTheSystemLoader) {
  DirectorioTemporal directorio;
  std::filesystem::copy_file(kModulo, "modulo.so");
  // Empty, blank, relative and bare names, and one starting with a backslash: none of them is
  // absolute, so the system's search rules never get to pick a file such as the installed
  // libc.so.6.
  for (const std::string ruta : {"", "   ", "modulo.so", "./modulo.so", "libc.so.6", "\\modulo.so"}) {
    // The counter is read per path, so a loader call made for one case cannot be hidden by
    // another.
    const int antes = os::SystemLoaderCalls();
    const os::LibraryLoad carga = os::LoadSharedLibrary(ruta);
    EXPECT_EQ(carga.handle, nullptr) << ruta;
    EXPECT_EQ(carga.failure, os::LibraryFailure::kRefused) << ruta;
    EXPECT_EQ(os::SystemLoaderCalls(), antes) << ruta;
  }
}

TEST(SharedLibraryTest, FailuresAreClassedFromTheFile) {
  DirectorioTemporal directorio;
  const std::string carpeta = directorio.Ruta().string();
  Escribir(directorio.Ruta() / "elf32.dll", CabeceraElf(1));
  Escribir(directorio.Ruta() / "texto.dll", "no es una biblioteca");
  // Picks a header of the class this program is not: a 64-bit program gets the 32-bit one already
  // written, and any other gets a 64-bit one written on the next line.
  const std::string otraClase = carpeta + (os::ProgramWidth() == 64 ? "/elf32.dll" : "/elf64.dll");
  if (os::ProgramWidth() != 64) Escribir(directorio.Ruta() / "elf64.dll", CabeceraElf(2));

  const os::LibraryLoad falta = os::LoadSharedLibrary(carpeta + "/no_existe.dll");
  EXPECT_EQ(falta.failure, os::LibraryFailure::kMissingFile);
  const os::LibraryLoad ancho = os::LoadSharedLibrary(otraClase);
  EXPECT_EQ(ancho.failure, os::LibraryFailure::kOtherWidth);
  // The width reported is the file's, not the program's: a 64-bit program expects 32 here.
  EXPECT_EQ(ancho.width, os::ProgramWidth() == 64 ? 32 : 64);
  // Plain text is neither a missing file nor an ELF of the other class, so it falls to kOther.
  const os::LibraryLoad otra = os::LoadSharedLibrary(carpeta + "/texto.dll");
  EXPECT_EQ(otra.failure, os::LibraryFailure::kOther);
  EXPECT_EQ(otra.handle, nullptr);
}

TEST(SharedLibraryTest, LoadsByAbsolutePathFindsSymbolsAndUnloads) {
  DirectorioTemporal directorio;
  const std::string ruta = (directorio.Ruta() / "modulo.dll").string();
  // The ".dll" name still loads, so the extension takes no part in accepting a path.
  std::filesystem::copy_file(kModulo, ruta);
  const os::LibraryLoad carga = os::LoadSharedLibrary(ruta);
  ASSERT_NE(carga.handle, nullptr) << carga.message;
  EXPECT_EQ(carga.failure, os::LibraryFailure::kNone);
  // The module's SimboloPrueba is called as a function taking nothing and returning int, and must
  // return 42.
  auto* simbolo = reinterpret_cast<int (*)()>(os::FindSymbol(carga.handle, "SimboloPrueba"));
  ASSERT_NE(simbolo, nullptr);
  EXPECT_EQ(simbolo(), 42);
  EXPECT_EQ(os::FindSymbol(carga.handle, "NoExiste"), nullptr);
  EXPECT_TRUE(os::UnloadSharedLibrary(carga.handle));
  // A null handle is refused rather than passed on.
  EXPECT_FALSE(os::UnloadSharedLibrary(nullptr));
}
