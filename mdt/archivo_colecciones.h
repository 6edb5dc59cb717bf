// How the earthworks archive readers load vectors and lists, in Boost's own layout (count, item
// version, elements): so that a crafted count cannot make a load hold far more than the file.
// Elements that may move once loaded are read one by one, the collection growing only by what was
// read; a vector of objects loaded in place (whose addresses the loaders record) is sized at once,
// its count first bounded by the bytes left over the smallest encoding of one element.
#pragma once

#include <boost/archive/basic_archive.hpp>
#include <boost/serialization/collection_size_type.hpp>
#include <boost/serialization/item_version_type.hpp>
#include <boost/serialization/level.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/tracking.hpp>
#include <cstddef>
#include <type_traits>
#include <vector>

#include "mdt/archivo_memoria.h"

namespace mdt {

// The loaders record the address of a T loaded in place (ControlCarga::AntesDeObjeto): such an
// element must not move after it is read.
template <class T>
inline constexpr bool kSeRegistraEnSitio =
    std::is_class_v<T> &&
    (boost::serialization::implementation_level<T>::value >= boost::serialization::object_class_info ||
     (boost::serialization::implementation_level<T>::value == boost::serialization::object_serializable &&
      boost::serialization::tracking_level<T>::value != boost::serialization::track_never));

// The count and the item version that precede the elements.
template <class Archive>
std::size_t LeerCuentaColeccion(Archive& ar) {
  const boost::archive::library_version_type version(ar.get_library_version());
  boost::serialization::collection_size_type cuenta;
  ar >> BOOST_SERIALIZATION_NVP(cuenta);
  boost::serialization::item_version_type versionElemento(0);
  if (boost::archive::library_version_type(3) < version) ar >> BOOST_SERIALIZATION_NVP(versionElemento);
  return static_cast<std::size_t>(cuenta);
}

// Appends the elements one by one (a list's nodes never move; a vector's elements may, which only
// elements whose address nothing records allow).
template <class Archive, class Contenedor>
void CargarUnoAUno(Archive& ar, Contenedor& contenedor) {
  const std::size_t cuenta = LeerCuentaColeccion(ar);
  contenedor.clear();
  for (std::size_t i = 0; i < cuenta; ++i) {
    contenedor.emplace_back();
    ar >> boost::serialization::make_nvp("item", contenedor.back());
  }
}

// The bytes that one more default T adds to a vector saved by the writer of the archive's format
// (Archive::TamanoEscrito): the smallest encoding of one element (defaults are zeros, empty texts
// and collections, null pointers), measured once.
template <class Archive, class T>
std::size_t TamanoMinimoElemento() {
  static const std::size_t tamano = [] {
    const std::size_t uno = Archive::TamanoEscrito(std::vector<T>(1));
    const std::size_t dos = Archive::TamanoEscrito(std::vector<T>(2));
    return dos > uno ? dos - uno : std::size_t{1};
  }();
  return tamano;
}

// Sizes the vector at once (the loaded elements keep their addresses), after refusing a count that
// the bytes left could not hold.
template <class Archive, class T, class A>
void CargarEnSitio(Archive& ar, std::vector<T, A>& elementos) {
  const std::size_t cuenta = LeerCuentaColeccion(ar);
  ComprobarTamano(cuenta, ar.Restantes() / TamanoMinimoElemento<Archive, T>());
  elementos.clear();
  elementos.resize(cuenta);
  for (T& elemento : elementos) ar >> boost::serialization::make_nvp("item", elemento);
}

// A vector of class objects or pointers: in place or one by one as its elements require (the
// overloads beside each reader exclude arithmetic elements, whose Boost loader asks for at most
// eight bytes per byte left).
template <class Archive, class T, class A>
void CargarVector(Archive& ar, std::vector<T, A>& elementos) {
  if constexpr (kSeRegistraEnSitio<T>) {
    CargarEnSitio(ar, elementos);
  } else {
    CargarUnoAUno(ar, elementos);
  }
}

}  // namespace mdt
