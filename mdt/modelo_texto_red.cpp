// The haul network filled from the plain-record text model: the axes' fill and cut rows tied to
// points of their axis, the points chained by station, connections between axes, and the cuts that
// interrupt an axis.
#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include "core/conversion_entera.h"
#include "mdt/error.h"
#include "mdt/modelo_texto.h"
#include "mdt/valores_admitidos.h"
#include "mdt/valores_red.h"

namespace {

using Vertice = GrafoAcarreo::vertex_descriptor;

using mdt::kDistanciaRedNoValida;
using mdt::kVolumenRedNoValido;

// Declared [[noreturn]], so the checks below can call it in place of a return and need no value
// after it.
[[noreturn]] void Rechazar(const char* mensaje, double valor) { mdt::RechazarValorRed(mensaje, valor); }

// A station of a point of the network, rounded: one an axis holds (so that the distance between
// any two points of an axis is an int), else std::domain_error naming it.
int EstacionRed(double valor) {
  // The admission test runs before EnteroRedondeado, so a station outside what an axis holds never
  // reaches the conversion.
  if (!mdt::EstacionAdmitida(valor)) Rechazar(mdt::kEstacionNoValida, valor);
  return EnteroRedondeado(valor);
}

// A station truncated toward zero, admitted as EstacionRed admits it.
int EstacionTruncada(double valor) {
  if (!mdt::EstacionAdmitida(valor)) Rechazar(mdt::kEstacionNoValida, valor);
  // The cast truncates toward zero: 12.7 gives 12 and -0.5 gives 0.
  return static_cast<int>(valor);
}

// A balance in whole cubic metres, rounded (`truncar`: toward zero): std::domain_error naming a
// volume that no int holds or that is not a number.
int SaldoRed(double volumen, bool truncar) {
  // The value is rounded or truncated first, so the range test applies to the whole number that
  // will be converted. std::round takes halves away from zero: 2.5 gives 3 and -2.5 gives -3.
  const double entero = truncar ? std::trunc(volumen) : std::round(volumen);
  // The test is negated, so a NaN fails it and is rejected. A result of exactly -2147483648 is
  // rejected as well, because its absolute value exceeds the int maximum.
  if (!(std::fabs(entero) <= static_cast<double>(std::numeric_limits<int>::max()))) {
    Rechazar(kVolumenRedNoValido, volumen);
  }
  // With `truncar`, the truncated value is cast directly. Otherwise the original volume goes to
  // EnteroRedondeado.
  return truncar ? static_cast<int>(entero) : EnteroRedondeado(volumen);
}

// A connection's length truncated to whole metres: std::domain_error naming one that is negative,
// not a number or beyond the int range.
int DistanciaRed(double distancia) {
  // The upper bound is INT_MAX + 1 and excludes it, so 2147483647.9 passes and truncates to
  // INT_MAX. A NaN fails both comparisons.
  if (!(distancia >= 0.0 && distancia < static_cast<double>(std::numeric_limits<int>::max()) + 1.0)) {
    Rechazar(kDistanciaRedNoValida, distancia);
  }
  // Truncation drops the fraction, so a 35.8 m connection becomes 35.
  return static_cast<int>(distancia);
}

// The distance between two points of one axis, taken in 64 bits: their stations are admitted, so it
// is an int.
int Separacion(int desde, int hasta) {
  // The subtraction runs in long long, so a pair such as INT_MAX and -1 cannot overflow before the
  // absolute value is taken.
  const long long distancia = std::llabs(static_cast<long long>(hasta) - desde);
  // This check exists only when NDEBUG is not defined.
  assert(distancia <= std::numeric_limits<int>::max());
  return static_cast<int>(distancia);
}

// The tag, "_" and the station as a stream writes a double by default, in the classic locale.
std::string NombrePunto(const std::string& etiqueta, double estacion) {
  std::ostringstream texto;
  // The classic locale keeps the decimal point a '.' whatever the global locale is. A station of
  // 1250.5 with tag "E1" gives "E1_1250.5", and 1250.0 gives "E1_1250".
  texto.imbue(std::locale::classic());
  texto << etiqueta << '_' << estacion;
  return texto.str();
}

Vertice Agregar(GrafoAcarreo& grafo, const VerticeRed& vertice) { return AgregarVerticeRed(grafo, vertice); }

// Adds one edge from `desde` to `hasta` and sets only its distance. Where both directions are
// wanted, callers add the reverse edge themselves.
void Unir(GrafoAcarreo& grafo, Vertice desde, Vertice hasta, int distancia) {
  AristaRed arista;
  arista.distancia = distancia;
  boost::add_edge(desde, hasta, arista, grafo);
}

// The connection found for a lone row at `estacion`: the last connection whose first station equals
// it gives the second code and the truncated distance.
struct Enlace {
  std::string codigo;
  // Stays 0, with an empty `codigo`, when no connection matches.
  int distancia = 0;
};

Enlace BuscarEnlace(const ModeloTextoMT* modelo, double estacion) {
  Enlace enlace;
  // With no model the result is the empty Enlace, so the callers find no target axis and add
  // nothing.
  if (modelo == nullptr) return enlace;
  for (const ConexionMT& conexion : modelo->GetConexiones()) {
    // The stations are compared exactly: a row at 100.0 does not match a connection at
    // 100.0000001. A later match overwrites an earlier one.
    if (conexion.GetEstacion1() == estacion) {
      enlace.codigo = conexion.GetCodigo2();
      // Every matching connection's distance is checked, including those a later match replaces,
      // so any of them can throw.
      enlace.distancia = DistanciaRed(conexion.GetDistancia());
    }
  }
  return enlace;
}

// The points of the graph whose `campo` equals `valor`, in vertex order, sorted by station.
template <typename Campo>
std::vector<Vertice> PuntosOrdenados(const GrafoAcarreo& grafo, Campo campo, const std::string& valor) {
  std::vector<Vertice> puntos;
  for (Vertice v = 0; v < boost::num_vertices(grafo); ++v) {
    // Only vertices with troncalOSinMarcas set are taken, so fill, cut and layer vertices never
    // enter the chain.
    if (grafo[v].troncalOSinMarcas && campo(grafo[v]) == valor) puntos.push_back(v);
  }
  // A stable sort keeps points with equal stations in vertex order, so the neighbouring pairs come
  // out the same on each run.
  std::stable_sort(puntos.begin(), puntos.end(),
                   [&grafo](Vertice a, Vertice b) { return grafo[a].estacion < grafo[b].estacion; });
  return puntos;
}

}  // namespace

// Drops the first two characters of the header. A header of exactly two characters gives an empty
// label, and a shorter one makes substr throw std::out_of_range.
std::string EjeMT::EtiquetaRed() const { return GetCabecera().substr(2); }

void TerraplenMT::AgregarARed(GrafoAcarreo& grafo, const EjeMT& eje) const {
  const std::string etiqueta = eje.EtiquetaRed();
  VerticeRed relleno;
  relleno.nombre = GetNombre();
  // The balance is negated, so a fill of 120.4 m³ gives a vertex with balance -120.
  relleno.saldo = -SaldoRed(GetVolumen(), false);
  relleno.estacion = EstacionRed(GetEstacion());
  relleno.estacionInicial = EstacionRed(GetEstacionInicial());
  relleno.estacionFinal = EstacionRed(GetEstacionFinal());
  relleno.codigoArea = etiqueta;
  relleno.nombreArea = eje.GetCodigo();
  // The point starts as a copy of the fill vertex, so it shares its station, area code and area
  // name. Only its name, balance and point flag change.
  VerticeRed punto = relleno;
  punto.nombre = NombrePunto(etiqueta, relleno.estacion);
  punto.saldo = 0;
  punto.troncalOSinMarcas = true;
  const Vertice f = Agregar(grafo, relleno);
  const Vertice p = Agregar(grafo, punto);
  // Both vertices sit at the same station, so the point-to-fill edge has length 0.
  Unir(grafo, p, f, 0);
}

void TerraplenMT::AgregarARedPorConexion(GrafoAcarreo& grafo, const EjeMT& eje) const {
  const ModeloTextoMT* modelo = eje.GetModelo();
  const Enlace enlace = BuscarEnlace(modelo, GetEstacion());
  // With no matching connection, `enlace.codigo` is empty, and that empty code is what is looked
  // up.
  const EjeMT* destino = modelo ? modelo->BuscarEje(enlace.codigo) : nullptr;
  if (destino == nullptr) return;
  const std::string etiqueta = destino->EtiquetaRed();
  VerticeRed relleno;
  relleno.nombre = GetNombre();
  relleno.saldo = -SaldoRed(GetVolumen(), false);
  relleno.estacion = EstacionRed(GetEstacion());
  relleno.estacionInicial = EstacionRed(GetEstacionInicial());
  relleno.estacionFinal = EstacionRed(GetEstacionFinal());
  relleno.codigoArea = etiqueta;
  relleno.nombreArea = destino->GetCodigo();
  VerticeRed punto = relleno;
  punto.nombre = NombrePunto(etiqueta, relleno.estacion);
  punto.saldo = 0;
  punto.troncalOSinMarcas = true;
  const Vertice f = Agregar(grafo, relleno);
  const Vertice p = Agregar(grafo, punto);
  // Here the fill hangs from the other axis's point, and the edge carries the connection's
  // truncated distance instead of 0.
  Unir(grafo, p, f, enlace.distancia);
}

void DesmonteMT::AgregarARed(GrafoAcarreo& grafo, const EjeMT& eje, bool conVacias) const {
  const std::string etiqueta = eje.EtiquetaRed();
  VerticeRed desmonte;
  desmonte.nombre = GetNombre();
  // A cut without layers carries its whole rounded volume. A cut with layers gets balance 0, and
  // its volume moves to one vertex per layer.
  desmonte.saldo = GetCapas().empty() ? SaldoRed(GetVolumen(), false) : 0;
  desmonte.estacion = EstacionRed(GetEstacion());
  desmonte.estacionInicial = EstacionRed(GetEstacionInicial());
  desmonte.estacionFinal = EstacionRed(GetEstacionFinal());
  desmonte.codigoArea = etiqueta;
  desmonte.nombreArea = eje.GetCodigo();
  const Vertice c = Agregar(grafo, desmonte);
  for (const CapaMT& capa : GetCapas()) {
    const double volumen = capa.VolumenAjustado();
    // Layers with zero volume are left out unless `conVacias` is set. EjeMT::AgregarARed passes
    // false.
    if (!conVacias && volumen == 0.0) continue;
    VerticeRed material = desmonte;
    material.nombre = GetNombre() + "_" + capa.GetMaterial().GetCodigo();
    // Layer volumes are truncated, not rounded: 35.9 gives 35 and -2.7 gives -2.
    material.saldo = SaldoRed(volumen, true);
    const Vertice v = Agregar(grafo, material);
    // The layer vertex copies the cut's station, so this distance is 0. The edge runs from layer
    // to cut, and the next one from cut to point, the opposite direction to a fill's point-to-fill
    // edge.
    Unir(grafo, v, c, Separacion(grafo[c].estacion, grafo[v].estacion));
  }
  VerticeRed punto = desmonte;
  punto.nombre = NombrePunto(etiqueta, desmonte.estacion);
  punto.saldo = 0;
  punto.troncalOSinMarcas = true;
  const Vertice p = Agregar(grafo, punto);
  Unir(grafo, c, p, Separacion(grafo[c].estacion, grafo[p].estacion));
}

void DesmonteMT::AgregarARedPorConexion(GrafoAcarreo& grafo, const EjeMT& eje) const {
  const ModeloTextoMT* modelo = eje.GetModelo();
  const Enlace enlace = BuscarEnlace(modelo, GetEstacion());
  const EjeMT* destino = modelo ? modelo->BuscarEje(enlace.codigo) : nullptr;
  if (destino == nullptr) return;
  const std::string etiqueta = destino->EtiquetaRed();
  VerticeRed prestamo;
  prestamo.nombre = GetNombre();
  prestamo.estacion = EstacionRed(GetEstacion());
  prestamo.estacionInicial = EstacionRed(GetEstacionInicial());
  prestamo.estacionFinal = EstacionRed(GetEstacionFinal());
  prestamo.codigoArea = etiqueta;
  prestamo.nombreArea = destino->GetCodigo();
  VerticeRed punto = prestamo;
  punto.nombre = NombrePunto(etiqueta, prestamo.estacion);
  // The point's area name is cleared, so CorteMT::AplicarARed, which selects by area name, never
  // finds it. EnlazarPuntosEnRed still chains it by area code.
  punto.nombreArea.clear();
  punto.troncalOSinMarcas = true;
  const Vertice c = Agregar(grafo, prestamo);
  const Vertice p = Agregar(grafo, punto);
  Unir(grafo, c, p, enlace.distancia);
}

void EjeMT::AgregarARed(GrafoAcarreo& grafo) const {
  const auto& terraplenes = GetTerraplenes();
  const auto& desmontes = GetDesmontes();
  // A lone spoil-tip fill with no cuts is attached only through a connection. None of the rows
  // then goes onto its own axis.
  if (terraplenes.size() == 1 && desmontes.empty() && terraplenes.front().GetEsVertedero()) {
    terraplenes.front().AgregarARedPorConexion(grafo, *this);
    return;
  }
  for (const TerraplenMT& terraplen : terraplenes) terraplen.AgregarARed(grafo, *this);
  // This is reached after the fill loop, but only with no fills, so that loop added nothing.
  if (terraplenes.empty() && desmontes.size() == 1 && desmontes.front().GetEsPrestamo()) {
    desmontes.front().AgregarARedPorConexion(grafo, *this);
    return;
  }
  for (const DesmonteMT& desmonte : desmontes) desmonte.AgregarARed(grafo, *this, false);
}

// Every point whose area code equals this label is chained, including points of any other axis
// with the same label. For points at 100, 100 and 250, the pairs get distances 0 and 150 in both
// directions. An edge that already exists is not added again.
void EjeMT::EnlazarPuntosEnRed(GrafoAcarreo& grafo) const {
  const std::vector<Vertice> puntos = PuntosOrdenados(
      grafo, [](const VerticeRed& v) -> const std::string& { return v.codigoArea; }, EtiquetaRed());
  for (std::size_t i = 1; i < puntos.size(); ++i) {
    const Vertice a = puntos[i - 1];
    const Vertice b = puntos[i];
    const int distancia = Separacion(grafo[a].estacion, grafo[b].estacion);
    if (!boost::edge(a, b, grafo).second) Unir(grafo, a, b, distancia);
    if (!boost::edge(b, a, grafo).second) Unir(grafo, b, a, distancia);
  }
}

void ConexionMT::AgregarARed(GrafoAcarreo& grafo, const ModeloTextoMT& modelo) const {
  // A connection whose first code was empty on reading is skipped.
  if (GetIndicador()) return;
  const EjeMT* origen = modelo.BuscarEje(GetCodigo1());
  const EjeMT* destino = modelo.BuscarEje(GetCodigo2());
  if (origen == nullptr || destino == nullptr) return;
  const auto extremo = [](const EjeMT& eje, const std::string& codigo, double estacion) {
    VerticeRed punto;
    const std::string etiqueta = eje.EtiquetaRed();
    punto.nombre = NombrePunto(etiqueta, estacion);
    // The station is truncated, while the point's name keeps the untruncated station: 1250.7 is
    // stored as 1250 but named "E1_1250.7".
    punto.estacion = EstacionTruncada(estacion);
    punto.codigoArea = etiqueta;
    punto.nombreArea = codigo;
    punto.troncalOSinMarcas = true;
    return punto;
  };
  const Vertice e = Agregar(grafo, extremo(*origen, GetCodigo1(), GetEstacion1()));
  const Vertice g = Agregar(grafo, extremo(*destino, GetCodigo2(), GetEstacion2()));
  const int distancia = DistanciaRed(GetDistancia());
  // Both directions get the same truncated length.
  Unir(grafo, e, g, distancia);
  Unir(grafo, g, e, distancia);
}

bool CorteMT::AplicarARed(GrafoAcarreo& grafo) const {
  const std::vector<Vertice> puntos = PuntosOrdenados(
      grafo, [](const VerticeRed& v) -> const std::string& { return v.nombreArea; }, GetCodigo());
  const double estacion = GetEstacion();
  for (std::size_t i = 1; i < puntos.size(); ++i) {
    const Vertice a = puntos[i - 1];
    const Vertice b = puntos[i];
    // Only the first enclosing pair is cut. With points at 100, 200 and 300 and a cut at 200, the
    // pair 100–200 matches first, so the 200–300 link stays.
    if (grafo[a].estacion <= estacion && estacion <= grafo[b].estacion) {
      boost::remove_edge(a, b, grafo);
      boost::remove_edge(b, a, grafo);
      return true;
    }
  }
  return false;
}

// The order matters. Rows create the axis points, and connections add their end points. Chaining
// then links all of these in station order, so cuts must come last to have chain edges to remove.
// The false result of a cut that matches nothing is ignored.
void ModeloTextoMT::ConstruirRed(GrafoAcarreo& grafo) const {
  const std::vector<EjeMT> ejes = ejes_;
  const std::vector<ConexionMT> conexiones = conexiones_;
  const std::vector<CorteMT> cortes = cortes_;
  for (const EjeMT& eje : ejes) eje.AgregarARed(grafo);
  for (const ConexionMT& conexion : conexiones) conexion.AgregarARed(grafo, *this);
  for (const EjeMT& eje : ejes) eje.EnlazarPuntosEnRed(grafo);
  for (const CorteMT& corte : cortes) corte.AplicarARed(grafo);
}
