// The project's collections of sites, materials, connections and cuts, and its checks before the
// hauls are computed.
#include <any>
#include <memory>
#include <vector>

#include "mdt/eje.h"
#include "mdt/proyecto.h"
#include "mdt/tarea.h"

namespace mdt {

namespace {

// Appends each task of class T that passes `prueba`, as `agregar` builds it; the vector's size.
template <class T, class Salida, class Prueba>
int RecogerTareasDeClase(const std::vector<std::shared_ptr<Tarea>>& tareas, Salida& salida, Prueba prueba) {
  // Tasks are walked in project order; one that is not a T is skipped. `salida` is never cleared,
  // so what the caller already held stays in front.
  for (const auto& t : tareas)
    if (auto c = std::dynamic_pointer_cast<T>(t); c && prueba(*c)) salida.emplace_back(c);
  // The count includes those earlier entries: a vector that held 2 entries and gains 3 matches
  // answers 5.
  return static_cast<int>(salida.size());
}

bool CualquierTarea(const Tarea&) { return true; }
bool EsTareaAcopio(const Tarea& t) { return t.EsAcopio(); }

}  // namespace

int Proyecto::ListarAcopios(std::vector<std::shared_ptr<Vertedero>>& acopios) const {
  return RecogerTareasDeClase<Vertedero>(tareas_, acopios, EsTareaAcopio);
}
int Proyecto::ListarAcopiosAny(std::vector<std::any>& acopios) const {
  return RecogerTareasDeClase<Vertedero>(tareas_, acopios, EsTareaAcopio);
}
int Proyecto::ListarVertederos(std::vector<std::shared_ptr<Vertedero>>& vertederos) const {
  return RecogerTareasDeClase<Vertedero>(tareas_, vertederos, [](const Tarea& t) { return t.EsVertedero(); });
}
// Every Vertedero task passes, so spoil tips and stockpiles both land here, unlike the two
// filtered lists above.
int Proyecto::ListarVertederosYAcopiosAny(std::vector<std::any>& vertederos) const {
  return RecogerTareasDeClase<Vertedero>(tareas_, vertederos, CualquierTarea);
}
int Proyecto::ListarPrestamos(std::vector<std::shared_ptr<Prestamo>>& prestamos) const {
  return RecogerTareasDeClase<Prestamo>(tareas_, prestamos, CualquierTarea);
}
int Proyecto::ListarPrestamosAny(std::vector<std::any>& prestamos) const {
  return RecogerTareasDeClase<Prestamo>(tareas_, prestamos, CualquierTarea);
}

int Proyecto::ListarElementos(std::vector<std::shared_ptr<Elemento>>& elementos) const {
  // The project's own shared pointers are appended, so a change made through them reaches its
  // materials.
  elementos.insert(elementos.end(), elementos_.begin(), elementos_.end());
  return static_cast<int>(elementos.size());
}

int Proyecto::ListarConexiones(std::vector<std::shared_ptr<Conexion>>& conexiones) const {
  // Null areas are skipped; connections come area by area, each area's in its own order.
  for (const auto& a : areas_)
    if (a) conexiones.insert(conexiones.end(), a->GetConexiones().begin(), a->GetConexiones().end());
  return static_cast<int>(conexiones.size());
}

int Proyecto::ListarCortes(std::vector<std::shared_ptr<Corte>>& cortes) const {
  // Only areas that are an Eje add cuts; a null area fails the cast and is skipped.
  for (const auto& a : areas_)
    if (auto* eje = dynamic_cast<Eje*>(a.get()))
      cortes.insert(cortes.end(), eje->GetCortes().begin(), eje->GetCortes().end());
  return static_cast<int>(cortes.size());
}

bool Proyecto::HayVolumenesAMover() const {
  // Before generation the check uses the axes' cut-A and fill totals; after it, the current
  // quantities over every area.
  if (!tareasGeneradas_) {
    // The negated tests make a zero, negative or NaN total count as nothing to move.
    if (!(TotalDesmonteA() > 0.0) && !(TotalTerraplen() > 0.0)) return false;
    return !HayDesmonteInadecuado();
  }
  double desmontes = 0.0;
  for (const auto& a : areas_)
    if (a) desmontes += a->GetCantidadActualDesmontes();
  // Fills are summed only when the cuts add up to nothing; any volume found still answers false
  // while unsuitable cut remains.
  if (desmontes > 0.0) return !HayDesmonteInadecuado();
  double terraplenes = 0.0;
  for (const auto& a : areas_)
    if (a) terraplenes += a->GetCantidadActualTerraplenes();
  if (terraplenes > 0.0) return !HayDesmonteInadecuado();
  return false;
}

bool Proyecto::HayVolumenesSinMovimientosATerraplen() const {
  // Nothing to move answers false, so an empty project reports no missing movements.
  if (!HayVolumenesAMover()) return false;
  Movimientos aTerraplenes;
  return ListarMovimientosATerraplenes(aTerraplenes) == 0;
}

bool Proyecto::HayDesmonteInadecuadoYVertederos() const {
  if (!HayDesmonteInadecuado()) return false;
  std::vector<std::shared_ptr<Vertedero>> vertederos;
  // Any spoil tip counts; stockpiles alone do not.
  return ListarVertederos(vertederos) != 0;
}

bool Proyecto::HayDesmonteCSinDesmonteB() const {
  // Exact comparisons: a cut-B total of 1e-9 already counts as cut B.
  return !HayDesmonteInadecuado() && TotalDesmonteC() != 0.0 && TotalDesmonteB() == 0.0;
}

}  // namespace mdt
