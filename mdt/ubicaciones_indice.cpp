// Many questions over an area's locations answered in one pass.
#include "mdt/ubicaciones_indice.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <utility>

#include "mdt/area.h"
#include "mdt/tarea.h"
#include "mdt/texto_mdt.h"
#include "mdt/ubicacion.h"

namespace mdt {

namespace {

std::size_t Clave(std::string_view codigo) { return std::hash<std::string_view>{}(codigo); }

}  // namespace

TareasPorCodigo::TareasPorCodigo(const Area& area) {
  // Each existing task with the hash of its code, then ordered by hash and list position: the tasks
  // of one code follow one another in list order.
  struct Entrada {
    std::size_t clave;
    std::size_t posicion;
    std::string_view nombre;
  };
  std::vector<std::shared_ptr<Tarea>> porPosicion;
  std::vector<Entrada> entradas;
  porPosicion.reserve(area.GetUbicaciones().size());
  entradas.reserve(area.GetUbicaciones().size());
  for (const auto& u : area.GetUbicaciones()) {
    if (!u) continue;
    auto t = u->GetTarea().lock();
    if (!t) continue;
    const std::string_view nombre = HastaPrimerGuion(u->GetNombre());
    entradas.push_back({Clave(nombre), porPosicion.size(), nombre});
    porPosicion.push_back(std::move(t));
  }
  std::sort(entradas.begin(), entradas.end(), [](const Entrada& a, const Entrada& b) {
    return a.clave != b.clave ? a.clave < b.clave : a.posicion < b.posicion;
  });
  // Two codes with one hash (rare): the codes are parted, each still in list order.
  for (std::size_t i = 0; i < entradas.size();) {
    std::size_t j = i + 1;
    bool mezcla = false;
    for (; j < entradas.size() && entradas[j].clave == entradas[i].clave; ++j)
      mezcla = mezcla || entradas[j].nombre != entradas[i].nombre;
    if (mezcla)
      std::stable_sort(entradas.begin() + static_cast<std::ptrdiff_t>(i),
                       entradas.begin() + static_cast<std::ptrdiff_t>(j),
                       [](const Entrada& a, const Entrada& b) { return a.nombre < b.nombre; });
    i = j;
  }
  tareas_.reserve(entradas.size());
  for (std::size_t i = 0; i < entradas.size(); ++i) {
    if (i == 0 || entradas[i].clave != entradas[i - 1].clave || entradas[i].nombre != entradas[i - 1].nombre)
      grupos_.push_back({entradas[i].clave, entradas[i].nombre, i, i});
    grupos_.back().hasta = i + 1;
    tareas_.push_back(std::move(porPosicion[entradas[i].posicion]));
  }
}

std::span<const std::shared_ptr<Tarea>> TareasPorCodigo::De(std::string_view texto) const {
  const std::string_view nombre = HastaPrimerGuion(texto);
  const std::size_t clave = Clave(nombre);
  auto g = std::lower_bound(grupos_.begin(), grupos_.end(), clave,
                            [](const Grupo& a, std::size_t c) { return a.clave < c; });
  for (; g != grupos_.end() && g->clave == clave; ++g)
    if (g->nombre == nombre)
      return std::span<const std::shared_ptr<Tarea>>(tareas_).subspan(g->desde, g->hasta - g->desde);
  return {};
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
  // The locations whose task exists (a location whose task is gone counts for nothing), in list
  // order, with the span between their two stations and the two figures of their task the progress
  // reads: each task is read once here, never again at the stations.
  struct Tramo {
    double desde;
    double hasta;
    double inicial;
    double fraccion;
  };
  std::vector<Tramo> tramos;
  tramos.reserve(area.GetUbicaciones().size());
  for (const auto& u : area.GetUbicaciones()) {
    if (!u) continue;
    const auto t = u->GetTarea().lock();
    if (!t) continue;
    const int a = u->GetEstacionInicial();
    const int b = u->GetEstacionFinal();
    tramos.push_back({static_cast<double>(std::min(a, b)), static_cast<double>(std::max(a, b)),
                      t->GetCantidadInicial(), t->FraccionConsumida()});
  }
  using Orden = std::pair<double, std::uint32_t>;  // a station and a list position
  std::vector<Orden> porInicio;
  std::vector<Orden> porFin;
  porInicio.reserve(tramos.size());
  porFin.reserve(tramos.size());
  for (std::uint32_t i = 0; i < tramos.size(); ++i) {
    porInicio.emplace_back(tramos[i].desde, i);
    porFin.emplace_back(tramos[i].hasta, i);
  }
  std::sort(porInicio.begin(), porInicio.end());
  std::sort(porFin.begin(), porFin.end());
  // A station that is not a number lies in no location.
  std::vector<Orden> consultas;
  consultas.reserve(estaciones.size());
  for (std::uint32_t i = 0; i < estaciones.size(); ++i)
    if (!std::isnan(estaciones[i])) consultas.emplace_back(estaciones[i], i);
  if (!std::is_sorted(consultas.begin(), consultas.end())) std::sort(consultas.begin(), consultas.end());

  std::vector<double> avances(estaciones.size(), 0.0);
  // The list positions of the locations covering the station, in no order, and where each lies.
  constexpr std::uint32_t kFuera = std::numeric_limits<std::uint32_t>::max();
  std::vector<std::uint32_t> abiertos;
  std::vector<std::uint32_t> lugar(tramos.size(), kFuera);
  std::vector<std::uint32_t> enOrden;
  std::size_t siguiente = 0;
  std::size_t cerrado = 0;
  for (const auto& [x, q] : consultas) {
    for (; siguiente < porInicio.size() && porInicio[siguiente].first <= x; ++siguiente) {
      const std::uint32_t i = porInicio[siguiente].second;
      lugar[i] = static_cast<std::uint32_t>(abiertos.size());
      abiertos.push_back(i);
    }
    // A location ending before x started before it, so it is open.
    for (; cerrado < porFin.size() && porFin[cerrado].first < x; ++cerrado) {
      const std::uint32_t i = porFin[cerrado].second;
      const std::uint32_t ultimo = abiertos.back();
      abiertos[lugar[i]] = ultimo;
      lugar[ultimo] = lugar[i];
      abiertos.pop_back();
      lugar[i] = kFuera;
    }
    if (abiertos.empty()) continue;
    // What `AvancePonderado` computes over these tasks in list order.
    enOrden.assign(abiertos.begin(), abiertos.end());
    std::sort(enOrden.begin(), enOrden.end());
    double total = 0.0;
    for (const std::uint32_t i : enOrden) total += tramos[i].inicial;
    if (total == 0.0) {
      avances[q] = std::numeric_limits<double>::quiet_NaN();
      continue;
    }
    double suma = 0.0;
    for (const std::uint32_t i : enOrden) suma += tramos[i].inicial / total * tramos[i].fraccion;
    avances[q] = suma;
  }
  return avances;
}

}  // namespace mdt
