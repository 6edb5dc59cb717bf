// Many questions over an area's locations answered in one pass.
#include "mdt/ubicaciones_indice.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <utility>

#include "mdt/area.h"
#include "mdt/tarea.h"
#include "mdt/texto_mdt.h"
#include "mdt/ubicacion.h"

namespace mdt {

namespace {

// A whole station and a list position.
struct EnEstacion {
  std::int32_t estacion;
  std::uint32_t posicion;
};

// Orders by station, then by position, in linear time: the entries come in ascending positions and
// each pass of the radix sort (a byte of the station at a time, the sign flipped) keeps the order
// of equal keys. A byte all entries share costs no pass.
void OrdenarPorEstacion(std::vector<EnEstacion>& entradas) {
  if (std::is_sorted(entradas.begin(), entradas.end(),
                     [](const EnEstacion& a, const EnEstacion& b) { return a.estacion < b.estacion; }))
    return;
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

CodigosRegistros::CodigosRegistros(std::size_t cuantos) : cuantos_(cuantos) { numeros_.Reservar(cuantos); }

std::size_t CodigosRegistros::Agregar(std::string_view nombre) {
  const std::string_view codigo = HastaPrimerGuion(nombre);
  if (const std::uint32_t* numero = numeros_.Buscar(codigo)) return *numero;
  if (numeros_.Numero() >= cuantos_)
    throw std::length_error("CodigosRegistros: more codes than room was made for");
  return *numeros_.Insertar(codigo, static_cast<std::uint32_t>(numeros_.Numero())).first;
}

std::size_t CodigosRegistros::Numero(std::string_view nombre) const {
  const std::uint32_t* numero = numeros_.Buscar(HastaPrimerGuion(nombre));
  return numero ? *numero : kNinguno;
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
  // The locations whose task exists (a location whose task is gone counts for nothing), numbered in
  // list order, with the two figures of their task the progress reads (each task is read once here,
  // never again at the stations) and their spans ordered by start and by end.
  struct Figuras {
    double inicial;
    double fraccion;
  };
  std::vector<Figuras> tareas;
  std::vector<EnEstacion> porInicio;
  std::vector<EnEstacion> porFin;
  tareas.reserve(area.GetUbicaciones().size());
  porInicio.reserve(area.GetUbicaciones().size());
  porFin.reserve(area.GetUbicaciones().size());
  RecorrerUbicaciones(area.GetUbicaciones(), false, [&](const Ubicacion& u) {
    const auto t = u.GetTarea().lock();
    if (!t) return;
    const int a = u.GetEstacionInicial();
    const int b = u.GetEstacionFinal();
    const auto i = static_cast<std::uint32_t>(tareas.size());
    porInicio.push_back({std::min(a, b), i});
    porFin.push_back({std::max(a, b), i});
    tareas.push_back({t->GetCantidadInicial(), t->FraccionConsumida()});
  });
  OrdenarPorEstacion(porInicio);
  OrdenarPorEstacion(porFin);
  // The stations in ascending order (the profiles' stations come so: then nothing is copied); one
  // that is not a number lies in no location.
  using Orden = std::pair<double, std::uint32_t>;  // a station and its place in `estaciones`
  std::vector<Orden> consultas;
  const bool enOrden =
      std::is_sorted(estaciones.begin(), estaciones.end()) &&
      std::none_of(estaciones.begin(), estaciones.end(), [](double x) { return std::isnan(x); });
  if (!enOrden) {
    for (std::uint32_t i = 0; i < estaciones.size(); ++i)
      if (!std::isnan(estaciones[i])) consultas.emplace_back(estaciones[i], i);
    std::sort(consultas.begin(), consultas.end());
  }
  const std::size_t cuantas = enOrden ? estaciones.size() : consultas.size();

  std::vector<double> avances(estaciones.size(), 0.0);
  // The numbers of the locations covering the station, in no order, and where each lies.
  constexpr std::uint32_t kFuera = std::numeric_limits<std::uint32_t>::max();
  std::vector<std::uint32_t> abiertos;
  std::vector<std::uint32_t> lugar(tareas.size(), kFuera);
  std::vector<std::uint32_t> ordenados;
  std::size_t siguiente = 0;
  std::size_t cerrado = 0;
  for (std::size_t k = 0; k < cuantas; ++k) {
    const double x = enOrden ? estaciones[k] : consultas[k].first;
    const std::size_t q = enOrden ? k : consultas[k].second;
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
    ordenados.assign(abiertos.begin(), abiertos.end());
    std::sort(ordenados.begin(), ordenados.end());
    double total = 0.0;
    for (const std::uint32_t i : ordenados) total += tareas[i].inicial;
    if (total == 0.0) {
      avances[q] = std::numeric_limits<double>::quiet_NaN();
      continue;
    }
    double suma = 0.0;
    for (const std::uint32_t i : ordenados) suma += tareas[i].inicial / total * tareas[i].fraccion;
    avances[q] = suma;
  }
  return avances;
}

}  // namespace mdt
