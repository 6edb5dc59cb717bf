// Axes: recording contributions and trunk movements on the profiles, editing profiles, cuts and
// coordinates, the nearest-record searches and the station at which the axis reaches an area.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "mdt/conexion.h"
#include "mdt/corte.h"
#include "mdt/eje.h"
#include "mdt/proyecto.h"
#include "mdt/tarea.h"
#include "mdt/texto_mdt.h"
#include "mdt/valores_admitidos.h"

namespace mdt {

namespace {

// The first profile at or beyond the station (the profiles are in ascending station order).
VectorPerfiles::iterator PrimerPerfilDesde(VectorPerfiles& perfiles, double estacion) {
  // A linear scan that skips null profiles, so it does not depend on the order of the stations; it
  // returns end when every profile lies below the station.
  return std::find_if(perfiles.begin(), perfiles.end(),
                      [estacion](const auto& p) { return p && p->GetEstacion() >= estacion; });
}

// The same profile found by bisection, for the questions asked once per movement. The stations are
// taken to ascend; a null profile counts as lying before the station.
VectorPerfiles::iterator PrimerPerfilDesdeBiseccion(VectorPerfiles& perfiles, double estacion) {
  // partition_point needs the predicate false-then-true across the vector. With stations 0, 20 and
  // 40 and a station of 25, it lands on the profile at 40.
  return std::partition_point(perfiles.begin(), perfiles.end(),
                              [estacion](const auto& p) { return !(p && p->GetEstacion() >= estacion); });
}

// The code up to its first "_", or the whole code.
std::string CodigoTramo(const std::string& codigo) { return codigo.substr(0, codigo.find('_')); }

// Removes the first inserted profile strictly inside the window between the stretches whose codes
// are a and b; nothing when either stretch is missing.
template <typename Tramos>
void QuitarPerfilMarcadoEntre(VectorPerfiles& perfiles, const Tramos& tramos, const std::string& codigoA,
                              const std::string& codigoB) {
  // Codes are compared only up to their first "_", so "T3_X" looks for the stretch "T3".
  const std::string a = CodigoTramo(codigoA);
  const std::string b = CodigoTramo(codigoB);
  const auto tramoA =
      std::find_if(tramos.begin(), tramos.end(), [&](const auto& t) { return t.GetCodigo() == a; });
  const auto tramoB =
      std::find_if(tramos.begin(), tramos.end(), [&](const auto& t) { return t.GetCodigo() == b; });
  if (tramoA == tramos.end() || tramoB == tramos.end()) return;
  double desde = tramoA->GetEstacionInicial();
  double hasta = tramoB->GetEstacionFinal();
  // The window runs from the earlier stretch's start to the later one's end. With A from 200 to
  // 260 and B from 100 to 140, it spans 100 to 260.
  if (tramoA->GetEstacionInicial() > tramoB->GetEstacionInicial()) {
    desde = tramoB->GetEstacionInicial();
    hasta = tramoA->GetEstacionFinal();
  }
  // The bounds are strict, so an inserted profile exactly at either end stays; only the first
  // match is erased.
  const auto p = std::find_if(perfiles.begin(), perfiles.end(), [&](const auto& perfil) {
    return perfil && perfil->GetInsertado() && desde < perfil->GetEstacion() && perfil->GetEstacion() < hasta;
  });
  if (p != perfiles.end()) perfiles.erase(p);
}

// The record nearest to station s whose task (found by the record's name, "_" and the axis code)
// still has a current quantity; ties keep the earlier record.
template <typename Registro, typename Filtro>
std::shared_ptr<Registro> RegistroCercano(const std::vector<std::shared_ptr<Registro>>& registros, double s,
                                          const std::string& codigoEje, const Proyecto& proyecto,
                                          Filtro omitir) {
  // A record is taken only when it is strictly nearer and its task exists with a nonzero quantity.
  // A nearer record without such a task leaves mejor unchanged, so farther records can still win.
  double mejor = 2147483647.0;
  std::shared_ptr<Registro> resultado;
  for (const auto& r : registros) {
    if (!r || omitir(*r)) continue;
    const double d = std::abs(r->GetEstacionMedia() - s);
    if (!(d < mejor)) continue;
    // The task key joins the record name and the axis code, for example "T1" and "E-1" give
    // "T1_E-1".
    const auto tarea = proyecto.BuscarTareaPorTexto(r->GetNombre() + "_" + codigoEje);
    if (tarea && std::abs(tarea->GetCantidadActual()) > 0.0) {
      resultado = r;
      mejor = d;
    }
  }
  return resultado;
}

}  // namespace

// The first profile at or beyond the station gets the contribution and the name. When there is
// none, every profile lies below the station, so appending the new one keeps the stations
// ascending, which the bisection relies on.
void Eje::AgregarAportacion(double estacion, double cantidad, const std::string& texto) {
  const auto p = PrimerPerfilDesdeBiseccion(perfiles_, estacion);
  if (p != perfiles_.end()) {
    (*p)->SetAportaciones(cantidad);
    (*p)->SetNombre(texto);
    return;
  }
  auto nuevo = std::make_shared<Perfil>();
  nuevo->SetEstacion(estacion);
  nuevo->SetAportaciones(cantidad);
  nuevo->SetNombre(texto);
  perfiles_.push_back(std::move(nuevo));
}

// Same as AgregarAportacion but with the linear search, so it still finds the profile when the
// stations are out of order.
void Eje::AgregarAportacionInicial(double estacion, double cantidad, const std::string& texto) {
  const auto p = PrimerPerfilDesde(perfiles_, estacion);
  if (p != perfiles_.end()) {
    (*p)->SetAportacionesIniciales(cantidad);
    (*p)->SetNombre(texto);
    return;
  }
  auto nuevo = std::make_shared<Perfil>();
  nuevo->SetEstacion(estacion);
  nuevo->SetAportacionesIniciales(cantidad);
  nuevo->SetNombre(texto);
  perfiles_.push_back(std::move(nuevo));
}

// The origin profile takes the quantity negated and the destination takes it as given. Each end is
// looked up on its own, and an end beyond the last profile is skipped.
void Eje::RegistrarMovimientoTronco(double estacionOrigen, double estacionDestino, double cantidad) {
  const auto origen = PrimerPerfilDesde(perfiles_, estacionOrigen);
  if (origen != perfiles_.end()) (*origen)->SetMovimientosTronco(-cantidad);
  const auto destino = PrimerPerfilDesde(perfiles_, estacionDestino);
  if (destino != perfiles_.end()) (*destino)->SetMovimientosTronco(cantidad);
}

// Stores a copy at the end with no sorting, so the caller must keep the stations ascending for the
// bisection searches.
void Eje::AgregarPerfil(const Perfil& perfil) { perfiles_.push_back(std::make_shared<Perfil>(perfil)); }

// Matches on station alone, exact equality, and removes only the first such profile.
void Eje::QuitarPerfil(const Perfil& perfil) {
  const double estacion = perfil.GetEstacion();
  const auto p = std::find_if(perfiles_.begin(), perfiles_.end(),
                              [estacion](const auto& q) { return q && q->GetEstacion() == estacion; });
  if (p != perfiles_.end()) perfiles_.erase(p);
}

// The copy goes in front of the first profile at or beyond the station, 0.001 below it, so a
// profile at 120 gets a copy at 119.999 and the order stays ascending. Nothing happens when no
// profile reaches the station.
void Eje::InsertarPerfilMarcado(int estacion, int clase) {
  const auto p = PrimerPerfilDesdeBiseccion(perfiles_, static_cast<double>(estacion));
  if (p == perfiles_.end()) return;
  auto nuevo = std::make_shared<Perfil>();
  nuevo->CopiarDe(*p, clase);
  // Just before the profile, within the stations an axis admits.
  nuevo->SetEstacion(std::max((*p)->GetEstacion() - 0.001, -kEstacionMaxima));
  nuevo->SetInsertado(true);
  nuevo->SetGrupoExcluido(clase);
  perfiles_.insert(p, std::move(nuevo));
}

void Eje::QuitarPerfilMarcadoEntreDesmontes(const std::string& codigoA, const std::string& codigoB) {
  QuitarPerfilMarcadoEntre(perfiles_, perfilesDesmonte_, codigoA, codigoB);
}

void Eje::QuitarPerfilMarcadoEntreTerraplenes(const std::string& codigoA, const std::string& codigoB) {
  QuitarPerfilMarcadoEntre(perfiles_, perfilesTerraplen_, codigoA, codigoB);
}

void Eje::QuitarPerfilMarcadoEntreExplanadas1(const std::string& codigoA, const std::string& codigoB) {
  QuitarPerfilMarcadoEntre(perfiles_, perfilesExplanada1_, codigoA, codigoB);
}

void Eje::QuitarPerfilMarcadoEntreExplanadas2(const std::string& codigoA, const std::string& codigoB) {
  QuitarPerfilMarcadoEntre(perfiles_, perfilesExplanada2_, codigoA, codigoB);
}

void Eje::QuitarPerfilMarcadoEntreExplanadas3(const std::string& codigoA, const std::string& codigoB) {
  QuitarPerfilMarcadoEntre(perfiles_, perfilesExplanada3_, codigoA, codigoB);
}

// Applies the exchange of the two materials to every non-null profile.
void Eje::CambiarMaterial(const std::string& origen, const std::string& destino) {
  for (const auto& p : perfiles_)
    if (p) p->IntercambiarVolumenes(origen, destino);
}

void Eje::AgregarCorte(std::shared_ptr<Corte> corte) { cortes_.push_back(std::move(corte)); }

// Both bounds are inclusive; null cuts are always kept.
void Eje::QuitarCortesEntre(double desde, double hasta) {
  std::erase_if(cortes_, [&](const auto& c) {
    if (!c) return false;
    const double s = c->GetEstacion();
    return desde <= s && s <= hasta;
  });
}

void Eje::AgregarCoordenada(const Coordenada& coordenada) {
  coordenadas_.push_back(std::make_shared<Coordenada>(coordenada));
}

// Compares coordinates by value and removes only the first equal one.
void Eje::QuitarCoordenada(const Coordenada& coordenada) {
  const auto c = std::find_if(coordenadas_.begin(), coordenadas_.end(),
                              [&](const auto& q) { return q && *q == coordenada; });
  if (c != coordenadas_.end()) coordenadas_.erase(c);
}

// The filter omits no record, so only distance and the task's quantity decide.
std::shared_ptr<Explanada> Eje::BuscarExplanadaCercana1(const Desmonte& desmonte,
                                                        const Proyecto& proyecto) const {
  return RegistroCercano(explanadas1_, desmonte.GetEstacionMedia(), GetCodigo(), proyecto,
                         [](const Explanada&) { return false; });
}

std::shared_ptr<Explanada> Eje::BuscarExplanadaCercana2(const Desmonte& desmonte,
                                                        const Proyecto& proyecto) const {
  return RegistroCercano(explanadas2_, desmonte.GetEstacionMedia(), GetCodigo(), proyecto,
                         [](const Explanada&) { return false; });
}

std::shared_ptr<Explanada> Eje::BuscarExplanadaCercana3(const Desmonte& desmonte,
                                                        const Proyecto& proyecto) const {
  return RegistroCercano(explanadas3_, desmonte.GetEstacionMedia(), GetCodigo(), proyecto,
                         [](const Explanada&) { return false; });
}

// With sinTS, fills whose name contains "TS" are skipped.
std::shared_ptr<Terraplen> Eje::BuscarTerraplenCercano(const Desmonte& desmonte, const Proyecto& proyecto,
                                                       bool sinTS) const {
  return RegistroCercano(
      terraplenes_, desmonte.GetEstacionMedia(), GetCodigo(), proyecto,
      [sinTS](const Terraplen& t) { return sinTS && t.GetNombre().find("TS") != std::string::npos; });
}

// Starts from the axis's final station and lowers it to the nearest connection with the area. If
// the area is the origin of a connection, its second station is used; if it is the destination,
// its first station is used. With a final station of 500 and a connection from the area at 320,
// the result is 320.
double Eje::GetEstacionConexionArea(const std::shared_ptr<Area>& area) const {
  double estacion = GetEstacionFinal();
  if (!area) return estacion;
  for (const auto& c : GetConexiones()) {
    if (!c) continue;
    if (c->GetAreaOrigen().lock() == area) estacion = std::min(estacion, c->GetSegundaEstacion());
    if (c->GetAreaDestino().lock() == area) estacion = std::min(estacion, c->GetPrimeraEstacion());
  }
  return estacion;
}

namespace {

// An axis's figure plus that of every connected area; an axis already being counted further up
// (connections that run in a circle) adds nothing more.
double CantidadTareasEje(const Eje& eje, Proyecto& proyecto, bool soloEjes, std::set<const Area*>& enCurso) {
  // The set is never emptied during a count, so an axis reached a second time, whether through a
  // loop or through another path, adds 0.
  if (!enCurso.insert(&eje).second) return 0.0;
  double cantidad = eje.GetCantidadPrimeraTarea();
  std::set<std::shared_ptr<Area>> areas;
  BuscarAreasConectadas(proyecto, eje.GetCodigo(), areas, soloEjes);
  for (const auto& area : areas) {
    // Connected axes recurse with the shared set, while other areas use their own
    // GetCantidadTareas.
    if (const auto* otro = dynamic_cast<const Eje*>(area.get()))
      cantidad += CantidadTareasEje(*otro, proyecto, soloEjes, enCurso);
    else
      cantidad += area->GetCantidadTareas(proyecto, soloEjes);
  }
  return cantidad;
}

}  // namespace

double Eje::GetCantidadTareas(Proyecto& proyecto, bool soloEjes) const {
  // Each top-level count starts with an empty set, so separate calls do not suppress each other.
  std::set<const Area*> enCurso;
  return CantidadTareasEje(*this, proyecto, soloEjes, enCurso);
}

// Does nothing without a trunk axis. Otherwise each connected area's task figure is recorded as an
// initial contribution, named with the area's code, at the station where the trunk reaches that
// area.
void RegistrarAreasEnEjeTroncal(Proyecto& proyecto, bool soloEjes) {
  const auto troncal = std::dynamic_pointer_cast<Eje>(proyecto.BuscarEjeTroncal());
  if (!troncal) return;
  std::set<std::shared_ptr<Area>> areas;
  BuscarAreasConectadas(proyecto, troncal->GetCodigo(), areas, soloEjes);
  for (const auto& area : areas) {
    const double cantidad = area->GetCantidadTareas(proyecto, soloEjes);
    troncal->AgregarAportacionInicial(troncal->GetEstacionConexionArea(area), cantidad, area->GetCodigo());
  }
}

}  // namespace mdt
