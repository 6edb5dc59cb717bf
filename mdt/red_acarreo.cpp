// Rebuilding the haul network and routing over it: shortest distances from one vertex, the choice
// of the nearest candidate, the movement step and the whole-project passes.
#include "mdt/red_acarreo.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <boost/graph/dijkstra_shortest_paths.hpp>

#include "mdt/area.h"
#include "mdt/conexion.h"
#include "mdt/corte.h"
#include "mdt/eje.h"
#include "mdt/indice_tareas.h"
#include "mdt/movimiento.h"
#include "mdt/proyecto.h"
#include "mdt/tarea.h"
#include "mdt/texto_mdt.h"

namespace {

using Vertice = GrafoAcarreo::vertex_descriptor;
constexpr int kInfinito = std::numeric_limits<int>::max();

// A route's length: the sum in 64 bits, held at kInfinito when it passes the int range, so a vertex
// farther than an int holds stays unreached (never a wrapped, negative distance).
struct SumaDistancias {
  int operator()(int a, int b) const {
    const long long suma = static_cast<long long>(a) + b;
    return suma >= kInfinito ? kInfinito : static_cast<int>(suma);
  }
};

// Thrown by the visitor to end a search whose choices are decided.
struct BusquedaDecidida {};

// One search from a source: distances and predecessors, and the candidates settled, in the order
// of choice (distance, then index). `terminada` tells whether every reachable vertex was settled.
struct Busqueda {
  std::vector<int> distancias;
  std::vector<std::size_t> predecesores;
  std::vector<Vertice> candidatos;
  // The search's colours, one byte a vertex, kept between searches.
  std::vector<boost::default_color_type> colores;
  bool terminada = true;
};

// Settles vertices as Dijkstra's search does and, when `detener`, ends it once the candidates
// settled can take `necesidad` and every vertex at the distance where that happened is settled: the
// distances and predecessors of settled vertices are final, and no later vertex can be chosen.
class VisitanteParada : public boost::default_dijkstra_visitor {
 public:
  VisitanteParada(Busqueda* busqueda, std::function<bool(Vertice)> esCandidato,
                  std::function<long long(Vertice)> capacidad, long long necesidad, bool detener)
      : busqueda_(busqueda),
        esCandidato_(std::move(esCandidato)),
        capacidad_(std::move(capacidad)),
        estado_(std::make_shared<Estado>()),
        necesidad_(necesidad),
        detener_(detener) {}

  void examine_vertex(Vertice u, const GrafoAcarreo& /*grafo*/) {
    const int d = busqueda_->distancias[u];
    // Reached only by routes longer than an int holds (SumaDistancias): unreached, no candidate.
    if (d == kInfinito) return;
    if (detener_ && estado_->decidida && d > estado_->distancia) throw BusquedaDecidida{};
    if (!esCandidato_(u)) return;
    busqueda_->candidatos.push_back(u);
    if (estado_->decidida) return;
    estado_->acumulado += capacidad_(u);
    if (estado_->acumulado >= necesidad_) {
      estado_->decidida = true;
      estado_->distancia = d;
    }
  }

 private:
  struct Estado {
    long long acumulado = 0;
    bool decidida = false;
    int distancia = 0;
  };
  Busqueda* busqueda_;
  std::function<bool(Vertice)> esCandidato_;
  std::function<long long(Vertice)> capacidad_;
  // Boost copies visitors: the copies share one state.
  std::shared_ptr<Estado> estado_;
  long long necesidad_;
  bool detener_;
};

// Boost's Dijkstra from `fuente` (distance weights, 2147483647 as infinity, its 4-ary heap),
// stopped early unless `completa`.
void Buscar(const GrafoAcarreo& grafo, Vertice fuente, std::function<bool(Vertice)> esCandidato,
            std::function<long long(Vertice)> capacidad, long long necesidad, bool completa, Busqueda& b) {
  const std::size_t n = boost::num_vertices(grafo);
  b.distancias.assign(n, kInfinito);
  b.predecesores.resize(n);
  b.candidatos.clear();
  b.colores.resize(n);
  const auto indice = boost::get(boost::vertex_index, grafo);
  const VisitanteParada visitante(&b, std::move(esCandidato), std::move(capacidad), necesidad, !completa);
  b.terminada = true;
  try {
    // The named-parameter call's defaults (less-than, plus), with the colours given.
    boost::dijkstra_shortest_paths(
        grafo, fuente, boost::make_iterator_property_map(b.predecesores.begin(), indice),
        boost::make_iterator_property_map(b.distancias.begin(), indice),
        boost::get(&AristaRed::distancia, grafo), indice, std::less<int>(), SumaDistancias(), kInfinito, 0,
        visitante, boost::make_iterator_property_map(b.colores.begin(), indice));
  } catch (const BusquedaDecidida&) {
    b.terminada = false;
  }
  std::sort(b.candidatos.begin(), b.candidatos.end(), [&b](Vertice x, Vertice y) {
    return b.distancias[x] != b.distancias[y] ? b.distancias[x] < b.distancias[y] : x < y;
  });
}

// The nearest candidate by walking every vertex: the first seen, replaced only by a strictly
// nearer one (ties to the lowest index; also an unreachable one).
std::optional<Vertice> ElegirRecorriendo(const GrafoAcarreo& grafo, const Busqueda& b,
                                         const std::function<bool(Vertice)>& esCandidato) {
  std::optional<Vertice> elegido;
  for (Vertice v = 0; v < boost::num_vertices(grafo); ++v) {
    if (esCandidato(v) && (!elegido || b.distancias[v] < b.distancias[*elegido])) elegido = v;
  }
  return elegido;
}

mdt::Nodo NodoDe(const VerticeRed& v) { return mdt::Nodo(v.codigoArea, v.estacion); }

}  // namespace

RedAcarreo::RedAcarreo() = default;
RedAcarreo::~RedAcarreo() = default;

void RedAcarreo::Reconstruir(int modo) {
  grafo_.clear();
  indexada_ = false;
  if (proyecto_ == nullptr) return;
  try {
    ConstruirRedAcarreo(*proyecto_, grafo_, modo);
    for (const auto& area : proyecto_->GetAreas()) AgregarAreaARed(grafo_, *area);
    for (const auto& area : proyecto_->GetAreas()) {
      if (auto* eje = dynamic_cast<mdt::Eje*>(area.get())) {
        for (const auto& corte : eje->GetCortes()) corte->AplicarARed(grafo_);
      }
    }
  } catch (...) {
    grafo_.clear();
    throw;
  }
}

void RedAcarreo::Indexar() {
  if (indexada_) return;
  const std::size_t n = boost::num_vertices(grafo_);
  codigos_.assign(n, {});
  primerVerticeDeCodigo_.clear();
  for (std::size_t v = 0; v < n; ++v) {
    codigos_[v] = std::string(mdt::HastaUltimoGuion(grafo_[v].nombre));
    primerVerticeDeCodigo_.emplace(codigos_[v], v);
  }
  hayDistanciaNegativa_ = false;
  for (const auto e : boost::make_iterator_range(boost::edges(grafo_))) {
    if (grafo_[e].distancia < 0) hayDistanciaNegativa_ = true;
  }
  indexada_ = true;
}

long long RedAcarreo::PrimerVerticeDeCodigo(const std::string& codigo) {
  Indexar();
  const auto it = primerVerticeDeCodigo_.find(codigo);
  return it == primerVerticeDeCodigo_.end() ? -1 : static_cast<long long>(it->second);
}

int RedAcarreo::CantidadATransferir(int emisor, int receptor) const {
  const int sa = grafo_[static_cast<Vertice>(emisor)].saldo;
  const int sb = grafo_[static_cast<Vertice>(receptor)].saldo;
  return static_cast<long long>(sa) + sb <= 0 ? sa : -sb;
}

std::unique_ptr<mdt::Movimiento>& RedAcarreo::CrearMovimiento(std::unique_ptr<mdt::Movimiento>& pendiente,
                                                              std::string& ultimoOrigen,
                                                              std::string& ultimoDestino, int emisor,
                                                              int receptor, int distancia,
                                                              const std::vector<std::size_t>& predecesores) {
  const auto a = static_cast<Vertice>(emisor);
  const auto b = static_cast<Vertice>(receptor);
  const bool mismo = ultimoDestino == grafo_[b].nombre && ultimoOrigen == grafo_[a].nombre;
  if (!mismo) {
    ultimoOrigen = grafo_[a].nombre;
    ultimoDestino = grafo_[b].nombre;
    if (pendiente) Cerrar(pendiente);
    auto nuevo = std::make_unique<mdt::Movimiento>(ultimoOrigen, ultimoDestino, proyecto_);
    nuevo->SetDistancia(distancia);
    // The path runs from the receiver to the sender. The predecessors are those of a search from
    // the sender, or (covering a deficit) from the receiver: then the route is walked from the
    // sender and its nodes are written in reverse.
    nuevo->AgregarNodo(NodoDe(grafo_[b]));
    const bool desdeEmisor = predecesores[a] == a;
    const Vertice inicio = desdeEmisor ? b : a;
    const Vertice fin = desdeEmisor ? a : b;
    std::vector<Vertice> intermedios;
    for (Vertice p = predecesores[inicio]; p != fin; p = predecesores[p]) {
      if (grafo_[p].nodoDeCamino) intermedios.push_back(p);
      if (predecesores[p] == p) break;
    }
    if (!desdeEmisor) std::reverse(intermedios.begin(), intermedios.end());
    for (const Vertice p : intermedios) nuevo->AgregarNodo(NodoDe(grafo_[p]));
    nuevo->AgregarNodo(NodoDe(grafo_[a]));
    pendiente = std::move(nuevo);
  }
  const int cantidad = CantidadATransferir(emisor, receptor);
  grafo_[a].saldo -= cantidad;
  grafo_[b].saldo += cantidad;
  if (pendiente) pendiente->SetCantidad(mismo ? pendiente->GetCantidad() + cantidad : cantidad);
  return pendiente;
}

void RedAcarreo::Cerrar(std::unique_ptr<mdt::Movimiento>& pendiente) {
  if (plan_ != nullptr) {
    plan_->push_back(std::move(pendiente));
    return;
  }
  const std::unique_ptr<mdt::Movimiento> m = std::move(pendiente);
  if (const auto t = std::dynamic_pointer_cast<mdt::TareaConAcarreos>(m->TareaOrigen())) {
    m->Ejecutar();
    t->AgregarMovimiento(*m);
  }
}

void RedAcarreo::EjecutarPlan(std::vector<std::unique_ptr<mdt::Movimiento>>& plan) {
  std::vector<std::shared_ptr<mdt::Movimiento>> movimientos;
  std::vector<std::shared_ptr<mdt::TareaConAcarreos>> tareas;
  for (auto& m : plan) {
    auto t = std::dynamic_pointer_cast<mdt::TareaConAcarreos>(m->TareaOrigen());
    if (!t) continue;
    movimientos.push_back(std::move(m));
    tareas.push_back(std::move(t));
  }
  mdt::Movimiento::EjecutarLista(movimientos);
  for (std::size_t i = 0; i < movimientos.size(); ++i) tareas[i]->AgregarMovimiento(*movimientos[i]);
}

std::vector<int> RedAcarreo::Saldos() const {
  std::vector<int> saldos;
  saldos.reserve(boost::num_vertices(grafo_));
  for (Vertice v = 0; v < boost::num_vertices(grafo_); ++v) saldos.push_back(grafo_[v].saldo);
  return saldos;
}

void RedAcarreo::RestaurarSaldos(const std::vector<int>& saldos) {
  for (Vertice v = 0; v < boost::num_vertices(grafo_) && v < saldos.size(); ++v) grafo_[v].saldo = saldos[v];
}

std::unique_ptr<mdt::Movimiento> RedAcarreo::Ruta(const std::string& origen,
                                                  bool (*candidato)(const RedAcarreo&, std::size_t,
                                                                    const std::string&),
                                                  const std::string& destino) {
  const long long o = PrimerVerticeDeCodigo(origen);
  if (o < 0) return nullptr;
  const auto fuente = static_cast<Vertice>(o);
  const std::function<bool(Vertice)> esCandidato = [this, candidato, &destino](Vertice v) {
    return candidato(*this, v, destino);
  };
  const bool completa = busquedaCompleta_ || hayDistanciaNegativa_;
  Busqueda b;
  Buscar(
      grafo_, fuente, esCandidato, [](Vertice) { return 1LL; }, 1, completa, b);
  // Nothing settled (nothing reachable): the first candidate in index order, at no distance.
  const std::optional<Vertice> elegido = !completa && !b.candidatos.empty()
                                             ? std::optional<Vertice>(b.candidatos.front())
                                             : ElegirRecorriendo(grafo_, b, esCandidato);
  if (!elegido) return nullptr;
  std::unique_ptr<mdt::Movimiento> pendiente;
  std::string ultimoOrigen;
  std::string ultimoDestino;
  CrearMovimiento(pendiente, ultimoOrigen, ultimoDestino, static_cast<int>(fuente),
                  static_cast<int>(*elegido), b.distancias[*elegido], b.predecesores);
  return pendiente;
}

std::unique_ptr<mdt::Movimiento> RedAcarreo::RutaEntre(const std::string& origen,
                                                       const std::string& destino) {
  return Ruta(
      origen,
      [](const RedAcarreo& red, std::size_t v, const std::string& codigo) {
        return red.grafo_[v].saldo < 0 && red.codigos_[v] == codigo;
      },
      destino);
}

std::unique_ptr<mdt::Movimiento> RedAcarreo::RutaDesde(const std::string& origen) {
  return Ruta(
      origen,
      [](const RedAcarreo& red, std::size_t v, const std::string&) { return red.grafo_[v].saldo < 0; }, {});
}

void RedAcarreo::RepartirExcedentes() { Pasada(Sentido::kRepartir); }
void RedAcarreo::CubrirDeficits() { Pasada(Sentido::kCubrir); }

void RedAcarreo::Pasada(Sentido sentido) {
  Indexar();
  const bool repartir = sentido == Sentido::kRepartir;
  {
    // Carrying the movements out changes quantities only.
    std::optional<mdt::IndiceTareasAbierto> indice;
    if (proyecto_ != nullptr) indice.emplace(*proyecto_);
    std::vector<Vertice> fuentes;
    for (Vertice v = 0; v < boost::num_vertices(grafo_); ++v) {
      const int s = grafo_[v].saldo;
      if ((repartir ? s > 0 : s < 0) && grafo_[v].troncalOSinMarcas) fuentes.push_back(v);
    }
    const std::function<bool(Vertice)> esCandidato = [this, repartir](Vertice v) {
      return repartir ? grafo_[v].saldo < 0 : grafo_[v].saldo >= 1;
    };
    const std::function<long long(Vertice)> capacidad = [this](Vertice v) {
      return std::llabs(static_cast<long long>(grafo_[v].saldo));
    };
    const bool completa = busquedaCompleta_ || hayDistanciaNegativa_;
    std::unique_ptr<mdt::Movimiento> pendiente;
    std::string ultimoOrigen;
    std::string ultimoDestino;
    Busqueda b;
    // The whole pass is planned over the balances first, then carried out all or none.
    const std::vector<int> saldos = Saldos();
    std::vector<std::unique_ptr<mdt::Movimiento>> plan;
    plan_ = &plan;
    try {
      for (const Vertice s : fuentes) {
        Buscar(grafo_, s, esCandidato, capacidad, std::llabs(static_cast<long long>(grafo_[s].saldo)),
               completa, b);
        std::size_t siguiente = 0;
        do {
          std::optional<Vertice> elegido;
          if (completa) {
            elegido = ElegirRecorriendo(grafo_, b, esCandidato);
            if (elegido && b.distancias[*elegido] == kInfinito) elegido.reset();
          } else {
            while (siguiente < b.candidatos.size() && !esCandidato(b.candidatos[siguiente])) ++siguiente;
            if (siguiente < b.candidatos.size()) elegido = b.candidatos[siguiente];
          }
          if (!elegido) break;
          const auto emisor = static_cast<int>(repartir ? s : *elegido);
          const auto receptor = static_cast<int>(repartir ? *elegido : s);
          CrearMovimiento(pendiente, ultimoOrigen, ultimoDestino, emisor, receptor, b.distancias[*elegido],
                          b.predecesores);
        } while (grafo_[s].saldo != 0);
      }
      if (pendiente) Cerrar(pendiente);
      plan_ = nullptr;
      EjecutarPlan(plan);
    } catch (...) {
      plan_ = nullptr;
      RestaurarSaldos(saldos);
      throw;
    }
  }
  if (proyecto_ != nullptr) proyecto_->EliminarMovimientosPrestamoAVertedero();
}

void RedAcarreo::EscribirDot(const std::string& ruta) const { EscribirGrafoDot(grafo_, ruta); }
