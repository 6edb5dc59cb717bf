// Building the haul network's graph from a project: location vertices and their junctions, the
// connections between areas, the roads along each area and the stretches that cuts interrupt.
#include <algorithm>
#include <cmath>
#include <limits>
#include <locale>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/conversion_entera.h"
#include "core/redondeo.h"
#include "mdt/area.h"
#include "mdt/conexion.h"
#include "mdt/corte.h"
#include "mdt/eje.h"
#include "mdt/grafo_acarreo.h"
#include "mdt/proyecto.h"
#include "mdt/tarea.h"
#include "mdt/ubicacion.h"
#include "mdt/valores_red.h"

namespace {

using Vertice = GrafoAcarreo::vertex_descriptor;

// A balance or a connection's length rounded to whole units; std::domain_error naming one that no
// int holds or that is not a number (`mensaje` says which).
int EnteroRed(double valor, const char* mensaje) {
  if (!(std::fabs(RedondearDecimales(valor, 0)) <= static_cast<double>(std::numeric_limits<int>::max())))
    mdt::RechazarValorRed(mensaje, valor);
  return EnteroRedondeado(valor);
}

// Whether the routing mode leaves the location out of the network.
bool ExcluidaPorModo(const Ubicacion& u, int tipo) {
  switch (tipo) {
    case 4:
      return u.TareaEsExplanada();
    case 5:
      return u.TareaNoEsExplanada() || u.TareaEsExplanada2() || u.TareaEsExplanada3();
    case 6:
      return u.TareaNoEsExplanada() || u.TareaEsExplanada1() || u.TareaEsExplanada3();
    case 7:
      return u.TareaNoEsExplanada() || u.TareaEsExplanada1() || u.TareaEsExplanada2();
    case 10:
      return u.TareaNoEsExplanada() || u.TareaEsExplanada() || u.TareaEsAcopio();
    default:
      return false;
  }
}

// The first vertex of that name, in index order.
bool BuscarVertice(const GrafoAcarreo& grafo, const std::string& nombre, Vertice& encontrado) {
  for (Vertice v = 0; v < boost::num_vertices(grafo); ++v) {
    if (grafo[v].nombre == nombre) {
      encontrado = v;
      return true;
    }
  }
  return false;
}

// A new junction of a connection end on the area.
Vertice AgregarExtremo(GrafoAcarreo& grafo, const mdt::Area& area, double estacion) {
  VerticeRed v;
  v.nombre = NombreExtremoRed(area.GetCodigo(), estacion);
  v.estacion = EnteroRedondeado(estacion);
  v.codigoArea = area.GetCodigo();
  v.nombreArea = area.GetNombre();
  v.nodoDeCamino = true;
  return AgregarVerticeRed(grafo, v);
}

// The junction of that end already in the graph (a site's location junction); a new one on the
// area when no vertex carries the name.
Vertice ExtremoExistente(GrafoAcarreo& grafo, const mdt::Area& area, double estacion) {
  Vertice v = 0;
  if (BuscarVertice(grafo, NombreExtremoRed(area.GetCodigo(), estacion), v)) return v;
  return AgregarExtremo(grafo, area, estacion);
}

void Unir(GrafoAcarreo& grafo, Vertice a, Vertice b, int distancia) {
  boost::add_edge(a, b, AristaRed{{}, distancia}, grafo);
}

// The junctions satisfying the test, by station ascending (equal stations in vertex order).
template <class Prueba>
std::vector<Vertice> UnionesPorEstacion(const GrafoAcarreo& grafo, Prueba prueba) {
  std::vector<Vertice> uniones;
  for (Vertice v = 0; v < boost::num_vertices(grafo); ++v) {
    if (grafo[v].nodoDeCamino && prueba(grafo[v])) uniones.push_back(v);
  }
  std::stable_sort(uniones.begin(), uniones.end(),
                   [&grafo](Vertice a, Vertice b) { return grafo[a].estacion < grafo[b].estacion; });
  return uniones;
}

}  // namespace

std::string NombreExtremoRed(const std::string& codigoArea, double estacion) {
  std::ostringstream texto;
  texto.imbue(std::locale::classic());
  texto << codigoArea << '_' << estacion;
  return texto.str();
}

void ConstruirRedAcarreo(mdt::Proyecto& proyecto, GrafoAcarreo& grafo, int tipo) {
  const std::vector<std::shared_ptr<mdt::Area>> areas = proyecto.GetAreas();
  for (const auto& area : areas) area->AgregarVerticesRed(grafo, tipo);
  for (const auto& area : areas) {
    for (const auto& conexion : area->GetConexiones()) {
      if (!conexion->EstaProcesada()) conexion->AgregarARed(grafo, proyecto);
    }
  }
}

void AgregarAreaARed(GrafoAcarreo& grafo, const mdt::Area& area) {
  const std::string codigo = area.GetCodigo();
  const auto uniones =
      UnionesPorEstacion(grafo, [&codigo](const VerticeRed& v) { return v.codigoArea == codigo; });
  for (std::size_t i = 1; i < uniones.size(); ++i) {
    const Vertice a = uniones[i - 1];
    const Vertice b = uniones[i];
    // In 64 bits: junctions at stations an axis holds are at most an int apart; farther ones (no
    // such axis) get the longest road, which the searches take for none.
    const long long separacion = static_cast<long long>(grafo[b].estacion) - grafo[a].estacion;
    const int distancia = static_cast<int>(std::min<long long>(separacion, std::numeric_limits<int>::max()));
    if (!boost::edge(a, b, grafo).second) Unir(grafo, a, b, distancia);
    if (!boost::edge(b, a, grafo).second) Unir(grafo, b, a, distancia);
  }
}

namespace mdt {

void Area::AgregarVerticesRed(GrafoAcarreo& grafo, int tipo) const {
  const auto ubicaciones = ubicaciones_;
  for (const auto& u : ubicaciones) {
    const auto tarea = u->GetTarea().lock();
    if (!tarea || ExcluidaPorModo(*u, tipo)) continue;
    // A location whose area is gone raises std::bad_weak_ptr here.
    const std::shared_ptr<Area> area(u->GetArea());
    const double cantidad =
        tipo == 10 ? tarea->CantidadActualConvertidaVertedero() : tarea->CantidadActualConvertida(false);
    VerticeRed t;
    t.nombre = u->GetNombre();
    t.saldo = EnteroRed(cantidad, mdt::kVolumenRedNoValido);
    t.estacion = u->GetEstacionMedia();
    t.codigoArea = area->GetCodigo();
    t.nombreArea = area->GetNombre();
    t.estacionInicial = u->GetEstacionInicial();
    t.estacionFinal = u->GetEstacionFinal();
    t.troncalOSinMarcas = area->EsTroncalOSinMarcas();
    VerticeRed j = t;
    j.nombre = t.codigoArea + "_" + std::to_string(t.estacion);
    j.saldo = 0;
    j.nodoDeCamino = true;
    const auto vt = AgregarVerticeRed(grafo, t);
    const auto vj = AgregarVerticeRed(grafo, j);
    if (t.saldo < 0) {
      boost::add_edge(vj, vt, AristaRed{}, grafo);
      boost::add_edge(vt, vj, AristaRed{}, grafo);
    } else {
      boost::add_edge(vt, vj, AristaRed{}, grafo);
      boost::add_edge(vj, vt, AristaRed{}, grafo);
    }
  }
}

void Conexion::AgregarARed(GrafoAcarreo& grafo, Proyecto& /*proyecto*/) const {
  const auto origen = areaOrigen_.lock();
  const auto destino = areaDestino_.lock();
  // A connection to an area that is gone has nowhere to lead.
  if (!origen || !destino) return;
  const int distancia = EnteroRed(distancia_, mdt::kDistanciaRedNoValida);
  if (origen->EsPrestamo()) {
    const auto encontrado = ExtremoExistente(grafo, *origen, estacionOrigen_);
    const auto nuevo = AgregarExtremo(grafo, *destino, estacionDestino_);
    Unir(grafo, encontrado, nuevo, distancia);
    Unir(grafo, nuevo, encontrado, distancia);
  } else if (destino->EsVertedero() || destino->EsAcopio()) {
    const auto encontrado = ExtremoExistente(grafo, *destino, estacionDestino_);
    const auto nuevo = AgregarExtremo(grafo, *origen, estacionOrigen_);
    Unir(grafo, nuevo, encontrado, distancia);
    Unir(grafo, encontrado, nuevo, distancia);
  } else {
    const auto a = AgregarExtremo(grafo, *origen, estacionOrigen_);
    const auto b = AgregarExtremo(grafo, *destino, estacionDestino_);
    Unir(grafo, a, b, distancia);
    Unir(grafo, b, a, distancia);
  }
}

bool Corte::AplicarARed(GrafoAcarreo& grafo) const {
  const auto eje = eje_.lock();
  if (!eje) return false;
  const std::string nombre = eje->GetNombre();
  const auto uniones =
      UnionesPorEstacion(grafo, [&nombre](const VerticeRed& v) { return v.nombreArea == nombre; });
  for (std::size_t i = 1; i < uniones.size(); ++i) {
    const Vertice a = uniones[i - 1];
    const Vertice b = uniones[i];
    if (grafo[a].estacion <= estacion_ && estacion_ <= grafo[b].estacion) {
      boost::remove_edge(a, b, grafo);
      boost::remove_edge(b, a, grafo);
      return true;
    }
  }
  return false;
}

}  // namespace mdt
