// Carrying a movement out and undoing it: the quantities of its tasks and locations and the record
// on the trunk axis; its removal from its origin task; the conversion factor of its material.
#include "core/redondeo.h"
#include "mdt/eje.h"
#include "mdt/elemento.h"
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

double Movimiento::Ejecutar() {
  if (ejecutado_ || EsInalcanzable()) return 0.0;
  const bool vertedero = DestinoEnVertedero();
  bool origenEnTroncal = true;
  bool destinoEnTroncal = true;
  if (const auto t = TareaOrigen()) {
    t->SetCantidadActualConvertida(t->CantidadActualConvertida(vertedero) - cantidad_, vertedero);
    if (auto* u = t->PunteroUbicacion()) {
      const double f = t->GetFactorConversion(vertedero);
      u->SetCantidadActual(u->GetCantidadActual() - RedondearDecimales(cantidad_ / f, 0));
      origenEnTroncal = u->AreaEsTroncal();
    }
  }
  if (const auto t = TareaDestino()) {
    t->SetCantidadActual(t->GetCantidadActual() + cantidad_);
    if (auto* u = t->PunteroUbicacion()) {
      u->SetCantidadActual(u->GetCantidadActual() - cantidad_);
      destinoEnTroncal = u->AreaEsTroncal();
    }
  }
  RegistrarEnTroncal(*this, origenEnTroncal, destinoEnTroncal, cantidad_);
  ejecutado_ = true;
  return cantidad_;
}

double Movimiento::Deshacer() {
  if (!ejecutado_) return 0.0;
  const bool vertedero = DestinoEnVertedero();
  bool origenEnTroncal = true;
  bool destinoEnTroncal = true;
  if (const auto t = TareaOrigen()) {
    t->SetCantidadActualConvertida(t->CantidadActualConvertida(vertedero) + cantidad_, vertedero);
    if (auto* u = t->PunteroUbicacion()) {
      const double f = t->GetFactorConversion(vertedero);
      u->SetCantidadActual(u->GetCantidadActual() + RedondearDecimales(cantidad_ / f, 0));
      origenEnTroncal = u->AreaEsTroncal();
    }
  }
  if (const auto t = TareaDestino()) {
    t->SetCantidadActual(t->GetCantidadActual() - cantidad_);
    if (auto* u = t->PunteroUbicacion()) {
      u->SetCantidadActual(u->GetCantidadActual() + cantidad_);
      destinoEnTroncal = u->AreaEsTroncal();
    }
  }
  RegistrarEnTroncal(*this, origenEnTroncal, destinoEnTroncal, -cantidad_);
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
  double total = 0.0;
  // A movement's execution never changes this list; the copy of each owner keeps it alive anyway.
  for (const auto& m : movimientos_) {
    const std::shared_ptr<Movimiento> propio = m;
    if (propio) total += propio->Ejecutar();
  }
  return total;
}

}  // namespace mdt
