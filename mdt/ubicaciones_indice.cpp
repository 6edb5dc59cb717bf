// Many questions over an area's locations answered in one pass.
#include "mdt/ubicaciones_indice.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <limits>
#include <numeric>
#include <queue>
#include <set>
#include <utility>

#include "mdt/area.h"
#include "mdt/tarea.h"
#include "mdt/texto_mdt.h"
#include "mdt/ubicacion.h"

namespace mdt {

TareasPorCodigo::TareasPorCodigo(const Area& area) {
  for (const auto& u : area.GetUbicaciones()) {
    if (!u) continue;
    auto t = u->GetTarea().lock();
    if (!t) continue;
    const std::string nombre = u->GetNombre();
    grupos_[std::string(HastaPrimerGuion(nombre))].push_back(std::move(t));
  }
}

const std::vector<std::shared_ptr<Tarea>>& TareasPorCodigo::De(const std::string& texto) const {
  static const std::vector<std::shared_ptr<Tarea>> kNinguna;
  const auto g = grupos_.find(std::string(HastaPrimerGuion(texto)));
  return g == grupos_.end() ? kNinguna : g->second;
}

double AvancePonderado(const std::vector<std::shared_ptr<Tarea>>& tareas) {
  double total = 0.0;
  bool alguna = false;
  for (const auto& t : tareas)
    if (t) {
      total += t->GetCantidadInicial();
      alguna = true;
    }
  if (!alguna) return 0.0;
  // Initial quantities that add up to 0 (a fill and the cut that serves it): the share of each
  // task is undefined.
  if (total == 0.0) return std::numeric_limits<double>::quiet_NaN();
  double suma = 0.0;
  for (const auto& t : tareas)
    if (t) suma += t->GetCantidadInicial() / total * t->FraccionConsumida();
  return suma;
}

std::vector<double> AvancesPonderadosEnEstaciones(const Area& area, const std::vector<double>& estaciones) {
  // The locations in list order with the span between their two stations.
  struct Tramo {
    const Ubicacion* ubicacion;
    double desde;
    double hasta;
  };
  std::vector<Tramo> tramos;
  for (const auto& u : area.GetUbicaciones())
    if (u)
      tramos.push_back({u.get(),
                        static_cast<double>(std::min(u->GetEstacionInicial(), u->GetEstacionFinal())),
                        static_cast<double>(std::max(u->GetEstacionInicial(), u->GetEstacionFinal()))});
  std::vector<std::size_t> porInicio(tramos.size());
  std::iota(porInicio.begin(), porInicio.end(), std::size_t{0});
  std::stable_sort(porInicio.begin(), porInicio.end(),
                   [&](std::size_t a, std::size_t b) { return tramos[a].desde < tramos[b].desde; });
  // A station that is not a number lies in no location.
  std::vector<std::size_t> consultas;
  for (std::size_t i = 0; i < estaciones.size(); ++i)
    if (!std::isnan(estaciones[i])) consultas.push_back(i);
  std::stable_sort(consultas.begin(), consultas.end(),
                   [&](std::size_t a, std::size_t b) { return estaciones[a] < estaciones[b]; });

  std::vector<double> avances(estaciones.size(), 0.0);
  std::set<std::size_t> abiertos;  // list positions of the locations covering the station
  using Fin = std::pair<double, std::size_t>;
  std::priority_queue<Fin, std::vector<Fin>, std::greater<>> porFin;
  std::size_t siguiente = 0;
  std::vector<std::shared_ptr<Tarea>> tareas;
  for (const std::size_t q : consultas) {
    const double x = estaciones[q];
    for (; siguiente < porInicio.size() && tramos[porInicio[siguiente]].desde <= x; ++siguiente) {
      const std::size_t i = porInicio[siguiente];
      abiertos.insert(i);
      porFin.emplace(tramos[i].hasta, i);
    }
    while (!porFin.empty() && porFin.top().first < x) {
      abiertos.erase(porFin.top().second);
      porFin.pop();
    }
    tareas.clear();
    for (const std::size_t i : abiertos) tareas.push_back(tramos[i].ubicacion->GetTarea().lock());
    avances[q] = AvancePonderado(tareas);
  }
  return avances;
}

}  // namespace mdt
