// Haulage figures of a movement: banded distances and quantities, haulage time, quantities by
// material and the unit-price codes of its material.
#include "core/conversion_entera.h"
#include "core/redondeo.h"
#include "mdt/elemento.h"
#include "mdt/movimiento.h"
#include "mdt/proyecto.h"

namespace mdt {

// Stations of 20 m, kept only up to 100: the distance is cast to double, divided by 20 and rounded
// to one decimal, so 70 gives 3.5, 100 gives 5.0 and 101 gives 0.
double Movimiento::Estaciones20m() const {
  return distancia_ > 100 ? 0.0 : RedondearDecimales(static_cast<double>(distancia_) / 20.0, 1);
}
// The same 100 band in hundreds, one decimal: 60 gives 0.6 and anything over 100 gives 0.
double Movimiento::HectometrosHasta100m() const {
  return distancia_ > 100 ? 0.0 : RedondearDecimales(static_cast<double>(distancia_) / 100.0, 1);
}
// Kilometres to three decimals within the 1000 band: 1500 gives 0 here but 1.5 in the 2000 band
// below.
double Movimiento::KilometrosHasta1000m() const {
  return distancia_ > 1000 ? 0.0 : RedondearDecimales(static_cast<double>(distancia_) / 1000.0, 3);
}
double Movimiento::KilometrosHasta2000m() const {
  return distancia_ > 2000 ? 0.0 : RedondearDecimales(static_cast<double>(distancia_) / 1000.0, 3);
}
// Kilometres with no band, so a distance past 2000 still counts here.
double Movimiento::Kilometros() const {
  return RedondearDecimales(static_cast<double>(distancia_) / 1000.0, 3);
}

// Band figure times the quantity: 70 with a quantity of 12 gives 3.5 × 12 = 42.0; this one keeps
// three decimals, the three below keep one.
double Movimiento::CantidadPorEstaciones20m() const {
  return RedondearDecimales(Estaciones20m() * cantidad_, 3);
}
double Movimiento::CantidadPorHmHasta100m() const {
  return RedondearDecimales(HectometrosHasta100m() * cantidad_, 1);
}
double Movimiento::CantidadPorKmHasta1000m() const {
  return RedondearDecimales(KilometrosHasta1000m() * cantidad_, 1);
}
double Movimiento::CantidadPorKmHasta2000m() const {
  return RedondearDecimales(KilometrosHasta2000m() * cantidad_, 1);
}

// Without a project the free-haul distance is 0.0.
double Movimiento::GetDistanciaAcarreoLibre() const {
  return proyecto_ != nullptr ? proyecto_->GetDistanciaAcarreoLibre() : 0.0;
}

// Haulage time.

int Movimiento::NumeroCargas() const {
  // The negated test also sends a NaN quantity, as well as zero or negative ones, to 0 loads.
  if (!(cantidad_ > 0.0)) return 0;
  // Loads of 15: adding 0.5 before rounding to whole units turns 20 into 1.33 + 0.5 = 1.83, so 2
  // loads, and 7 into 0.47 + 0.5 = 0.97, so 1 load.
  return ParteEntera<int>(RedondearDecimales(cantidad_ / 15.0 + 0.5, 0));
}

// Bands are tried from the smallest up and the first match wins: 0 gives 15.0, 3 gives 30.0 and
// any distance of 10 or more gives 45.0.
double Movimiento::VelocidadAcarreo() const {
  const auto d = static_cast<double>(distancia_);
  if (d < 0.5) return 15.0;
  if (d < 1) return 20.0;
  if (d < 2) return 23.0;
  if (d < 3) return 28.0;
  if (d < 5) return 30.0;
  if (d < 10) return 40.0;
  return 45.0;
}

// A direct destination with no period (-1 or lower) takes no time; otherwise each load costs
// TiempoCarga plus the kilometres over the speed twice, and that is multiplied by NumeroCargas.
double Movimiento::TiempoAcarreo() const {
  if (destinoDirecto_ && periodo_ <= -1) return 0.0;
  const double km = static_cast<double>(distancia_) / 1000.0;
  const double v = VelocidadAcarreo();
  const double porCarga = TiempoCarga() + km / v + km / v;
  return NumeroCargas() * porCarga;
}

double Movimiento::TiempoAcarreoSinPrestamo() const { return OrigenEnPrestamo() ? 0.0 : TiempoAcarreo(); }
double Movimiento::TiempoAcarreoPrestamo() const { return OrigenEnPrestamo() ? TiempoAcarreo() : 0.0; }

// Zero for a borrow-pit origin, a missing element or another soil class; only the remaining case
// takes the full haul time.
double Movimiento::TiempoAcarreoDeClase(int clase) const {
  if (OrigenEnPrestamo()) return 0.0;
  std::shared_ptr<Elemento> e;
  ObtenerElemento(e);
  if (!e || e->GetClaseSuelo() != clase) return 0.0;
  return TiempoAcarreo();
}

// Quantities by material.

double Movimiento::EsDeMaterial(const std::string& nombre) const {
  // Returns the movement's quantity rather than a flag, so summing it over movements gives the
  // quantity of a material.
  std::shared_ptr<Elemento> e;
  ObtenerElemento(e);
  return e && e->GetNombre() == nombre ? cantidad_ : 0.0;
}

double Movimiento::CantidadDeClase(int clase) const {
  std::shared_ptr<Elemento> e;
  ObtenerElemento(e);
  return e && e->GetClaseSuelo() == clase ? cantidad_ : 0.0;
}

// Unit-price codes.

void Movimiento::CodigoPrecioMaterial(std::string& codigo, bool alternativo) const {
  // Each of these hands the request to the material's element; without an element the output is
  // left as the caller passed it.
  std::shared_ptr<Elemento> e;
  ObtenerElemento(e);
  if (e) e->CodigoPrecio(codigo, alternativo);
}
void Movimiento::CodigosPrecioMaterial(std::vector<std::string>& codigos, bool alternativo) const {
  std::shared_ptr<Elemento> e;
  ObtenerElemento(e);
  if (e) e->CodigosPrecio(codigos, alternativo);
}
void Movimiento::OtroCodigoPrecioMaterial(std::string& codigo) const {
  std::shared_ptr<Elemento> e;
  ObtenerElemento(e);
  if (e) e->OtroCodigoPrecio(codigo);
}
void Movimiento::OtrosCodigosPrecioMaterial(std::string& codigo) const {
  std::shared_ptr<Elemento> e;
  ObtenerElemento(e);
  if (e) e->OtrosCodigosPrecio(codigo);
}
void Movimiento::CodigoPrecioAlternativoMaterial(std::string& codigo, bool alternativo) const {
  std::shared_ptr<Elemento> e;
  ObtenerElemento(e);
  if (e) e->CodigoPrecioAlternativo(codigo, alternativo);
}
void Movimiento::SegundoCodigoPrecioMaterial(std::string& codigo) const {
  std::shared_ptr<Elemento> e;
  ObtenerElemento(e);
  if (e) e->SegundoCodigoPrecio(codigo);
}

}  // namespace mdt
