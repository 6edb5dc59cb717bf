// The movement tests' study with movements of every kind in its tasks' lists, for the tests of
// carrying lists out and of undoing after a save: from the cut D1 on the trunk to the spoil tip, to
// the stockpile and to a fill on the trunk; from D2 off the trunk to a fill off it; from the borrow
// pit to a fill on the trunk.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "movimientos_obra.h"

struct ObraEjecutada : ObraMovimientos {
  // Every conversion factor of the three origins' materials is `factor`.
  explicit ObraEjecutada(double factor) {
    for (const char* codigo : {"D1", "D2", "PR1"}) {
      auto& m = *ConAcarreos(codigo)->GetMaterial();
      m.SetFactor2(factor);
      m.SetFactor3(factor);
      m.SetFactor4(factor);
      m.SetFactor5(factor);
      m.SetFactor6(factor);
    }
    for (const double e : {0.0, 100.0, 1000.0, 1400.0}) {
      Perfil perfil;
      perfil.SetEstacion(e);
      troncal->AgregarPerfil(perfil);
    }
    Agregar("D1_100", "VT1_5", 100);
    Agregar("D1_100", "AC1_5", 33);
    Agregar("D1_100", "T1_1200", 7.5);
    Agregar("D2_50", "T2_300", 55);
    Agregar("PR1_5", "T1_1200", 21);
  }

  std::shared_ptr<mdt::TareaConAcarreos> ConAcarreos(const std::string& codigo) const {
    return std::dynamic_pointer_cast<mdt::TareaConAcarreos>(proyecto.BuscarTareaDeCodigo(codigo));
  }
  void Agregar(const std::string& origen, const std::string& destino, double cantidad) {
    ConAcarreos(mdt::Movimiento(origen, destino, nullptr).GetCodigoTareaOrigen())
        ->AgregarMovimiento(Mover(origen, destino, {}, cantidad));
  }
};

// Every movement of the project's task lists, in task and list order.
inline std::vector<std::shared_ptr<mdt::Movimiento>> MovimientosDe(const mdt::Proyecto& p) {
  std::vector<std::shared_ptr<mdt::Movimiento>> todos;
  for (const auto& t : p.GetTareas()) {
    if (const auto c = std::dynamic_pointer_cast<mdt::TareaConAcarreos>(t))
      todos.insert(todos.end(), c->GetMovimientos().begin(), c->GetMovimientos().end());
  }
  return todos;
}

// What carrying out changes: each task's current quantity and its location's, in task order.
inline std::vector<double> CantidadesDe(const mdt::Proyecto& p) {
  std::vector<double> v;
  for (const auto& t : p.GetTareas()) {
    v.push_back(t->GetCantidadActual());
    v.push_back(t->GetUbicacion() ? t->GetUbicacion()->GetCantidadActual() : 0.0);
  }
  return v;
}
