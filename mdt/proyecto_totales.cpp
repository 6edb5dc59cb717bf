// The project's totals over its axes and areas: cut and fill of the stretches, free haul, the
// current quantities of the records' tasks, and the test for unsuitable cut.
#include <any>
#include <memory>
#include <vector>

#include "mdt/eje.h"
#include "mdt/proyecto.h"
#include "mdt/tarea.h"

namespace mdt {

namespace {

// The sum of one figure over the axes among the trunk-or-unmarked areas.
template <typename Valor>
double SumarEjes(const std::vector<std::shared_ptr<Area>>& areas, Valor valor) {
  double suma = 0.0;
  for (const auto& a : areas)
    if (a && a->EsTroncalOSinMarcas())
      if (const auto* eje = dynamic_cast<const Eje*>(a.get())) suma += valor(*eje);
  return suma;
}

}  // namespace

double Proyecto::TotalDesmonteA() const {
  return SumarEjes(areas_, [](const Eje& e) { return e.TotalDesmonteA(); });
}

double Proyecto::TotalDesmonteB() const {
  return SumarEjes(areas_, [](const Eje& e) { return e.TotalDesmonteB(); });
}

double Proyecto::TotalDesmonteC() const {
  return SumarEjes(areas_, [](const Eje& e) { return e.TotalDesmonteC(); });
}

double Proyecto::TotalTerraplen() const {
  return SumarEjes(areas_, [](const Eje& e) { return e.TotalTerraplen(); });
}

double Proyecto::TotalTierraVegetal() const {
  return SumarEjes(areas_, [](const Eje& e) { return e.VolumenTierraVegetal(); });
}

double Proyecto::VolumenAcarreoLibre() const {
  const double d = GetDistanciaAcarreoLibre();
  return SumarEjes(areas_, [d](const Eje& e) { return e.VolumenAcarreoLibre(d); });
}

int Proyecto::ContarPerfilesAcarreoLibre() const {
  std::vector<std::any> lista;
  const double d = GetDistanciaAcarreoLibre();
  SumarEjes(areas_,
            [&](const Eje& e) { return static_cast<double>(e.ListarPerfilesAcarreoLibre(d, lista)); });
  return static_cast<int>(lista.size());
}

double Proyecto::CantidadActualDesmontes() const {
  double suma = 0.0;
  for (const auto& a : areas_)
    if (a) suma += a->GetCantidadActualDesmontes();
  return suma;
}

double Proyecto::CantidadActualTerraplenes() const {
  double suma = 0.0;
  for (const auto& a : areas_)
    if (a) suma += a->GetCantidadActualTerraplenes();
  return suma;
}

bool Proyecto::HayDesmonteInadecuado() const {
  if (tareas_.empty()) return TotalDesmonteC() > 2.0;
  double suma = 0.0;
  for (const auto& t : tareas_)
    if (t && t->EsDesmonte() && t->ConsultarUso()) suma += t->GetCantidadActual();
  return suma > 2.0;
}

}  // namespace mdt
