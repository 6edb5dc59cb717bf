// Exact lookups of tasks by code: the first task of each code, in the order of the project's tasks.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "mdt/declaraciones.h"

namespace mdt {

// The walk: the first task whose code equals `codigo`; null without one.
std::shared_ptr<Tarea> PrimeraTareaDeCodigo(const std::vector<std::shared_ptr<Tarea>>& tareas,
                                            const std::string& codigo);

// What the walk answers, for every code at once. It copies nothing of the tasks but their codes at
// the time it is built; a task renamed or a vector changed afterwards is not seen.
class IndiceTareas {
 public:
  explicit IndiceTareas(const std::vector<std::shared_ptr<Tarea>>& tareas);
  std::shared_ptr<Tarea> Buscar(const std::string& codigo) const;

 private:
  std::unordered_map<std::string, std::shared_ptr<Tarea>> primeras_;
};

// Keeps an index of the project's tasks open while it lives: the project's exact lookups answer
// from it. Nested guards share the outer one's index. While a guard lives, the project's task
// vector and the tasks' codes must not change (carrying movements out, the totals, the collections
// and the text writers change quantities only).
class IndiceTareasAbierto {
 public:
  explicit IndiceTareasAbierto(const Proyecto& proyecto);
  ~IndiceTareasAbierto();
  IndiceTareasAbierto(const IndiceTareasAbierto&) = delete;
  IndiceTareasAbierto& operator=(const IndiceTareasAbierto&) = delete;

 private:
  const Proyecto& proyecto_;
};

}  // namespace mdt
