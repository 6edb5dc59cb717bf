// The walk over a project's movements: the tasks with haulage in task order, each one's movements in
// list order.
#pragma once

#include <memory>
#include <vector>

#include "mdt/movimiento.h"
#include "mdt/tarea.h"

namespace mdt {

template <class Accion>
void RecorrerMovimientos(const std::vector<std::shared_ptr<Tarea>>& tareas, Accion accion) {
  for (const auto& t : tareas) {
    auto* conAcarreos = dynamic_cast<TareaConAcarreos*>(t.get());
    if (conAcarreos == nullptr) continue;
    for (const auto& m : conAcarreos->GetMovimientos())
      if (m) accion(m);
  }
}

}  // namespace mdt
