// The bytes of an earthworks file held in memory while an archive reads them, and the checks that
// keep a damaged or crafted file from asking for more than it holds or from nesting without end.
#pragma once

#include <boost/archive/archive_exception.hpp>
#include <cstddef>
#include <streambuf>
#include <string>
#include <string_view>

namespace mdt {

// A read-only stream buffer over a file's whole contents; it knows how many bytes are left.
class BufferLectura : public std::streambuf {
 public:
  explicit BufferLectura(std::string datos);
  BufferLectura(const BufferLectura&) = delete;
  BufferLectura& operator=(const BufferLectura&) = delete;

  std::size_t Restantes() const { return static_cast<std::size_t>(egptr() - gptr()); }
  // The bytes not read yet.
  std::string_view Pendientes() const { return {gptr(), Restantes()}; }

 private:
  std::string datos_;
};

// Objects loaded inside objects recurse; a load nested deeper than this fails. The count is of
// the archive's nested reads (about a dozen for each object inside another): some four hundred
// objects deep, where a saved project reaches about a dozen.
inline constexpr int kProfundidadMaximaCarga = 5000;

// The archive error of a load nested deeper than kProfundidadMaximaCarga.
class ErrorAnidamiento : public boost::archive::archive_exception {
 public:
  ErrorAnidamiento() : archive_exception(archive_exception::other_exception) {}
  const char* what() const noexcept override { return "objetos anidados demasiado profundos"; }
};

// The archive error of a file with bytes after the end of its root object (a text file may end in
// blanks and line ends): not a file of its kind.
class ErrorFinArchivo : public boost::archive::archive_exception {
 public:
  ErrorFinArchivo() : archive_exception(archive_exception::invalid_signature) {}
  const char* what() const noexcept override { return "datos tras el final del archivo"; }
};

// Counts the nesting of the loads in progress; the counter is the archive's.
class NivelCarga {
 public:
  explicit NivelCarga(int& profundidad);
  NivelCarga(const NivelCarga&) = delete;
  NivelCarga& operator=(const NivelCarga&) = delete;
  ~NivelCarga() { --profundidad_; }

 private:
  int& profundidad_;
};

// Raises the archive's error when a length or count claims more than the bytes left.
void ComprobarTamano(std::size_t tamano, std::size_t restantes);

// Reads a whole file as bytes; raises the archive's input stream error when it cannot.
std::string LeerFicheroArchivo(const std::string& ruta);
// Writes the bytes in place of the file by replacement (a new file beside it, synced, then
// renamed over it); raises the archive's output stream error, with no file left, when it cannot.
void EscribirFicheroArchivo(const std::string& ruta, const std::string& datos);

}  // namespace mdt
