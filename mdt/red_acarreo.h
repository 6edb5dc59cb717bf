// The project's haul network: the graph rebuilt from the project, and the routing over it that turns
// shortest routes into earth movements. It belongs to its project, which it knows through a plain
// pointer.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "mdt/declaraciones.h"
#include "mdt/grafo_acarreo.h"

class RedAcarreo {
 public:
  RedAcarreo();
  RedAcarreo(const RedAcarreo&) = delete;
  RedAcarreo& operator=(const RedAcarreo&) = delete;
  ~RedAcarreo();

  mdt::Proyecto* GetProyecto() const { return proyecto_; }
  void SetProyecto(mdt::Proyecto* proyecto) { proyecto_ = proyecto; }
  const GrafoAcarreo& GetGrafo() const { return grafo_; }
  // For changing the graph by hand: the vertex indexes are built again before the next route.
  GrafoAcarreo& GetGrafo() {
    indexada_ = false;
    return grafo_;
  }

  // Empties the graph and builds it from the project (if any) for the mode. When the build raises,
  // the graph is left empty.
  void Reconstruir(int modo);

  // The route from the first vertex of the origin task to the nearest location of the destination
  // task that still needs material (of any task, for RutaDesde); the movement is not carried out.
  // Null when the origin names no vertex or no location needs material.
  std::unique_ptr<mdt::Movimiento> RutaEntre(const std::string& origen, const std::string& destino);
  std::unique_ptr<mdt::Movimiento> RutaDesde(const std::string& origen);
  // Whole-project passes: from every location with material to send, to the nearest in need; and
  // from every location in need, from the nearest with material. Each movement is carried out and
  // kept by its origin task; movements from borrow pits to spoil tips are removed at the end. A pass
  // is planned whole over the balances before anything is carried out: when it raises (a search
  // meets a negative distance, a movement cannot be carried out) the project and the balances are
  // left as they were.
  void RepartirExcedentes();
  void CubrirDeficits();
  // The balances of the graph's vertices, and their return to such a copy (the graph unchanged).
  std::vector<int> Saldos() const;
  void RestaurarSaldos(const std::vector<int>& saldos);
  // What one step moves from the sending vertex to the receiving one.
  int CantidadATransferir(int emisor, int receptor) const;
  // One movement step from `emisor` to `receptor` at distance `distancia`: a new pending movement
  // with its path (the pending one closed first), unless the two names are those of the pending
  // movement, which then carries both amounts.
  std::unique_ptr<mdt::Movimiento>& CrearMovimiento(std::unique_ptr<mdt::Movimiento>& pendiente,
                                                    std::string& ultimoOrigen, std::string& ultimoDestino,
                                                    int emisor, int receptor, int distancia,
                                                    const std::vector<std::size_t>& predecesores);
  // Graphviz file of the graph (see EscribirGrafoDot).
  void EscribirDot(const std::string& ruta) const;

  // Routing normally stops each search once the settled vertices decide every choice of its source;
  // with a complete search every search runs to the end and every choice scans all vertices. The
  // results are the same; the complete search is kept for comparisons.
  void SetBusquedaCompleta(bool completa) { busquedaCompleta_ = completa; }

 private:
  enum class Sentido { kRepartir, kCubrir };

  void Indexar();
  // The first vertex whose code is `codigo`; -1 without one.
  long long PrimerVerticeDeCodigo(const std::string& codigo);
  void Pasada(Sentido sentido);
  // The route from the first vertex of the origin code to the nearest vertex whose index passes
  // `candidato` (a test of balances and codes); null without one.
  std::unique_ptr<mdt::Movimiento> Ruta(const std::string& origen,
                                        bool (*candidato)(const RedAcarreo&, std::size_t, const std::string&),
                                        const std::string& destino);
  // Closes the pending movement: carried out and kept by its origin task, or, while a pass plans,
  // appended to its plan.
  void Cerrar(std::unique_ptr<mdt::Movimiento>& pendiente);
  // Carries out the planned movements whose origin task keeps movements, all or none, and gives
  // each to its task.
  static void EjecutarPlan(std::vector<std::unique_ptr<mdt::Movimiento>>& plan);

  mdt::Proyecto* proyecto_ = nullptr;
  GrafoAcarreo grafo_;
  bool busquedaCompleta_ = false;
  // Codes of the vertices (their names up to the last "_") and the first vertex of each code.
  bool indexada_ = false;
  std::vector<std::string> codigos_;
  std::unordered_map<std::string, std::size_t> primerVerticeDeCodigo_;
  // A negative distance makes every search run to the end, so that it raises where a complete one
  // would.
  bool hayDistanciaNegativa_ = false;
  // The plan of the pass in progress; null outside a pass.
  std::vector<std::unique_ptr<mdt::Movimiento>>* plan_ = nullptr;
};
