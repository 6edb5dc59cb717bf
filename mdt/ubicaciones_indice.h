// Many questions over an area's locations answered in one pass: the tasks by code (the grouping
// `mdt::Area::GetTareasDeCodigo` matches) and the weighted progress at many stations.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/anticipar.h"
#include "core/tabla_codigos.h"
#include "mdt/declaraciones.h"
#include "mdt/ubicacion.h"

namespace mdt {

// The codes of a list of records (a name up to its first "_", the grouping
// `mdt::Area::GetTareasDeCodigo` matches), each numbered once in the order first added (equal codes
// share a number); a location's name finds the number of its code in O(1), building nothing.
class CodigosRegistros {
 public:
  static constexpr std::size_t kNinguno = static_cast<std::size_t>(-1);
  // Room for `cuantos` codes; adding more is refused with std::length_error.
  explicit CodigosRegistros(std::size_t cuantos);
  // The number of the name's code, numbering it when it is new.
  std::size_t Agregar(std::string_view nombre);
  // The number of the name's code; kNinguno when it was never added.
  std::size_t Numero(std::string_view nombre) const;
  std::size_t Cuantos() const { return numeros_.Numero(); }

 private:
  std::size_t cuantos_;
  TablaCodigos<std::uint32_t> numeros_;
};

// Calls `visitar(ubicacion)` for every location of the list, from the front or from the back,
// skipping empty places. Each location's object is asked for a few places before it is read: on a
// long axis the locations outgrow the processor's cache.
template <class Visitar>
void RecorrerUbicaciones(const std::vector<std::shared_ptr<Ubicacion>>& ubicaciones, bool desdeAtras,
                         Visitar visitar) {
  constexpr std::size_t kDelante = 8;
  const std::size_t n = ubicaciones.size();
  for (std::size_t k = 0; k < n; ++k) {
    if (k + kDelante < n)
      AnticiparLectura(ubicaciones[desdeAtras ? n - 1 - k - kDelante : k + kDelante].get());
    if (const auto& u = ubicaciones[desdeAtras ? n - 1 - k : k]) visitar(*u);
  }
}

// The weighted progress of the tasks found at a station (0 without a task, not a number when their
// initial quantities add up to 0), over the tasks in the order given.
double AvancePonderado(const std::vector<std::shared_ptr<Tarea>>& tareas);

// `GetAvancePonderadoEnEstacion` of the area at every station, in O((locations + stations) log n)
// plus the tasks found: the stations are visited in ascending order with the locations that cover
// them kept in list order.
std::vector<double> AvancesPonderadosEnEstaciones(const Area& area, const std::vector<double>& estaciones);

}  // namespace mdt
