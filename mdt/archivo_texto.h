// The text archive that reads project files: Boost's text encoding, read from a file held in memory,
// refusing a length or count larger than the characters left, objects nested deeper than
// kProfundidadMaximaCarga, anything but blanks and line ends after the root object, and the values
// the model refuses. Project files in text are written by Boost's own text archive.
#pragma once

#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/collection_size_type.hpp>
#include <istream>
#include <list>
#include <locale>
#include <sstream>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "mdt/archivo_colecciones.h"
#include "mdt/archivo_control.h"
#include "mdt/archivo_memoria.h"

namespace mdt {

class ArchivoTextoEntrada : public boost::archive::text_iarchive_impl<ArchivoTextoEntrada> {
  using Base = boost::archive::text_iarchive_impl<ArchivoTextoEntrada>;

 public:
  // `entrada` reads from `buffer` and is imbued with the classic locale by the caller.
  ArchivoTextoEntrada(std::istream& entrada, BufferLectura& buffer, unsigned int flags)
      : Base(entrada, flags), buffer_(buffer) {}

  void SoloReferencia() { control_.SoloReferencia(); }
  // The file's name, given in the errors that refuse a value read from it.
  void NombrarFichero(std::string fichero) { control_.NombrarFichero(std::move(fichero)); }
  [[noreturn]] void RechazarValor(const std::string& mensaje, const std::string& campo) const {
    control_.RechazarValor(mensaje, campo);
  }
  // At the end of the root object's load: raises ErrorFinArchivo when characters other than blanks and line
  // ends follow it.
  void ComprobarFinRaiz() const;
  std::size_t Restantes() const { return buffer_.Restantes(); }

  // The characters that Boost's text writer gives `valor` (the smallest encoding of a collection's
  // element is measured through it).
  template <class T>
  static std::size_t TamanoEscrito(const T& valor) {
    std::ostringstream salida;
    salida.imbue(std::locale::classic());
    {
      boost::archive::text_oarchive archivo(salida, boost::archive::no_header | boost::archive::no_tracking);
      archivo << valor;
    }
    return salida.str().size();
  }

  // Registers T with the archive (Boost calls it too before it loads a T*).
  template <class T>
  const boost::archive::detail::basic_pointer_iserializer* register_type(T* t = nullptr) {
    control_.RegistrarPunteros(typeid(T));
    return Base::register_type(t);
  }

 private:
  friend class boost::archive::detail::interface_iarchive<ArchivoTextoEntrada>;
  friend class boost::archive::basic_text_iarchive<ArchivoTextoEntrada>;
  friend class boost::archive::load_access;

  template <class T>
  void load_override(T& t) {
    control_.CargarControlado(t, [&] { this->Base::load_override(t); });
  }
  void load_override(boost::archive::class_id_type& clase) {
    this->Base::load_override(clase);
    control_.ComprobarClase(clase);
  }
  void load_override(boost::serialization::collection_size_type& cuenta);

  using Base::load;
  void load(std::string& texto);

  BufferLectura& buffer_;
  ControlCarga control_;
};

// Collections of the text files load element by element or with a bounded count (CargarVector,
// CargarUnoAUno); Boost's own loaders would size them by the file's count first.
template <class T, class A>
requires(!std::is_arithmetic_v<T>) void load(ArchivoTextoEntrada& ar, std::vector<T, A>& elementos,
                                             unsigned int /*version*/) {
  CargarVector(ar, elementos);
}

template <class T, class A>
void load(ArchivoTextoEntrada& ar, std::list<T, A>& elementos, unsigned int /*version*/) {
  CargarUnoAUno(ar, elementos);
}

}  // namespace mdt
