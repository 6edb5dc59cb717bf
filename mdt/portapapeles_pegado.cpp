// The paste of clipboard records into a project, undone as a whole when any entry fails.
#include <cstddef>
#include <iterator>
#include <map>
#include <memory>
#include <set>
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

bool EsSitio(const PortapapelesArea& e) {
  return e.GetIndicador1() || e.GetIndicador2() || e.GetIndicador3();
}

// The code each copied site had in its project, in entry order (empty when it cannot be told). The
// entry holds no code of its own; its other end, station and distance come from its area's first
// connection, which the copy wrote too: from a pit to that end, or from that end to a spoil tip or
// stockpile. The first such connection not yet taken by an earlier site names the site.
std::vector<std::string> CodigosDeOrigen(const PortapapelesProyecto& portapapeles) {
  std::vector<std::string> codigos;
  std::set<std::string> tomados;
  for (const PortapapelesArea& e : portapapeles.GetAreas()) {
    std::string codigo;
    if (EsSitio(e) && !e.GetCodigo().empty()) {
      const bool prestamo = e.GetIndicador1();
      for (const PortapapelesConexion& c : portapapeles.GetConexiones()) {
        const std::string& otro = prestamo ? c.GetTexto4() : c.GetTexto3();
        const std::string& sitio = prestamo ? c.GetTexto3() : c.GetTexto4();
        const double estacion = prestamo ? c.GetValor2() : c.GetValor1();
        if (otro == e.GetCodigo() && estacion == e.GetValor3() && c.GetValor3() == e.GetValor4() &&
            sitio != otro && tomados.count(sitio) == 0) {
          codigo = sitio;
          tomados.insert(sitio);
          break;
        }
      }
    }
    codigos.push_back(std::move(codigo));
  }
  return codigos;
}

// The code a pasted connection names: a copied site's new code in the target, else the copied code.
const std::string& CodigoEnDestino(const std::map<std::string, std::string>& renombrados,
                                   const std::string& codigo) {
  const auto nuevo = renombrados.find(codigo);
  return nuevo == renombrados.end() ? codigo : nuevo->second;
}

// A site entry through the adder of its kind; the clipboard holds no canon, so the site gets 1.0.
// Answers the site's code in the project.
std::string AgregarSitio(mdt::Proyecto& proyecto, const PortapapelesArea& e, const std::string& otro) {
  const Point posicion = e.GetPosicion();
  if (e.GetIndicador1()) {
    return proyecto.AgregarPrestamo(otro, e.GetValor1(), e.GetTexto3(), 1.0, e.GetValor2(), e.GetTexto4(),
                                    e.GetValor3(), e.GetValor4(), e.GetIndicador4(), posicion);
  }
  if (e.GetIndicador2()) {
    return proyecto.AgregarVertedero(otro, e.GetValor1(), e.GetTexto3(), 1.0, e.GetValor2(), e.GetValor3(),
                                     e.GetValor4(), e.GetIndicador4(), posicion);
  }
  return proyecto.AgregarAcopio(otro, e.GetValor1(), e.GetTexto3(), 1.0, e.GetValor2(), e.GetValor3(),
                                e.GetValor4(), e.GetIndicador4(), posicion);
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
  // A pasted site takes the next code of its kind in the target; the copied connections that named
  // it follow it there, and never join the target's own site of the copied code.
  const std::vector<std::string> origenes = CodigosDeOrigen(portapapeles);
  std::map<std::string, std::string> renombrados;
  try {
    for (std::size_t i = 0; i < portapapeles.GetAreas().size(); ++i) {
      const PortapapelesArea& entrada = portapapeles.GetAreas()[i];
      if (EsSitio(entrada)) {
        std::string codigo =
            AgregarSitio(proyecto, entrada, CodigoEnDestino(renombrados, entrada.GetCodigo()));
        if (!origenes[i].empty()) renombrados[origenes[i]] = std::move(codigo);
      } else if (auto area = proyecto.BuscarArea(entrada.GetCodigo())) {
        movidas.emplace_back(std::move(area), entrada.GetPosicion());
      }
    }
    for (const PortapapelesConexion& c : portapapeles.GetConexiones()) {
      proyecto.AgregarConexion(CodigoEnDestino(renombrados, c.GetTexto3()),
                               CodigoEnDestino(renombrados, c.GetTexto4()), c.GetCodigo(), c.GetTexto2(),
                               c.GetValor1(), c.GetValor2(), c.GetValor3(), c.GetIndicador1());
    }
  } catch (...) {
    antes.Restaurar();
    throw;
  }
  for (const auto& [area, posicion] : movidas) area->SetPosicion(posicion.x, posicion.y);
}
