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
using ListarSeleccion = int (Proyecto::*)(Movimientos&) const;

// Fills a fresh list through the given Proyecto member, ignoring the count it returns, and sums
// `valor` over it in list order; every total below rebuilds its list on each call.
template <class Valor>
double SumarSeleccion(const Proyecto& p, ListarSeleccion listar, Valor valor) {
  Movimientos seleccion;
  (p.*listar)(seleccion);
  double suma = 0.0;
  for (const auto& m : seleccion) suma += valor(*m);
  return suma;
}

// The figure summed by every total of plain moved quantity.
double CantidadDeMovimiento(const Movimiento& m) { return m.GetCantidad(); }

// The distance of the selection's movements weighted by their quantity; 0 when these add up to 0.
double DistanciaMediaSeleccion(const Proyecto& p, ListarSeleccion listar) {
  // Quantity and quantity times distance are summed in one pass over a single listing.
  Movimientos seleccion;
  (p.*listar)(seleccion);
  double cantidad = 0.0;
  double producto = 0.0;
  for (const auto& m : seleccion) {
    const double q = m->GetCantidad();
    cantidad += q;
    // The distance is widened to double before the product: 100 at 200 and 300 at 400 give 140000
    // over 400, a mean of 350.
    producto += static_cast<double>(m->GetDistancia()) * q;
  }
  return cantidad == 0.0 ? 0.0 : producto / cantidad;
}

}  // namespace

// Plain quantity totals, one per selection of movements; the listing member decides which
// movements count.
double Proyecto::TotalMovidoAAcopios() const {
  return SumarSeleccion(*this, &Proyecto::ListarMovimientosAAcopios, CantidadDeMovimiento);
}
double Proyecto::TotalMovidoAExplanadas() const {
  return SumarSeleccion(*this, &Proyecto::ListarMovimientosAExplanadas, CantidadDeMovimiento);
}
double Proyecto::TotalMovidoAVertederos() const {
  return SumarSeleccion(*this, &Proyecto::ListarMovimientosAVertederos, CantidadDeMovimiento);
}
double Proyecto::TotalMovidoDesdePrestamos() const {
  return SumarSeleccion(*this, &Proyecto::ListarMovimientosDesdePrestamos, CantidadDeMovimiento);
}
double Proyecto::TotalMovidoDePrestamosAExplanadas() const {
  return SumarSeleccion(*this, &Proyecto::ListarMovimientosDePrestamosAExplanadas, CantidadDeMovimiento);
}
// The three second-indicator totals share one selection and differ only in the figure each
// movement yields for it.
double Proyecto::TotalMovidoSegundoIndicador() const {
  return SumarSeleccion(*this, &Proyecto::ListarMovimientosSegundoIndicador,
                        [](const Movimiento& m) { return m.CantidadSiSegundoIndicador(); });
}
double Proyecto::TotalCantidadPorDistanciaSegundoIndicador() const {
  return SumarSeleccion(*this, &Proyecto::ListarMovimientosSegundoIndicador,
                        [](const Movimiento& m) { return m.CantidadPorDistancia(); });
}
double Proyecto::TotalDistanciaSegundoIndicador() const {
  return SumarSeleccion(*this, &Proyecto::ListarMovimientosSegundoIndicador,
                        [](const Movimiento& m) { return m.DistanciaSiSegundoIndicador(); });
}

// Defines a Proyecto member of the given name that sums one Movimiento figure over the routed
// movements; each use below is one such total, and the macro is undefined right after.
#define KALVIO_TOTAL_CON_RUTA(total, valor)                               \
  double Proyecto::total() const {                                        \
    return SumarSeleccion(*this, &Proyecto::ListarMovimientosConRuta,     \
                          [](const Movimiento& m) { return m.valor(); }); \
  }
// Each line pairs a total with the Movimiento figure it sums, in the order total, figure;
// TotalMovidoConRuta sums CantidadSinLimite.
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
  // Internal, indirect and direct movements each come from their own listing member.
  return SumarSeleccion(*this, &Proyecto::ListarMovimientosInternos, CantidadDeMovimiento);
}
double Proyecto::TotalMovidoInternoAExplanadas() const {
  return SumarSeleccion(*this, &Proyecto::ListarMovimientosInternosAExplanadas, CantidadDeMovimiento);
}
double Proyecto::TotalMovidoIndirecto() const {
  return SumarSeleccion(*this, &Proyecto::ListarMovimientosIndirectos, CantidadDeMovimiento);
}
double Proyecto::TotalMovidoDirecto() const {
  return SumarSeleccion(*this, &Proyecto::ListarMovimientosDirectos, CantidadDeMovimiento);
}

// Counts indirect movements whose distance lies in the band, both ends included: from 100 to 500,
// a movement at 500 counts and one at 501 does not, and a movement at 100 counts in both 0 to 100
// and 100 to 500.
double Proyecto::TotalMovidoIndirectoEntreDistancias(double desde, double hasta) const {
  return SumarSeleccion(*this, &Proyecto::ListarMovimientosIndirectos, [desde, hasta](const Movimiento& m) {
    const auto d = static_cast<double>(m.GetDistancia());
    return desde <= d && d <= hasta ? m.GetCantidad() : 0.0;
  });
}

// Each mean relists its selection, so a mean and the matching total read the movements separately.
double Proyecto::DistanciaMediaAExplanadas() const {
  return DistanciaMediaSeleccion(*this, &Proyecto::ListarMovimientosAExplanadas);
}
double Proyecto::DistanciaMediaAAcopios() const {
  return DistanciaMediaSeleccion(*this, &Proyecto::ListarMovimientosAAcopios);
}
double Proyecto::DistanciaMediaAVertederos() const {
  return DistanciaMediaSeleccion(*this, &Proyecto::ListarMovimientosAVertederos);
}
double Proyecto::DistanciaMediaDesdePrestamos() const {
  return DistanciaMediaSeleccion(*this, &Proyecto::ListarMovimientosDesdePrestamos);
}
double Proyecto::DistanciaMediaDePrestamosAExplanadas() const {
  return DistanciaMediaSeleccion(*this, &Proyecto::ListarMovimientosDePrestamosAExplanadas);
}
// Covers all indirect movements whatever their distance, unlike
// TotalMovidoIndirectoEntreDistancias.
double Proyecto::DistanciaMediaIndirectos() const {
  return DistanciaMediaSeleccion(*this, &Proyecto::ListarMovimientosIndirectos);
}
double Proyecto::DistanciaMediaInternos() const {
  return DistanciaMediaSeleccion(*this, &Proyecto::ListarMovimientosInternos);
}
double Proyecto::DistanciaMediaInternosAExplanadas() const {
  return DistanciaMediaSeleccion(*this, &Proyecto::ListarMovimientosInternosAExplanadas);
}

}  // namespace mdt
