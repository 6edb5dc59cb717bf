// Many questions over an area's locations answered in one pass: the tasks by code (the grouping
// `mdt::Area::GetTareasDeCodigo` matches) and the weighted progress at many stations.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "mdt/declaraciones.h"

namespace mdt {

// The existing tasks of an area's locations grouped by the location name up to its first "_", each
// group in list order. It reads the locations when it is built; later changes are not seen.
class TareasPorCodigo {
 public:
  explicit TareasPorCodigo(const Area& area);
  // The tasks `GetTareasDeCodigo (texto)` answers, in the same order.
  const std::vector<std::shared_ptr<Tarea>>& De(const std::string& texto) const;

 private:
  std::unordered_map<std::string, std::vector<std::shared_ptr<Tarea>>> grupos_;
};

// The weighted progress of the tasks found at a station (0 without a task, not a number when their
// initial quantities add up to 0), over the tasks in the order given.
double AvancePonderado(const std::vector<std::shared_ptr<Tarea>>& tareas);

// `GetAvancePonderadoEnEstacion` of the area at every station, in O((locations + stations) log n)
// plus the tasks found: the stations are visited in ascending order with the locations that cover
// them kept in list order.
std::vector<double> AvancesPonderadosEnEstaciones(const Area& area, const std::vector<double>& estaciones);

}  // namespace mdt
