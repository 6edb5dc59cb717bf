// What the earthworks archive readers check while Boost loads: the nesting of loads, the class
// identifiers a pointer may name, and that a pointer read as a reference names an object of its
// own class. Boost's loader trusts the file in these three places; a damaged or crafted file
// would make it recurse without end, index past its class table or hand one class's object to
// another class's pointer.
#pragma once

#include <boost/archive/basic_archive.hpp>
#include <boost/serialization/level.hpp>
#include <boost/serialization/tracking.hpp>
#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "mdt/archivo_memoria.h"

namespace mdt {

// A value read from a file that the model refuses (a conversion factor, a station): the model's
// error, whose text is the message, " Fichero: " and the file's name (when the load has one), and
// " Campo: " with the class, the member and the object it belongs to.
class ErrorValorArchivo : public std::domain_error {
 public:
  ErrorValorArchivo(const std::string& mensaje, const std::string& fichero, const std::string& campo);
};

template <class T>
struct EsPunteroCompartido : std::false_type {};
template <class T>
struct EsPunteroCompartido<std::shared_ptr<T>> : std::true_type {};

class ControlCarga {
 public:
  // Before Boost registers T with the archive (up front, or before it loads a T*).
  void RegistrarPunteros(const std::type_info& tipo);
  // Before Boost loads a T in place; classes with a preamble are registered by it.
  template <class T>
  void AntesDeObjeto(const T& objeto) {
    if constexpr (std::is_class_v<T>) {
      constexpr int nivel = boost::serialization::implementation_level<T>::value;
      constexpr int seguimiento = boost::serialization::tracking_level<T>::value;
      if constexpr (nivel >= boost::serialization::object_class_info ||
                    (nivel == boost::serialization::object_serializable &&
                     seguimiento != boost::serialization::track_never)) {
        RegistrarClase(typeid(T));
        objetos_.emplace(std::pair{static_cast<const void*>(&objeto), std::type_index(typeid(T))},
                         Objeto{objetos_.size(), [](const void* p) { delete static_cast<const T*>(p); }});
      }
    }
  }
  // The next pointer must name an object loaded before it (a plain pointer member: nothing would
  // own an object created for it).
  void SoloReferencia() { soloReferencia_ = true; }
  struct Marca {
    std::size_t objetos;
    bool soloReferencia;
  };
  // Before Boost loads a T*; answers the mark to give DespuesDePuntero or FalloPuntero.
  Marca AntesDePuntero();
  // After the T* is loaded: it names nothing or an object loaded as a T; a plain pointer member
  // that names an object created for it fails.
  void DespuesDePuntero(Marca marca, const void* puntero, const std::type_info& tipo);
  // The T* load failed: the object Boost created for it, which nothing owns yet, is deleted.
  void FalloPuntero(Marca marca);
  // A shared pointer now owns the object (Boost's shared pointer table keeps it).
  void Poseido(const void* puntero) { poseidos_.insert(puntero); }
  // The class identifier read for a pointer: null, or a class registered for pointers.
  void ComprobarClase(boost::archive::class_id_type clase) const;

  // The name of the file read, for the errors that refuse a value of it.
  void NombrarFichero(std::string fichero) { fichero_ = std::move(fichero); }
  // Raises ErrorValorArchivo for `campo`.
  [[noreturn]] void RechazarValor(const std::string& mensaje, const std::string& campo) const;
  // Whether the load in progress is the root object's own (not an object inside it).
  bool EnRaiz() const { return profundidad_ == 1; }

  // Loads `t` through `cargar` (the archive's own load) with every check above around it: the
  // nesting level, the pointer marks and clean-up on failure, the objects loaded in place.
  template <class T, class Cargar>
  void CargarControlado(T& t, Cargar&& cargar) {
    const NivelCarga nivel(profundidad_);
    if constexpr (std::is_pointer_v<T>) {
      const Marca marca = AntesDePuntero();
      try {
        cargar();
      } catch (...) {
        FalloPuntero(marca);
        throw;
      }
      DespuesDePuntero(marca, t, typeid(std::remove_cv_t<std::remove_pointer_t<T>>));
    } else {
      AntesDeObjeto(t);
      cargar();
      if constexpr (EsPunteroCompartido<std::remove_cv_t<T>>::value) Poseido(t.get());
    }
  }

 private:
  void RegistrarClase(const std::type_info& tipo);

  struct Clase {
    std::type_index tipo;
    bool punteros;
  };
  std::vector<Clase> clases_;
  struct Objeto {
    std::size_t orden;
    void (*borrar)(const void*);
  };
  // Deletes the first object loaded after the mark unless a shared pointer owns it.
  void BorrarCreado(Marca marca);

  std::map<std::pair<const void*, std::type_index>, Objeto> objetos_;
  std::set<const void*> poseidos_;
  bool soloReferencia_ = false;
  int profundidad_ = 0;
  std::string fichero_;
};

}  // namespace mdt
