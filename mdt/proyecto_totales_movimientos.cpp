// The project's totals over its movements: quantities moved by kind of haul, mean haul distances
// weighted by quantity and the banded distance figures of the routed movements.
#include <memory>
#include <vector>

#include "mdt/indice_tareas.h"
#include "mdt/movimiento.h"
#include "mdt/proyecto.h"

namespace mdt {

namespace {

using Movimientos = std::vector<std::shared_ptr<Movimiento>>;
using Listar = int (Proyecto::*)(Movimientos&) const;

template <class Valor>
double Sumar(const Proyecto& p, Listar listar, Valor valor) {
  Movimientos seleccion;
  (p.*listar)(seleccion);
  double suma = 0.0;
  for (const auto& m : seleccion) suma += valor(*m);
  return suma;
}

double Cantidad(const Movimiento& m) { return m.GetCantidad(); }

// The distance of the selection's movements weighted by their quantity; 0 when these add up to 0.
double DistanciaMedia(const Proyecto& p, Listar listar) {
  Movimientos seleccion;
  (p.*listar)(seleccion);
  double cantidad = 0.0;
  double producto = 0.0;
  for (const auto& m : seleccion) {
    const double q = m->GetCantidad();
    cantidad += q;
    producto += static_cast<double>(m->GetDistancia()) * q;
  }
  return cantidad == 0.0 ? 0.0 : producto / cantidad;
}

}  // namespace

double Proyecto::TotalMovidoAAcopios() const {
  return Sumar(*this, &Proyecto::ListarMovimientosAAcopios, Cantidad);
}
double Proyecto::TotalMovidoAExplanadas() const {
  return Sumar(*this, &Proyecto::ListarMovimientosAExplanadas, Cantidad);
}
double Proyecto::TotalMovidoAVertederos() const {
  return Sumar(*this, &Proyecto::ListarMovimientosAVertederos, Cantidad);
}
double Proyecto::TotalMovidoDesdePrestamos() const {
  return Sumar(*this, &Proyecto::ListarMovimientosDesdePrestamos, Cantidad);
}
double Proyecto::TotalMovidoDePrestamosAExplanadas() const {
  return Sumar(*this, &Proyecto::ListarMovimientosDePrestamosAExplanadas, Cantidad);
}
double Proyecto::TotalMovidoSegundoIndicador() const {
  return Sumar(*this, &Proyecto::ListarMovimientosSegundoIndicador,
               [](const Movimiento& m) { return m.CantidadSiSegundoIndicador(); });
}
double Proyecto::TotalCantidadPorDistanciaSegundoIndicador() const {
  return Sumar(*this, &Proyecto::ListarMovimientosSegundoIndicador,
               [](const Movimiento& m) { return m.CantidadPorDistancia(); });
}
double Proyecto::TotalDistanciaSegundoIndicador() const {
  return Sumar(*this, &Proyecto::ListarMovimientosSegundoIndicador,
               [](const Movimiento& m) { return m.DistanciaSiSegundoIndicador(); });
}

#define KALVIO_TOTAL_CON_RUTA(total, valor)                                                                  \
  double Proyecto::total() const {                                                                           \
    return Sumar(*this, &Proyecto::ListarMovimientosConRuta, [](const Movimiento& m) { return m.valor(); }); \
  }
KALVIO_TOTAL_CON_RUTA(TotalMovidoHasta100m, CantidadHasta100m)
KALVIO_TOTAL_CON_RUTA(TotalMovidoHasta1000m, CantidadHasta1000m)
KALVIO_TOTAL_CON_RUTA(TotalMovidoHasta2000m, CantidadHasta2000m)
KALVIO_TOTAL_CON_RUTA(TotalMovidoHasta100mHm, CantidadHasta100mHm)
KALVIO_TOTAL_CON_RUTA(TotalMovidoConRuta, CantidadSinLimite)
KALVIO_TOTAL_CON_RUTA(TotalCantidadPorEstaciones20m, CantidadPorEstaciones20m)
KALVIO_TOTAL_CON_RUTA(TotalCantidadPorKmHasta1000m, CantidadPorKmHasta1000m)
KALVIO_TOTAL_CON_RUTA(TotalCantidadPorKmHasta2000m, CantidadPorKmHasta2000m)
KALVIO_TOTAL_CON_RUTA(TotalCantidadPorHmHasta100m, CantidadPorHmHasta100m)
KALVIO_TOTAL_CON_RUTA(TotalCantidadPorKm, CantidadPorKm)
KALVIO_TOTAL_CON_RUTA(TotalEstaciones20m, Estaciones20m)
KALVIO_TOTAL_CON_RUTA(TotalHectometrosHasta100m, HectometrosHasta100m)
KALVIO_TOTAL_CON_RUTA(TotalKilometrosHasta1000m, KilometrosHasta1000m)
KALVIO_TOTAL_CON_RUTA(TotalKilometrosHasta2000m, KilometrosHasta2000m)
KALVIO_TOTAL_CON_RUTA(TotalKilometros, Kilometros)
#undef KALVIO_TOTAL_CON_RUTA

double Proyecto::TotalMovidoInterno() const {
  return Sumar(*this, &Proyecto::ListarMovimientosInternos, Cantidad);
}
double Proyecto::TotalMovidoInternoAExplanadas() const {
  return Sumar(*this, &Proyecto::ListarMovimientosInternosAExplanadas, Cantidad);
}
double Proyecto::TotalMovidoIndirecto() const {
  return Sumar(*this, &Proyecto::ListarMovimientosIndirectos, Cantidad);
}
double Proyecto::TotalMovidoDirecto() const {
  return Sumar(*this, &Proyecto::ListarMovimientosDirectos, Cantidad);
}

double Proyecto::TotalMovidoIndirectoEntreDistancias(double desde, double hasta) const {
  return Sumar(*this, &Proyecto::ListarMovimientosIndirectos, [desde, hasta](const Movimiento& m) {
    const auto d = static_cast<double>(m.GetDistancia());
    return desde <= d && d <= hasta ? m.GetCantidad() : 0.0;
  });
}

double Proyecto::DistanciaMediaAExplanadas() const {
  return DistanciaMedia(*this, &Proyecto::ListarMovimientosAExplanadas);
}
double Proyecto::DistanciaMediaAAcopios() const {
  return DistanciaMedia(*this, &Proyecto::ListarMovimientosAAcopios);
}
double Proyecto::DistanciaMediaAVertederos() const {
  return DistanciaMedia(*this, &Proyecto::ListarMovimientosAVertederos);
}
double Proyecto::DistanciaMediaDesdePrestamos() const {
  return DistanciaMedia(*this, &Proyecto::ListarMovimientosDesdePrestamos);
}
double Proyecto::DistanciaMediaDePrestamosAExplanadas() const {
  return DistanciaMedia(*this, &Proyecto::ListarMovimientosDePrestamosAExplanadas);
}
double Proyecto::DistanciaMediaIndirectos() const {
  return DistanciaMedia(*this, &Proyecto::ListarMovimientosIndirectos);
}
double Proyecto::DistanciaMediaInternos() const {
  return DistanciaMedia(*this, &Proyecto::ListarMovimientosInternos);
}
double Proyecto::DistanciaMediaInternosAExplanadas() const {
  return DistanciaMedia(*this, &Proyecto::ListarMovimientosInternosAExplanadas);
}

}  // namespace mdt
