// The text archive that reads project files: Boost's text encoding, read from a file held in memory,
// refusing a length or count larger than the characters left and objects nested deeper than
// kProfundidadMaximaCarga. Project files in text are written by Boost's own text archive.
#pragma once

#include <boost/archive/text_iarchive.hpp>
#include <boost/serialization/collection_size_type.hpp>
#include <istream>
#include <string>

#include "mdt/archivo_memoria.h"

namespace mdt {

class ArchivoTextoEntrada : public boost::archive::text_iarchive_impl<ArchivoTextoEntrada> {
  using Base = boost::archive::text_iarchive_impl<ArchivoTextoEntrada>;

 public:
  // `entrada` reads from `buffer` and is imbued with the classic locale by the caller.
  ArchivoTextoEntrada(std::istream& entrada, BufferLectura& buffer, unsigned int flags)
      : Base(entrada, flags), buffer_(buffer) {}

 private:
  friend class boost::archive::detail::interface_iarchive<ArchivoTextoEntrada>;
  friend class boost::archive::basic_text_iarchive<ArchivoTextoEntrada>;
  friend class boost::archive::load_access;

  template <class T>
  void load_override(T& t) {
    const NivelCarga nivel(profundidad_);
    this->Base::load_override(t);
  }
  void load_override(boost::serialization::collection_size_type& cuenta);

  using Base::load;
  void load(std::string& texto);

  BufferLectura& buffer_;
  int profundidad_ = 0;
};

}  // namespace mdt
