// Carrying a movement out and undoing it: the quantities of its tasks and locations and the record
// on the trunk axis; its removal from its origin task; the conversion factor of its material.
#include <cmath>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/redondeo.h"
#include "mdt/eje.h"
#include "mdt/elemento.h"
#include "mdt/error.h"
#include "mdt/movimiento.h"
#include "mdt/proyecto.h"
#include "mdt/tarea.h"
#include "mdt/ubicacion.h"

namespace mdt {

namespace {

// Records on the trunk axis a haul of `cantidad` (negative to undo it).
void RegistrarEnTroncal(const Movimiento& m, bool origenEnTroncal, bool destinoEnTroncal, double cantidad) {
  if (m.GetProyecto() == nullptr) return;
  const auto eje = std::dynamic_pointer_cast<Eje>(m.GetProyecto()->BuscarEjeTroncal());
  if (!eje) return;
  if (origenEnTroncal && destinoEnTroncal)
    eje->RegistrarMovimientoTronco(m.EstacionInicialOrigen(), m.EstacionFinalDestino(), cantidad);
  else if (origenEnTroncal)
    eje->AgregarAportacion(m.EstacionInicialOrigen(), -cantidad, m.DescripcionEjeDestino());
  else if (destinoEnTroncal)
    eje->AgregarAportacion(m.EstacionFinalDestino(), cantidad, m.DescripcionEjeOrigen());
}

}  // namespace

namespace {

// The tasks a movement's ends name and their locations.
struct Extremos {
  std::shared_ptr<Tarea> origen;
  std::shared_ptr<Tarea> destino;
  Ubicacion* ubicacionOrigen = nullptr;
  Ubicacion* ubicacionDestino = nullptr;

  explicit Extremos(const Movimiento& m)
      : origen(m.TareaOrigen()),
        destino(m.TareaDestino()),
        ubicacionOrigen(origen ? origen->PunteroUbicacion() : nullptr),
        ubicacionDestino(destino ? destino->PunteroUbicacion() : nullptr) {}

  // An end whose task or location is missing counts as on the trunk.
  bool OrigenEnTroncal() const { return ubicacionOrigen == nullptr || ubicacionOrigen->AreaEsTroncal(); }
  bool DestinoEnTroncal() const { return ubicacionDestino == nullptr || ubicacionDestino->AreaEsTroncal(); }
};

// What carrying `cantidad` out (signo 1) or undoing it by quantity and factor (signo -1) adds to
// the tasks and locations; nothing changes here. The same task at both ends takes both changes,
// one after the other. Raises std::domain_error when a result would not be finite (a factor of 0,
// one so small that the quantity overflows, a quantity that is not finite).
CambiosMovimiento Calcular(const Extremos& e, bool vertedero, double cantidad, double signo) {
  if (!std::isfinite(cantidad)) MDT_ERROR_DOMINIO("Cantidad del movimiento no v\xE1lida.");
  CambiosMovimiento c;
  if (e.origen) {
    const double f = e.origen->GetFactorConversion(vertedero);
    const double nueva =
        RedondearDecimales((e.origen->CantidadActualConvertida(vertedero) - signo * cantidad) / f, 0);
    c.origen = nueva - e.origen->GetCantidadActual();
    if (e.ubicacionOrigen) c.ubicacionOrigen = -signo * RedondearDecimales(cantidad / f, 0);
    if (!std::isfinite(c.origen) || !std::isfinite(c.ubicacionOrigen))
      MDT_ERROR_DOMINIO("Factor de conversi\xF3n no v\xE1lido.");
  }
  if (e.destino) {
    const double base = e.destino->GetCantidadActual() + (e.destino == e.origen ? c.origen : 0.0);
    c.destino = RedondearDecimales(base + signo * cantidad, 0) - base;
    if (e.ubicacionDestino) c.ubicacionDestino = -signo * cantidad;
    if (!std::isfinite(c.destino)) MDT_ERROR_DOMINIO("Cantidad del movimiento no v\xE1lida.");
  }
  return c;
}

// Adds the changes (taken with `signo`) to the tasks and locations.
void Aplicar(const Extremos& e, const CambiosMovimiento& c, double signo) {
  if (e.origen) {
    e.origen->SumarCantidadActual(signo * c.origen);
    if (e.ubicacionOrigen)
      e.ubicacionOrigen->SetCantidadActual(e.ubicacionOrigen->GetCantidadActual() +
                                           signo * c.ubicacionOrigen);
  }
  if (e.destino) {
    e.destino->SumarCantidadActual(signo * c.destino);
    if (e.ubicacionDestino)
      e.ubicacionDestino->SetCantidadActual(e.ubicacionDestino->GetCantidadActual() +
                                            signo * c.ubicacionDestino);
  }
}

}  // namespace

// A movement carried out and undone leaves its tasks and locations exactly as they were: undoing
// takes back what carrying out added (the rounding of converted quantities does not invert).
double Movimiento::Ejecutar() {
  if (ejecutado_ || EsInalcanzable()) return 0.0;
  const bool vertedero = DestinoEnVertedero();
  const Extremos e(*this);
  const CambiosMovimiento c = Calcular(e, vertedero, cantidad_, 1.0);
  Aplicar(e, c, 1.0);
  RegistrarEnTroncal(*this, e.OrigenEnTroncal(), e.DestinoEnTroncal(), cantidad_);
  aplicado_ = c;
  ejecutado_ = true;
  return cantidad_;
}

double Movimiento::EjecutarLista(const std::vector<std::shared_ptr<Movimiento>>& lista) {
  struct Preparado {
    Movimiento* movimiento;
    Extremos extremos;
    CambiosMovimiento cambios;
  };
  std::vector<Preparado> preparados;
  std::vector<std::pair<Tarea*, double>> tareas;
  std::vector<std::pair<Ubicacion*, double>> ubicaciones;
  std::unordered_set<const Movimiento*> vistos;
  try {
    for (const auto& m : lista) {
      if (!m || m->ejecutado_ || m->EsInalcanzable() || !vistos.insert(m.get()).second) continue;
      const bool vertedero = m->DestinoEnVertedero();
      Extremos e(*m);
      const CambiosMovimiento c = Calcular(e, vertedero, m->cantidad_, 1.0);
      for (const auto& t : {e.origen, e.destino})
        if (t) tareas.emplace_back(t.get(), t->GetCantidadActual());
      for (Ubicacion* u : {e.ubicacionOrigen, e.ubicacionDestino})
        if (u) ubicaciones.emplace_back(u, u->GetCantidadActual());
      Aplicar(e, c, 1.0);
      preparados.push_back({m.get(), std::move(e), c});
    }
  } catch (...) {
    for (auto u = ubicaciones.rbegin(); u != ubicaciones.rend(); ++u) u->first->SetCantidadActual(u->second);
    for (auto t = tareas.rbegin(); t != tareas.rend(); ++t) t->first->RestaurarCantidadActual(t->second);
    throw;
  }
  double total = 0.0;
  for (const Preparado& p : preparados) {
    Movimiento& m = *p.movimiento;
    RegistrarEnTroncal(m, p.extremos.OrigenEnTroncal(), p.extremos.DestinoEnTroncal(), m.cantidad_);
    m.aplicado_ = p.cambios;
    m.ejecutado_ = true;
    total += m.cantidad_;
  }
  return total;
}

double Movimiento::Deshacer() {
  if (!ejecutado_) return 0.0;
  const bool vertedero = DestinoEnVertedero();
  const Extremos e(*this);
  if (aplicado_)
    Aplicar(e, *aplicado_, -1.0);
  else
    Aplicar(e, Calcular(e, vertedero, cantidad_, -1.0), 1.0);
  RegistrarEnTroncal(*this, e.OrigenEnTroncal(), e.DestinoEnTroncal(), -cantidad_);
  aplicado_.reset();
  ejecutado_ = false;
  return -cantidad_;
}

namespace {

// Removes the movement from one of its origin task's lists. The list may hold the last owner of
// `m`: a copy of that owner keeps it alive until the removal is over.
template <class Quitar>
void QuitarDeOrigen(Movimiento& m, std::list<std::shared_ptr<Movimiento>>& lista, Quitar quitar) {
  std::shared_ptr<Movimiento> propio;
  for (const auto& p : lista)
    if (p.get() == &m) propio = p;
  quitar(m);
}

}  // namespace

void Movimiento::Eliminar() {
  Deshacer();
  const auto t = std::dynamic_pointer_cast<TareaConAcarreos>(TareaOrigen());
  if (!t) return;
  QuitarDeOrigen(*this, t->GetMovimientos(), [&t](const Movimiento& m) { t->QuitarMovimiento(m); });
}

void Movimiento::EliminarSinCantidad() {
  const auto t = std::dynamic_pointer_cast<TareaConAcarreos>(TareaOrigen());
  if (!t) return;
  QuitarDeOrigen(*this, t->GetMovimientosSinCantidad(),
                 [&t](const Movimiento& m) { t->QuitarMovimientoSinCantidad(m); });
}

double Movimiento::FactorConversion() const {
  std::shared_ptr<Elemento> e;
  ObtenerElemento(e);
  if (!e) return 1.0;
  const auto capa = [this, &e] {
    if (DestinoEnExplanada1()) return e->GetFactor4();
    if (DestinoEnExplanada2() || DestinoEnExplanada3()) return e->GetFactor3();
    return 1.0;
  };
  if (OrigenEnPrestamo()) {
    if (DestinoEsExplanada()) return capa();
    if (DestinoEnTroncal() || DestinoEnTerraplenFueraDeTroncal()) return e->GetFactor2();
    return 1.0;
  }
  if (OrigenEnTroncal() && (DestinoEnTroncal() || DestinoEnTerraplenFueraDeTroncal())) return e->GetFactor2();
  if (DestinoEnVertedero() || DestinoEnAcopio()) return e->GetFactor5();
  if (DestinoEsExplanada()) return capa();
  return 1.0;
}

double TareaConAcarreos::EjecutarMovimientos() {
  // The copy of the list holds an owner of each movement while it is carried out.
  return Movimiento::EjecutarLista({movimientos_.begin(), movimientos_.end()});
}

}  // namespace mdt
