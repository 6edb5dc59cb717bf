// Sites of a project: borrow pits, spoil tips and stockpiles, each an area of its own with its task,
// the task's location and one connection; connections between existing areas.
#include <memory>
#include <string>

#include "mdt/area.h"
#include "mdt/conexion.h"
#include "mdt/elemento.h"
#include "mdt/proyecto.h"
#include "mdt/tarea.h"
#include "mdt/ubicacion.h"

namespace mdt {

namespace {

// Picks the code prefix, the counter, which Area flag is set and whether the task is a Prestamo or
// a Vertedero.
enum class TipoSitio { kPrestamo, kVertedero, kAcopio };

// The area the site exchanges material with: the area of that code (the new site's own area
// counts as the last of the project's areas); for "Proyecto" without such an area, the trunk axis.
std::shared_ptr<Area> OtraArea(const Proyecto& proyecto, const std::string& codigo,
                               const std::shared_ptr<Area>& areaNueva) {
  if (auto a = proyecto.BuscarArea(codigo)) return a;
  // The new area joins the project only at the end of AgregarSitio, so BuscarArea cannot find it
  // yet; matching its own code links the site to itself.
  if (areaNueva->GetCodigo() == codigo) return areaNueva;
  // Reached only when no area, not even the new one, carries the code "Proyecto".
  if (codigo == "Proyecto") return proyecto.BuscarEjeTroncal();
  // No area found: the site is still added, only without a connection.
  return nullptr;
}

}  // namespace

// Counts the borrow-pit tasks, skipping null entries; AgregarSitio numbers the next pit from this
// count, so with two pits already the new code is P_3.
int Proyecto::ContarPrestamos() const {
  int n = 0;
  for (const auto& t : tareas_) n += t && t->EsPrestamo() ? 1 : 0;
  return n;
}

// Same count for spoil tips, which number the V_ codes.
int Proyecto::ContarVertederos() const {
  int n = 0;
  for (const auto& t : tareas_) n += t && t->EsVertedero() ? 1 : 0;
  return n;
}

int Proyecto::ContarAcopios() const {
  int n = 0;
  for (const auto& t : tareas_) n += t && t->EsAcopio() ? 1 : 0;
  return n;
}

namespace {

// Every object of the site is built before anything enters the project, so that a negative canon
// or distance leaves the project as it was.
std::string AgregarSitio(Proyecto& proyecto, TipoSitio tipo, const std::string& codigoConexion,
                         double cantidad, const std::string& descripcion, double canon, double valorAdicional,
                         const std::string* nombreMaterial, double estacion, double distancia,
                         bool conPosicion, Point posicion) {
  const bool prestamo = tipo == TipoSitio::kPrestamo;
  const char* prefijo = prestamo ? "P_" : tipo == TipoSitio::kVertedero ? "V_" : "A_";
  const int cuenta = prestamo                        ? proyecto.ContarPrestamos()
                     : tipo == TipoSitio::kVertedero ? proyecto.ContarVertederos()
                                                     : proyecto.ContarAcopios();
  const std::string codigo = prefijo + std::to_string(cuenta + 1);
  auto area = std::make_shared<Area>(codigo, descripcion, false, prestamo, tipo == TipoSitio::kVertedero,
                                     tipo == TipoSitio::kAcopio);
  // Without conPosicion the given point is ignored and the area keeps the position its constructor
  // gives.
  if (conPosicion) area->SetPosicion(posicion.x, posicion.y);
  std::shared_ptr<Tarea> tarea;
  if (prestamo) {
    // Only this branch reads nombreMaterial, so the null pointer that spoil tips and stockpiles
    // pass is never dereferenced.
    auto material = proyecto.BuscarElementoPorNombre(*nombreMaterial);
    // Built on every call but used only when no element has that name.
    const Elemento porDefecto("Tierra", "Tierra adecuada", "m3", 1, 43008, &proyecto);
    // A borrow pit holds the quantity positive, passed twice to the constructor.
    tarea = std::make_shared<Prestamo>(codigo, descripcion, "m3", cantidad, cantidad,
                                       material ? *material : porDefecto, canon, valorAdicional);
  } else {
    // Spoil tips and stockpiles take the quantity negated, so 500 becomes -500; the last argument
    // marks a stockpile.
    tarea = std::make_shared<Vertedero>(codigo, descripcion, "m3", -cantidad, -cantidad, canon,
                                        valorAdicional, tipo == TipoSitio::kAcopio);
  }
  const double media = area->GetEstacionMedia();
  std::shared_ptr<Conexion> conexion;
  // A borrow pit is the connection's origin at its own mean station, with the other area as
  // destination at `estacion`; for spoil tips and stockpiles the two ends swap.
  if (const auto otra = OtraArea(proyecto, codigoConexion, area)) {
    conexion =
        prestamo
            ? std::make_shared<Conexion>(area, otra, "conex01", "pruebas", media, estacion, distancia, true)
            : std::make_shared<Conexion>(otra, area, "conex01", "pruebas", estacion, media, distancia, true);
  }
  const int final = static_cast<int>(area->GetEstacionFinal());
  const int inicial = static_cast<int>(area->GetEstacionInicial());
  tarea->SetUbicacion(
      std::make_shared<Ubicacion>(tarea, area, inicial, final, prestamo ? cantidad : -cantidad));
  // The connection is kept by the new site's area, unlike AgregarConexion, which gives it to the
  // trunk axis.
  if (conexion) area->AgregarConexion(conexion);
  proyecto.AgregarArea(area);
  proyecto.AgregarTarea(tarea);
  return codigo;
}

}  // namespace

std::string Proyecto::AgregarPrestamo(const std::string& codigoConexion, double cantidad,
                                      const std::string& descripcion, double canon, double valorAdicional,
                                      const std::string& nombreMaterial, double estacion, double distancia,
                                      bool conPosicion, Point posicion) {
  return AgregarSitio(*this, TipoSitio::kPrestamo, codigoConexion, cantidad, descripcion, canon,
                      valorAdicional, &nombreMaterial, estacion, distancia, conPosicion, posicion);
}

// Spoil tips and stockpiles have no material, hence nullptr.
std::string Proyecto::AgregarVertedero(const std::string& codigoConexion, double cantidad,
                                       const std::string& descripcion, double canon, double valorAdicional,
                                       double estacion, double distancia, bool conPosicion, Point posicion) {
  return AgregarSitio(*this, TipoSitio::kVertedero, codigoConexion, cantidad, descripcion, canon,
                      valorAdicional, nullptr, estacion, distancia, conPosicion, posicion);
}

std::string Proyecto::AgregarAcopio(const std::string& codigoConexion, double cantidad,
                                    const std::string& descripcion, double canon, double valorAdicional,
                                    double estacion, double distancia, bool conPosicion, Point posicion) {
  return AgregarSitio(*this, TipoSitio::kAcopio, codigoConexion, cantidad, descripcion, canon, valorAdicional,
                      nullptr, estacion, distancia, conPosicion, posicion);
}

// Links two existing areas and returns the connection's code, or an empty string when either area
// or the trunk axis is missing.
std::string Proyecto::AgregarConexion(const std::string& origen, const std::string& destino,
                                      const std::string& codigo, const std::string& texto,
                                      double estacionOrigen, double estacionDestino, double distancia,
                                      bool indicador) {
  const auto a = BuscarArea(origen);
  const auto b = BuscarArea(destino);
  const auto troncal = BuscarEjeTroncal();
  if (!a || !b || !troncal) return {};
  // Stations must lie in their area's range, ends included: for an area from 0 to 200, 200 passes
  // and 200.5 returns empty before anything is built.
  if (!(a->GetEstacionInicial() <= estacionOrigen && estacionOrigen <= a->GetEstacionFinal())) return {};
  if (!(b->GetEstacionInicial() <= estacionDestino && estacionDestino <= b->GetEstacionFinal())) return {};
  auto conexion =
      std::make_shared<Conexion>(a, b, codigo, texto, estacionOrigen, estacionDestino, distancia, indicador);
  // The connection goes to the trunk axis, not to either area it joins.
  troncal->AgregarConexion(conexion);
  return conexion->GetCodigo();
}

}  // namespace mdt
