// Many questions over an area's locations answered in one pass: the tasks by code (the grouping
// `mdt::Area::GetTareasDeCodigo` matches) and the weighted progress at many stations.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "mdt/declaraciones.h"

namespace mdt {

// The existing tasks of an area's locations grouped by the location name up to its first "_", each
// group in list order. It reads the locations when it is built; later changes are not seen, and the
// area's locations must outlive it (it keeps views of their names). Built in linear time over flat
// vectors (a hash table with open addressing, the tasks placed group after group): no allocation per
// location or per group.
class TareasPorCodigo {
 public:
  explicit TareasPorCodigo(const Area& area);
  // The tasks `GetTareasDeCodigo (texto)` answers, in the same order.
  std::span<const std::shared_ptr<Tarea>> De(std::string_view texto) const;

 private:
  struct Grupo {
    std::size_t clave;        // hash of the name up to its first "_"
    std::string_view nombre;  // that part of the first location's name
    std::size_t desde;
    std::size_t hasta;
  };
  static constexpr std::uint32_t kVacia = 0xFFFFFFFFU;
  // The table's slot holding the group of that name, or the empty slot where it would go.
  std::size_t Celda(std::size_t clave, std::string_view nombre) const;

  std::vector<std::shared_ptr<Tarea>> tareas_;  // group after group, each in list order
  std::vector<Grupo> grupos_;                   // in the order they first appear
  std::vector<std::uint32_t> tabla_;            // group numbers; kVacia in an empty slot
};

// The weighted progress of the tasks found at a station (0 without a task, not a number when their
// initial quantities add up to 0), over the tasks in the order given.
double AvancePonderado(const std::vector<std::shared_ptr<Tarea>>& tareas);

// `GetAvancePonderadoEnEstacion` of the area at every station, in O((locations + stations) log n)
// plus the tasks found: the stations are visited in ascending order with the locations that cover
// them kept in list order.
std::vector<double> AvancesPonderadosEnEstaciones(const Area& area, const std::vector<double>& estaciones);

}  // namespace mdt
