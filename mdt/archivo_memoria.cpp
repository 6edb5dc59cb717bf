/*
 * Reads and writes whole archive files as byte strings, and supplies the pieces a reading archive
 * uses to check a file: a stream buffer over the loaded bytes, a nesting counter and a size check
 * against the bytes left. Failures are raised as boost archive_exception, so callers handle file
 * errors and format errors the same way. Writing goes through a new sibling file that is synced,
 * closed and then renamed over the target.
 */
#include "mdt/archivo_memoria.h"

#include <boost/archive/archive_exception.hpp>
#include <cstdio>
#include <memory>
#include <optional>
#include <utility>

#include "platform/os/files.h"

namespace mdt {

namespace {

// Deleter for unique_ptr, so every throw below still closes an open file.
struct CerrarFicheroArchivo {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

[[noreturn]] void ErrorEntrada(const char* detalle) {
  throw boost::archive::archive_exception(boost::archive::archive_exception::input_stream_error, detalle);
}

[[noreturn]] void ErrorSalida(const std::string& ruta) {
  throw boost::archive::archive_exception(boost::archive::archive_exception::output_stream_error,
                                          ruta.c_str());
}

}  // namespace

BufferLectura::BufferLectura(std::string datos) : datos_(std::move(datos)) {
  char* inicio = datos_.data();
  // The get area spans the owned string in place, so datos_ must not be resized after this.
  setg(inicio, inicio, inicio + datos_.size());
}

NivelCarga::NivelCarga(int& profundidad) : profundidad_(profundidad) {
  // The check comes before the increment, so a throw leaves the counter unchanged and each
  // destructor decrement pairs with an increment.
  if (profundidad_ >= kProfundidadMaximaCarga) {
    throw ErrorAnidamiento();
  }
  ++profundidad_;
}

void ComprobarTamano(std::size_t tamano, std::size_t restantes) {
  if (tamano > restantes) ErrorEntrada("tamano mayor que el fichero");
}

std::string LeerFicheroArchivo(const std::string& ruta) {
  const std::unique_ptr<std::FILE, CerrarFicheroArchivo> fichero(os::OpenFile(ruta, "rb"));
  if (!fichero) ErrorEntrada(ruta.c_str());
  std::string datos;
  char bloque[65536];
  for (;;) {
    const std::size_t leidos = std::fread(bloque, 1, sizeof bloque, fichero.get());
    datos.append(bloque, leidos);
    // A short read means end of file or an error, and ferror below tells which; a file whose size
    // is a multiple of the block ends on one extra zero-byte read.
    if (leidos < sizeof bloque) break;
  }
  if (std::ferror(fichero.get()) != 0) ErrorEntrada(ruta.c_str());
  return datos;
}

void EscribirFicheroArchivo(const std::string& ruta, const std::string& datos) {
  const std::optional<std::string> destino = os::SaveTarget(ruta);
  if (!destino) ErrorSalida(ruta);
  std::string nuevo;
  std::unique_ptr<std::FILE, CerrarFicheroArchivo> fichero;
  // Tries the target plus ".nuevo", then ".nuevo1" up to ".nuevo99", moving on only when the name
  // already exists; any other failure ends the search.
  for (int n = 0; n < 100 && !fichero; ++n) {
    nuevo = *destino + ".nuevo" + (n == 0 ? std::string() : std::to_string(n));
    bool existe = false;
    fichero.reset(os::CreateNewFile(nuevo, &existe));
    if (!fichero && !existe) break;
  }
  if (!fichero) ErrorSalida(ruta);
  bool bien = std::fwrite(datos.data(), 1, datos.size(), fichero.get()) == datos.size();
  // Sync and close run even after a failed write, and each result is and-ed in, so any one failure
  // fails the save.
  bien = os::SyncFile(fichero.get()) && bien;
  // release() hands the file to fclose, so the deleter does not close it a second time.
  bien = std::fclose(fichero.release()) == 0 && bien;
  if (!bien || !os::ReplaceFile(nuevo, *destino)) {
    os::RemoveFile(nuevo);
    ErrorSalida(ruta);
  }
}

}  // namespace mdt
