// Helpers of the haul network tests: a project with a trunk axis and located tasks, and lookups of
// vertices and edges by name.
#pragma once

#include <memory>
#include <string>

#include "mdt/eje.h"
#include "mdt/elemento.h"
#include "mdt/grafo_acarreo.h"
#include "mdt/proyecto.h"
#include "mdt/tarea.h"
#include "mdt/ubicacion.h"

struct ObraRed {
  mdt::Proyecto proyecto{"P", ""};
  std::shared_ptr<mdt::Eje> troncal = std::make_shared<mdt::Eje>("TR", "TR", 0, 5000, true);
  std::shared_ptr<mdt::Elemento> material = std::make_shared<mdt::Elemento>("M", &proyecto, false);

  ObraRed() { proyecto.AgregarArea(troncal); }

  std::shared_ptr<mdt::Tarea> Ubicar(std::shared_ptr<mdt::Tarea> t, const std::shared_ptr<mdt::Area>& area,
                                     int inicial, int final) {
    proyecto.AgregarTarea(t);
    t->SetUbicacion(std::make_shared<Ubicacion>(t, area, inicial, final, t->GetCantidadInicial()));
    return t;
  }
  std::shared_ptr<mdt::TareaConAcarreos> Corte(const std::string& codigo,
                                               const std::shared_ptr<mdt::Area>& area, int estacion,
                                               double cantidad) {
    auto t = std::make_shared<mdt::TareaConAcarreos>(codigo, "", "m3", cantidad, cantidad, material);
    Ubicar(t, area, estacion, estacion);
    return t;
  }
  std::shared_ptr<mdt::Tarea> Relleno(const std::string& codigo, const std::shared_ptr<mdt::Area>& area,
                                      int estacion, double cantidad) {
    return Ubicar(std::make_shared<mdt::Tarea>(codigo, "", "m3", -cantidad, -cantidad), area, estacion,
                  estacion);
  }
  const GrafoAcarreo& Grafo() const { return proyecto.GetRedAcarreo().GetGrafo(); }
};

// The first vertex of the name; -1 without one.
inline long long Vertice(const GrafoAcarreo& g, const std::string& nombre) {
  for (std::size_t v = 0; v < boost::num_vertices(g); ++v)
    if (g[v].nombre == nombre) return static_cast<long long>(v);
  return -1;
}

inline int Saldo(const GrafoAcarreo& g, const std::string& nombre) {
  return g[static_cast<std::size_t>(Vertice(g, nombre))].saldo;
}

// The distance of the edge a -> b; -1 without one.
inline int Distancia(const GrafoAcarreo& g, long long a, long long b) {
  const auto [e, hay] = boost::edge(static_cast<std::size_t>(a), static_cast<std::size_t>(b), g);
  return hay ? g[e].distancia : -1;
}

// The path of a movement as "CODE@station" texts joined by blanks.
template <class M>
std::string Camino(const M& m) {
  std::string texto;
  for (const auto& n : m.GetCamino())
    texto += (texto.empty() ? "" : " ") + n->GetCodigo() + "@" + std::to_string(n->GetEstacion());
  return texto;
}
