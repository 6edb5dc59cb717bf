// The paste of clipboard records into a project, undone as a whole when any entry fails.
#include <cstddef>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "mdt/area.h"
#include "mdt/portapapeles.h"
#include "mdt/proyecto.h"

namespace {

// What the adders change in the project, set aside before the paste: the lengths of the area and
// task vectors and of every area's connection list. The adders only append, so cutting each back to
// its length undoes them.
class EstadoAntesDePegar {
 public:
  explicit EstadoAntesDePegar(mdt::Proyecto& proyecto)
      : proyecto_(proyecto), areas_(proyecto.GetAreas().size()), tareas_(proyecto.GetTareas().size()) {
    conexiones_.reserve(proyecto.GetAreas().size());
    for (const auto& area : proyecto.GetAreas()) {
      if (area) conexiones_.emplace_back(area, area->GetConexiones().size());
    }
  }

  void Restaurar() noexcept {
    for (auto& [area, cuenta] : conexiones_) {
      auto& lista = area->GetConexionesModificables();
      if (lista.size() > cuenta)
        lista.erase(std::next(lista.begin(), static_cast<std::ptrdiff_t>(cuenta)), lista.end());
    }
    auto& tareas = proyecto_.GetTareas();
    if (tareas.size() > tareas_)
      tareas.erase(tareas.begin() + static_cast<std::ptrdiff_t>(tareas_), tareas.end());
    auto& areas = proyecto_.GetAreas();
    if (areas.size() > areas_) areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(areas_), areas.end());
  }

 private:
  mdt::Proyecto& proyecto_;
  std::size_t areas_;
  std::size_t tareas_;
  std::vector<std::pair<std::shared_ptr<mdt::Area>, std::size_t>> conexiones_;
};

// A site entry through the adder of its kind; the clipboard holds no canon, so the site gets 1.0.
void AgregarSitio(mdt::Proyecto& proyecto, const PortapapelesArea& e) {
  const Point posicion = e.GetPosicion();
  if (e.GetIndicador1()) {
    proyecto.AgregarPrestamo(e.GetCodigo(), e.GetValor1(), e.GetTexto3(), 1.0, e.GetValor2(), e.GetTexto4(),
                             e.GetValor3(), e.GetValor4(), e.GetIndicador4(), posicion);
  } else if (e.GetIndicador2()) {
    proyecto.AgregarVertedero(e.GetCodigo(), e.GetValor1(), e.GetTexto3(), 1.0, e.GetValor2(), e.GetValor3(),
                              e.GetValor4(), e.GetIndicador4(), posicion);
  } else {
    proyecto.AgregarAcopio(e.GetCodigo(), e.GetValor1(), e.GetTexto3(), 1.0, e.GetValor2(), e.GetValor3(),
                           e.GetValor4(), e.GetIndicador4(), posicion);
  }
}

}  // namespace

void PegarDelPortapapeles(mdt::Proyecto& proyecto, const std::string& ruta) {
  PegarPortapapeles(proyecto, LeerPortapapeles(ruta));
}

void PegarPortapapeles(mdt::Proyecto& proyecto, const PortapapelesProyecto& portapapeles) {
  EstadoAntesDePegar antes(proyecto);
  // The areas an unmarked-axis entry names are found in entry order, but moved only once every
  // site and connection is in: moving cannot fail, and no adder looks at positions.
  std::vector<std::pair<std::shared_ptr<mdt::Area>, Point>> movidas;
  try {
    for (const PortapapelesArea& entrada : portapapeles.GetAreas()) {
      if (entrada.GetIndicador1() || entrada.GetIndicador2() || entrada.GetIndicador3()) {
        AgregarSitio(proyecto, entrada);
      } else if (auto area = proyecto.BuscarArea(entrada.GetCodigo())) {
        movidas.emplace_back(std::move(area), entrada.GetPosicion());
      }
    }
    for (const PortapapelesConexion& c : portapapeles.GetConexiones()) {
      proyecto.AgregarConexion(c.GetTexto3(), c.GetTexto4(), c.GetCodigo(), c.GetTexto2(), c.GetValor1(),
                               c.GetValor2(), c.GetValor3(), c.GetIndicador1());
    }
  } catch (...) {
    antes.Restaurar();
    throw;
  }
  for (const auto& [area, posicion] : movidas) area->SetPosicion(posicion.x, posicion.y);
}
