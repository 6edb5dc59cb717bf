/*
 * Implements the checks of ControlCarga. A class's position in clases_ is the identifier a pointer
 * must name. Each object loaded in place is stored with its load order. A pointer load's mark, the
 * object count taken before it, finds the object Boost created for that pointer, so that object
 * can be deleted when the load fails or when a reference-only pointer names it.
 */
#include "mdt/archivo_control.h"

#include <algorithm>
#include <boost/archive/archive_exception.hpp>

namespace mdt {

namespace {

[[noreturn]] void ErrorClase(const char* detalle) {
  throw boost::archive::archive_exception(boost::archive::archive_exception::unregistered_class, detalle);
}

}  // namespace

ErrorValorArchivo::ErrorValorArchivo(const std::string& mensaje, const std::string& fichero,
                                     const std::string& campo)
    : std::domain_error(mensaje + (fichero.empty() ? std::string() : " Fichero: " + fichero) +
                        " Campo: " + campo) {}

void ControlCarga::RechazarValor(const std::string& mensaje, const std::string& campo) const {
  throw ErrorValorArchivo(mensaje, fichero_, campo);
}

void ControlCarga::RegistrarClase(const std::type_info& tipo) {
  const std::type_index indice(tipo);
  // A class registered again keeps its first position, so the identifiers already handed out stay
  // valid.
  if (std::none_of(clases_.begin(), clases_.end(), [&](const Clase& c) { return c.tipo == indice; })) {
    clases_.push_back({indice, false});
  }
}

void ControlCarga::RegistrarPunteros(const std::type_info& tipo) {
  RegistrarClase(tipo);
  const std::type_index indice(tipo);
  for (Clase& c : clases_) {
    // Only this sets punteros, so a class seen only through in-place loads cannot be named by a
    // pointer's class identifier.
    if (c.tipo == indice) c.punteros = true;
  }
}

void ControlCarga::ComprobarClase(boost::archive::class_id_type clase) const {
  const int i = clase;
  if (i == -1) return;  // a null pointer
  if (i < 0 || static_cast<std::size_t>(i) >= clases_.size() ||
      !clases_[static_cast<std::size_t>(i)].punteros) {
    ErrorClase("identificador de clase no valido");
  }
}

ControlCarga::Marca ControlCarga::AntesDePuntero() {
  // The reference-only flag is cleared here, so it holds for this one pointer only.
  const Marca marca{objetos_.size(), soloReferencia_};
  soloReferencia_ = false;
  return marca;
}

void ControlCarga::BorrarCreado(Marca marca) {
  for (const auto& [clave, objeto] : objetos_) {
    // Orden is the map's size at insertion, so with 5 objects recorded before the mark, the one
    // created for the pointer has orden 5.
    if (objeto.orden == marca.objetos) {
      if (poseidos_.count(clave.first) == 0) objeto.borrar(clave.first);
      return;
    }
  }
}

void ControlCarga::FalloPuntero(Marca marca) { BorrarCreado(marca); }

void ControlCarga::DespuesDePuntero(Marca marca, const void* puntero, const std::type_info& tipo) {
  if (puntero == nullptr) return;
  const auto objeto = objetos_.find({puntero, std::type_index(tipo)});
  if (objeto == objetos_.end()) {
    BorrarCreado(marca);
    ErrorClase("referencia a un objeto de otra clase");
  }
  // An orden at or above the mark means the object was created during this very pointer load,
  // which a reference-only pointer refuses.
  if (marca.soloReferencia && objeto->second.orden >= marca.objetos) {
    BorrarCreado(marca);
    ErrorClase("puntero a un objeto que no se ha cargado antes");
  }
}

}  // namespace mdt
