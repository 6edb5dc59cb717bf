// Many questions over an area's locations answered in one pass.
#include "mdt/ubicaciones_indice.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <utility>

#include "mdt/area.h"
#include "mdt/tarea.h"
#include "mdt/texto_mdt.h"
#include "mdt/ubicacion.h"

namespace mdt {

namespace {

std::size_t Clave(std::string_view codigo) { return std::hash<std::string_view>{}(codigo); }

// A whole station and a list position.
struct EnEstacion {
  std::int32_t estacion;
  std::uint32_t posicion;
};

// Orders by station, then by position, in linear time: the entries come in ascending positions and
// each pass of the radix sort (a byte of the station at a time, the sign flipped) keeps the order
// of equal keys. A byte all entries share costs no pass.
void OrdenarPorEstacion(std::vector<EnEstacion>& entradas) {
  auto clave = [](const EnEstacion& e) { return static_cast<std::uint32_t>(e.estacion) ^ 0x80000000U; };
  std::vector<EnEstacion> otra(entradas.size());
  for (unsigned corrimiento = 0; corrimiento < 32; corrimiento += 8) {
    std::array<std::size_t, 257> cuenta{};
    for (const auto& e : entradas) ++cuenta[((clave(e) >> corrimiento) & 0xFFU) + 1];
    if (std::any_of(cuenta.begin(), cuenta.end(), [&](std::size_t c) { return c == entradas.size(); }))
      continue;
    for (std::size_t b = 1; b < cuenta.size(); ++b) cuenta[b] += cuenta[b - 1];
    for (const auto& e : entradas) otra[cuenta[(clave(e) >> corrimiento) & 0xFFU]++] = e;
    entradas.swap(otra);
  }
}

}  // namespace

CodigosRegistros::CodigosRegistros(std::size_t cuantos) : tabla_(std::bit_ceil(2 * cuantos + 1), kVacia) {
  codigos_.reserve(cuantos);
}

std::size_t CodigosRegistros::Celda(std::string_view codigo) const {
  const std::size_t mascara = tabla_.size() - 1;
  std::size_t c = Clave(codigo) & mascara;
  while (tabla_[c] != kVacia) {
    const Codigo& k = codigos_[tabla_[c]];
    if (std::string_view(texto_).substr(k.inicio, k.largo) == codigo) break;
    c = (c + 1) & mascara;
  }
  return c;
}

std::size_t CodigosRegistros::Agregar(std::string_view nombre) {
  const std::string_view codigo = HastaPrimerGuion(nombre);
  std::uint32_t& celda = tabla_[Celda(codigo)];
  if (celda != kVacia) return celda;
  // The table keeps at least half its slots empty.
  if (2 * (codigos_.size() + 1) >= tabla_.size() || texto_.size() + codigo.size() >= kVacia)
    throw std::length_error("CodigosRegistros: more codes than room was made for");
  celda = static_cast<std::uint32_t>(codigos_.size());
  codigos_.push_back({static_cast<std::uint32_t>(texto_.size()), static_cast<std::uint32_t>(codigo.size())});
  texto_.append(codigo);
  return celda;
}

std::size_t CodigosRegistros::Numero(std::string_view nombre) const {
  const std::uint32_t n = tabla_[Celda(HastaPrimerGuion(nombre))];
  return n == kVacia ? kNinguno : n;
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
    std::int32_t desde;
    std::int32_t hasta;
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
    tramos.push_back({std::min(a, b), std::max(a, b), t->GetCantidadInicial(), t->FraccionConsumida()});
  }
  std::vector<EnEstacion> porInicio;
  std::vector<EnEstacion> porFin;
  porInicio.reserve(tramos.size());
  porFin.reserve(tramos.size());
  for (std::uint32_t i = 0; i < tramos.size(); ++i) {
    porInicio.push_back({tramos[i].desde, i});
    porFin.push_back({tramos[i].hasta, i});
  }
  OrdenarPorEstacion(porInicio);
  OrdenarPorEstacion(porFin);
  // A station that is not a number lies in no location; the profiles' stations come in order.
  using Orden = std::pair<double, std::uint32_t>;  // a station and its place in `estaciones`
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
    for (; siguiente < porInicio.size() && static_cast<double>(porInicio[siguiente].estacion) <= x;
         ++siguiente) {
      const std::uint32_t i = porInicio[siguiente].posicion;
      lugar[i] = static_cast<std::uint32_t>(abiertos.size());
      abiertos.push_back(i);
    }
    // A location ending before x started before it, so it is open.
    for (; cerrado < porFin.size() && static_cast<double>(porFin[cerrado].estacion) < x; ++cerrado) {
      const std::uint32_t i = porFin[cerrado].posicion;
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
