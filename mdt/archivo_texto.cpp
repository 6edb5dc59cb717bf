/*
 * Text reader overrides that check every length and count against the characters still in the
 * buffer before anything is sized, and check that only blanks follow the root object.
 */
#include "mdt/archivo_texto.h"

#include <boost/archive/archive_exception.hpp>
#include <cstddef>

namespace mdt {

void ArchivoTextoEntrada::load_override(boost::serialization::collection_size_type& cuenta) {
  this->Base::load_override(cuenta);
  // For example, a count of a million with ten characters left fails here, before any element is
  // built.
  ComprobarTamano(static_cast<std::size_t>(cuenta), buffer_.Restantes());
}

void ArchivoTextoEntrada::ComprobarFinRaiz() const {
  // Nested loads return at once; only the root object's end is checked.
  if (!control_.EnRaiz()) return;
  for (const char c : buffer_.Pendientes()) {
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') throw ErrorFinArchivo();
  }
}

void ArchivoTextoEntrada::load(std::string& texto) {
  std::size_t longitud = 0;
  Base::load(longitud);
  // The space between the length and the text.
  is.get();
  // For example, a length of 5 with 3 characters left raises input_stream_error before resize
  // allocates.
  ComprobarTamano(longitud, buffer_.Restantes());
  texto.resize(longitud);
  // An empty string skips the read entirely.
  if (longitud > 0 && !is.read(texto.data(), static_cast<std::streamsize>(longitud))) {
    throw boost::archive::archive_exception(boost::archive::archive_exception::input_stream_error);
  }
}

}  // namespace mdt
