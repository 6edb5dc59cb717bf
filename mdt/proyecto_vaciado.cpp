// Clearing the locations of the project's areas, with the tasks placed there.
#include <memory>
#include <vector>

#include "mdt/area.h"
#include "mdt/proyecto.h"

namespace mdt {

void Proyecto::VaciarUbicacionesArea(const std::shared_ptr<Area>& area) {
  if (!area) return;
  area->QuitarTareasDeUbicaciones(*this);
  area->QuitarPrimeraUbicacion();
  area->GetUbicaciones().clear();
}

void Proyecto::VaciarUbicaciones() {
  // A copy: clearing an area never changes the vector, but the walk should not depend on it.
  const auto areas = areas_;
  for (const auto& a : areas) VaciarUbicacionesArea(a);
  QuitarAreasMarcadas();
  SetTareasGeneradas(false);
}

void Proyecto::VaciarUbicacionesEjes() {
  const auto areas = areas_;
  for (const auto& a : areas)
    if (a && a->EsTroncalOSinMarcas()) VaciarUbicacionesArea(a);
  SetTareasGeneradas(false);
}

}  // namespace mdt
