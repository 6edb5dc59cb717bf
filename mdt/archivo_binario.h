// The binary archives of project and clipboard files: Boost's own binary encoding (class and object
// identifiers, tracking, versions, numbers) except that a string's length and a collection's count
// take 32 bits, little-endian, as the files of the other programs of the suite hold them. Reading
// also refuses a boolean other than 0 or 1, a length or count larger than the bytes left, objects
// nested deeper than kProfundidadMaximaCarga, bytes after the root object, and the values the model
// refuses (RechazarValor, called by the classes' `serialize`).
#pragma once

#include <boost/archive/binary_iarchive_impl.hpp>
#include <boost/archive/binary_oarchive_impl.hpp>
#include <boost/serialization/collection_size_type.hpp>
#include <cstddef>
#include <cstdint>
#include <list>
#include <sstream>
#include <streambuf>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "mdt/archivo_colecciones.h"
#include "mdt/archivo_control.h"
#include "mdt/archivo_memoria.h"

namespace mdt {

class ArchivoBinarioSalida
    : public boost::archive::binary_oarchive_impl<ArchivoBinarioSalida, char, std::char_traits<char>> {
  using Base = boost::archive::binary_oarchive_impl<ArchivoBinarioSalida, char, std::char_traits<char>>;
  using Primitivo =
      boost::archive::basic_binary_oprimitive<ArchivoBinarioSalida, char, std::char_traits<char>>;

 public:
  ArchivoBinarioSalida(std::streambuf& salida, unsigned int flags) : Base(salida, flags) { init(flags); }

 private:
  friend class boost::archive::detail::interface_oarchive<ArchivoBinarioSalida>;
  friend class boost::archive::basic_binary_oarchive<ArchivoBinarioSalida>;
  friend class boost::archive::basic_binary_oprimitive<ArchivoBinarioSalida, char, std::char_traits<char>>;
  friend class boost::archive::save_access;

  using Primitivo::save;
  void save(const std::string& texto);
  void save(const boost::serialization::collection_size_type& cuenta);
  void Guardar32(std::size_t valor);
};

class ArchivoBinarioEntrada
    : public boost::archive::binary_iarchive_impl<ArchivoBinarioEntrada, char, std::char_traits<char>> {
  using Base = boost::archive::binary_iarchive_impl<ArchivoBinarioEntrada, char, std::char_traits<char>>;
  using Primitivo =
      boost::archive::basic_binary_iprimitive<ArchivoBinarioEntrada, char, std::char_traits<char>>;

 public:
  ArchivoBinarioEntrada(BufferLectura& entrada, unsigned int flags)
      : Base(entrada, flags), entrada_(entrada) {
    init(flags);
  }

  void SoloReferencia() { control_.SoloReferencia(); }
  // The file's name, given in the errors that refuse a value read from it.
  void NombrarFichero(std::string fichero) { control_.NombrarFichero(std::move(fichero)); }
  [[noreturn]] void RechazarValor(const std::string& mensaje, const std::string& campo) const {
    control_.RechazarValor(mensaje, campo);
  }
  // At the end of the root object's load: raises ErrorFinArchivo when bytes follow it.
  void ComprobarFinRaiz() const;
  std::size_t Restantes() const { return entrada_.Restantes(); }

  // Registers T with the archive (Boost calls it too before it loads a T*).
  template <class T>
  const boost::archive::detail::basic_pointer_iserializer* register_type(T* t = nullptr) {
    control_.RegistrarPunteros(typeid(T));
    return Base::register_type(t);
  }

  // The bytes that the binary writer gives `valor` (the smallest encoding of a collection's element
  // is measured through it).
  template <class T>
  static std::size_t TamanoEscrito(const T& valor) {
    std::stringbuf salida(std::ios::out | std::ios::binary);
    {
      ArchivoBinarioSalida archivo(salida, boost::archive::no_header | boost::archive::no_tracking);
      archivo << valor;
    }
    return salida.str().size();
  }

 private:
  friend class boost::archive::detail::interface_iarchive<ArchivoBinarioEntrada>;
  friend class boost::archive::basic_binary_iarchive<ArchivoBinarioEntrada>;
  friend class boost::archive::basic_binary_iprimitive<ArchivoBinarioEntrada, char, std::char_traits<char>>;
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

  using Primitivo::load;
  void load(std::string& texto);
  void load(bool& valor);
  std::uint32_t Leer32();

  BufferLectura& entrada_;
  ControlCarga control_;
};

// Collections of the binary files load element by element or with a bounded count
// (CargarVector, CargarUnoAUno); Boost's own loaders would size them by the file's count first.
template <class T, class A>
requires(!std::is_arithmetic_v<T>) void load(ArchivoBinarioEntrada& ar, std::vector<T, A>& elementos,
                                             unsigned int /*version*/) {
  CargarVector(ar, elementos);
}

template <class T, class A>
void load(ArchivoBinarioEntrada& ar, std::list<T, A>& elementos, unsigned int /*version*/) {
  CargarUnoAUno(ar, elementos);
}

}  // namespace mdt
