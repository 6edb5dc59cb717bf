// The haul network's graph: location and junction vertices joined by roads and connections,
// weighted in whole metres. The model's builders fill it; RedAcarreo routes over it.
#pragma once

#include <string>
#include <utility>

#include <boost/graph/adjacency_list.hpp>

#include "mdt/declaraciones.h"

struct VerticeRed {
  std::string nombre;
  // Balance of a location vertex: positive to send, negative to receive; 0 for junctions.
  int saldo = 0;
  int estacion = 0;
  std::string codigoArea;
  // Junctions (of a location or a connection end) become nodes of a movement's path.
  bool nodoDeCamino = false;
  std::string nombreArea;
  int estacionInicial = 0;
  int estacionFinal = 0;
  // Only these vertices start a whole-project pass.
  bool troncalOSinMarcas = false;
};

struct AristaRed {
  std::string nombre;
  int distancia = 0;
};

using GrafoAcarreo = boost::adjacency_list<boost::vecS, boost::vecS, boost::bidirectionalS, VerticeRed,
                                           AristaRed, boost::no_property, boost::listS>;

// Adds a vertex carrying those values. Boost's add_vertex(property, graph) first asks an unnamed
// graph for a vertex by that property and gets an empty optional back, which GCC at -O1 with the
// sanitizers takes for a read of an uninitialized value; a plain vertex given its values after
// needs no such lookup.
inline GrafoAcarreo::vertex_descriptor AgregarVerticeRed(GrafoAcarreo& grafo, VerticeRed vertice) {
  const auto v = boost::add_vertex(grafo);
  grafo[v] = std::move(vertice);
  return v;
}

// The vertex name of an area's junction at a connection end: the code, "_" and the station as a
// stream writes a double by default (six significant digits, classic locale).
std::string NombreExtremoRed(const std::string& codigoArea, double estacion);

// Location and junction vertices of every area, then the edges of every unprocessed connection.
void ConstruirRedAcarreo(mdt::Proyecto& proyecto, GrafoAcarreo& grafo, int tipo);
// Chains the area's junctions by station, both ways, where no edge exists yet.
void AgregarAreaARed(GrafoAcarreo& grafo, const mdt::Area& area);
// Graphviz file of the graph; the graph is left unchanged. std::runtime_error naming the path when
// the file cannot be written (an old file of that name then stays as it was).
void EscribirGrafoDot(const GrafoAcarreo& grafo, const std::string& ruta);
