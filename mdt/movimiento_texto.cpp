// What a movement writes and draws: its lines of the text model file, the texts that describe its
// ends, its polyline, the areas along its path and the movements like it.
#include <ostream>

#include "mdt/area.h"
#include "mdt/conexion.h"
#include "mdt/elemento.h"
#include "mdt/indice_tareas.h"
#include "mdt/modelo_texto_campos.h"
#include "mdt/movimiento.h"
#include "mdt/point.h"
#include "mdt/proyecto.h"
#include "mdt/tarea.h"
#include "mdt/texto_mdt.h"
#include "mdt/textos_movimiento.h"
#include "mdt/ubicacion.h"

namespace mdt {

namespace {

bool EsCodigoDeSitio(const std::string& codigo) {
  return !codigo.empty() && (codigo[0] == 'P' || codigo[0] == 'V' || codigo[0] == 'A');
}

}  // namespace

// Writes nothing for an unreachable movement or one whose destination is a formation layer.
// Otherwise it writes a '|'-separated data line, a "**CAMINO" line and a "***NODOS" line. A
// "**CAPAS" line follows only when a project is set and a task with a material is found.
void Movimiento::EscribirTexto(std::ostream& salida) const {
  if (EsInalcanzable() || DestinoEsExplanada()) return;
  // setf changes the caller's stream, and the fixed and showpoint flags stay set after this method
  // returns.
  salida.setf(std::ios::fixed | std::ios::showpoint);
  const LocaleClasico clasico(salida);
  // The line starts with '|', gives the direct-destination flag as 1 or 0, then ten quantities
  // through RealMT, and ends with '|' before the newline.
  salida << '|' << (destinoDirecto_ ? 1 : 0) << '|' << RealMT{cantidad_} << '|' << RealMT{segundoValor_}
         << '|' << RealMT{EstacionInicialOrigen()} << '|' << RealMT{EstacionFinalOrigen()} << '|'
         << RealMT{EstacionMediaOrigen()} << '|' << RealMT{EstacionInicialDestino()} << '|'
         << RealMT{EstacionFinalDestino()} << '|' << RealMT{EstacionMediaDestino()} << '|'
         << RealMT{EstacionInicialTroncal()} << '|' << RealMT{EstacionFinalTroncal()} << '|' << '\n';
  // The count is the size of camino_, with null entries included, while the NODOS line below skips
  // null nodes.
  salida << "**CAMINO" << '|' << distancia_ << '|' << camino_.size() << '|' << '\n';
  salida << "***NODOS";
  for (const auto& n : camino_) {
    if (!n) continue;
    // The code is copied because it may be shortened to its first letter below.
    const std::string codigo = n->GetCodigo();
    salida << '|';
    // A code that starts with P, V or A is written as that letter alone. For example, "P12" at
    // some station writes "|P|" and then the station, while "T3" is written whole.
    if (EsCodigoDeSitio(codigo))
      salida << codigo[0];
    else
      salida << codigo;
    salida << '|' << n->GetEstacion();
  }
  // The NODOS line always closes with '|', so an empty path writes "***NODOS|".
  salida << '|' << '\n';
  // Without a project no task can be looked up, so the CAPAS line is left out.
  if (proyecto_ == nullptr) return;
  std::shared_ptr<Tarea> tarea = TareaOrigen();
  // For a direct destination, the task is looked up from origen_, first by code and then with
  // BuscarTarea. If both lookups fail, tarea is null and the cast below gives null.
  if (destinoDirecto_) {
    tarea = proyecto_->BuscarTareaDeCodigo(origen_);
    if (!tarea) tarea = proyecto_->BuscarTarea(origen_);
  }
  // Only a task with hauls that has a material gives a layer; any other task ends the output here.
  const auto* conAcarreos = dynamic_cast<const TareaConAcarreos*>(tarea.get());
  if (conAcarreos == nullptr || !conAcarreos->GetMaterial()) return;
  // Always reports exactly one layer, carrying the whole cantidad_ under the task's material code.
  salida << "**CAPAS" << '|' << 1 << '|' << conAcarreos->GetMaterial()->GetCodigo() << '|'
         << RealMT{cantidad_} << '\n';
}

// Descriptive texts.

std::string Movimiento::TextoOrigen() const { return TextoZona(origen_, GetCodigoMaterial()); }
std::string Movimiento::TextoDestino() const { return TextoZona(destino_, GetCodigoMaterial()); }
// The axis descriptions are built from the zone texts, so they change whenever TextoZona does.
std::string Movimiento::DescripcionEjeOrigen() const { return TextoEje(TextoOrigen(), GetCodigoMaterial()); }
std::string Movimiento::DescripcionEjeDestino() const {
  return TextoEje(TextoDestino(), GetCodigoMaterial());
}
std::string Movimiento::TipoEjeOrigen() const {
  // Without a project the axis type is an empty string.
  return proyecto_ != nullptr ? proyecto_->ObtenerTipoEje(DescripcionEjeOrigen()) : std::string();
}
std::string Movimiento::TipoEjeDestino() const {
  return proyecto_ != nullptr ? proyecto_->ObtenerTipoEje(DescripcionEjeDestino()) : std::string();
}
std::string Movimiento::DescripcionOrigen() const {
  // Without a project the zone text comes back as is, with no axis replaced by its type.
  if (proyecto_ == nullptr) return TextoOrigen();
  return SustituirEjePorTipo(TextoOrigen(), *proyecto_, GetCodigoMaterial());
}
std::string Movimiento::DescripcionDestino() const {
  if (proyecto_ == nullptr) return TextoDestino();
  return SustituirEjePorTipo(TextoDestino(), *proyecto_, GetCodigoMaterial());
}

// Drawing and lists.

void Movimiento::Trazado(std::vector<Point>& puntos) const {
  const Ubicacion* origen = UbicacionOrigen();
  const Ubicacion* destino = UbicacionDestino();
  // If either end has no location, nothing is added, so the caller's vector keeps only what it
  // already held.
  if (origen == nullptr || destino == nullptr) return;
  puntos.push_back(origen->GetPunto());
  // The middle point is the origin's final point when the destination lies at a greater x, and its
  // initial point otherwise, equal x included.
  if (indicador4_)
    puntos.push_back(destino->GetPunto().x > origen->GetPunto().x ? origen->GetPuntoFinal()
                                                                  : origen->GetPuntoInicial());
  puntos.push_back(destino->GetPunto());
}

// Walks the path from its last node to its first and adds one entry for each run of equal codes.
// For example, the codes A, A, B, A read from the back give the entries A, B, A. Null nodes are
// skipped without breaking a run.
int Movimiento::ListarAreasCamino(std::vector<std::shared_ptr<Area>>& areas) const {
  bool primero = true;
  std::string anterior;
  for (auto it = camino_.rbegin(); it != camino_.rend(); ++it) {
    if (!*it) continue;
    std::string codigo = (*it)->GetCodigo();
    if (primero || codigo != anterior)
      areas.push_back(proyecto_ != nullptr ? proyecto_->BuscarArea(codigo) : nullptr);
    primero = false;
    anterior = std::move(codigo);
  }
  // The result is the size of the whole vector, including entries it held before the call.
  return static_cast<int>(areas.size());
}

// Collects at most 10 movements with a route whose origin and destination texts both equal this
// movement's. It appends to the caller's vector and returns true only if this call added at least
// one.
bool Movimiento::BuscarMovimientosSemejantes(std::vector<std::shared_ptr<Movimiento>>& semejantes) const {
  if (proyecto_ == nullptr) return false;
  std::vector<std::shared_ptr<Movimiento>> conRuta;
  proyecto_->ListarMovimientosConRuta(conRuta);
  const IndiceTareasAbierto indice(*proyecto_);
  const std::string origen = TextoOrigen();
  const std::string destino = TextoDestino();
  int agregados = 0;
  for (const auto& m : conRuta) {
    if (agregados == 10) break;
    if (m->TextoOrigen() == origen && m->TextoDestino() == destino) {
      semejantes.push_back(m);
      ++agregados;
    }
  }
  return agregados > 0;
}

}  // namespace mdt
