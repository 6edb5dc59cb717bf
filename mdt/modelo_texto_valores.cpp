// The "#MT" values of the plain-record earthworks text model and the sums of the same family.
#include <cstdint>
#include <string>
#include <vector>

#include "core/redondeo.h"
#include "mdt/modelo_texto.h"

namespace {

// Σ peso(m) × valor(m) / Σ peso(m) over the movements `tomar` takes, with the weight vol(m); 0
// when nothing weighs.
template <typename Condicion, typename Valor>
double MediaPorVolumen(const std::vector<MovimientoMT>& movimientos, Condicion tomar, Valor valor) {
  double suma = 0.0;
  double volumen = 0.0;
  for (const MovimientoMT& movimiento : movimientos) {
    if (!tomar(movimiento)) {
      continue;
    }
    const double peso = movimiento.VolumenCalculado();
    suma += valor(movimiento) * peso;
    volumen += peso;
  }
  // With taken movements of volume 100 and 300 at 0.5 and 1.5, the result is (0.5·100 + 1.5·300) /
  // 400 = 1.25. The exact test against 0 answers 0 for an empty list or when nothing is taken.
  return volumen == 0.0 ? 0.0 : suma / volumen;
}

// Unweighted sum of `valor` over the movements `tomar` takes; 0 for an empty list or when none is
// taken.
template <typename Condicion, typename Valor>
double Sumar(const std::vector<MovimientoMT>& movimientos, Condicion tomar, Valor valor) {
  double suma = 0.0;
  for (const MovimientoMT& movimiento : movimientos) {
    if (tomar(movimiento)) {
      suma += valor(movimiento);
    }
  }
  return suma;
}

bool Todos(const MovimientoMT& /*movimiento*/) { return true; }
bool Directo(const MovimientoMT& movimiento) { return movimiento.GetDirecto(); }
bool SinPrestamo(const MovimientoMT& movimiento) { return !movimiento.GetDePrestamo(); }
bool DePrestamo(const MovimientoMT& movimiento) { return movimiento.GetDePrestamo(); }

// DistanciaAcarreo divided by 1000, so 2500 gives 2.5; this is the value the three mean-distance
// methods average.
double Kilometros(const MovimientoMT& movimiento) { return movimiento.DistanciaAcarreo() / 1000.0; }

// Classes 3, 5, 7 and 8 here; 4 and 6 go to ClasesRocaSinPrecorte, and 1 and 2 to
// VolumenTierraPeriodos and VolumenTransitoPeriodos.
double ClasesRocaPrecorte(const MovimientoMT& movimiento) {
  return movimiento.VolumenClase(3) + movimiento.VolumenClase(5) + movimiento.VolumenClase(7) +
         movimiento.VolumenClase(8);
}

double ClasesRocaSinPrecorte(const MovimientoMT& movimiento) {
  return movimiento.VolumenClase(4) + movimiento.VolumenClase(6);
}

template <typename Condicion>
double VelocidadMedia(const std::vector<MovimientoMT>& movimientos, Condicion tomar) {
  double suma = 0.0;
  double volumen = 0.0;
  for (const MovimientoMT& movimiento : movimientos) {
    if (tomar(movimiento)) {
      const double peso = movimiento.VolumenCalculado();
      suma += movimiento.VelocidadPrimeraCapa() * peso;
      volumen += peso;
    }
  }
  // When the weights sum to 0, the undivided accumulator is answered as is. With nothing taken,
  // that is 0.
  return volumen == 0.0 ? suma : suma / volumen;
}

template <typename Condicion>
std::int64_t Cargas(const std::vector<MovimientoMT>& movimientos, Condicion tomar) {
  // The count is kept in 64 bits so that many int load counts add up without overflowing.
  std::int64_t cargas = 0;
  for (const MovimientoMT& movimiento : movimientos) {
    if (tomar(movimiento)) {
      cargas += movimiento.NumeroCargas();
    }
  }
  return cargas;
}

}  // namespace

// Each material whose class equals `clase` (or, with `desde`, is at least `clase`) is weighted by
// the adjusted layer volume of its code. Each material rescans every layer. Volumes 200 and 600
// with coefficients 1.0 and 2.0 give (200 + 1200) / 800 = 1.75.
double ModeloTextoMT::MediaCoeficiente(int coeficiente, std::int32_t clase, bool desde) const {
  double volumen = 0.0;
  double ponderado = 0.0;
  for (const MaterialMT& material : materiales_) {
    const bool tomado = desde ? material.GetClase() >= clase : material.GetClase() == clase;
    if (!tomado) {
      continue;
    }
    const double peso = VolumenMaterial(material.GetCodigo());
    volumen += peso;
    ponderado += material.GetCoeficiente(coeficiente) * peso;
  }
  // Divides only for a positive weighted sum. With no material taken, or a zero or negative sum,
  // that sum is answered undivided.
  return ponderado > 0.0 ? ponderado / volumen : ponderado;
}

// Volume-weighted mean haul over the movements not from borrow. ValorMTDTT takes the borrow ones
// and DistanciaMedia takes all.
double ModeloTextoMT::ValorMTDTE() const { return MediaPorVolumen(movimientos_, SinPrestamo, Kilometros); }

double ModeloTextoMT::ValorMTDTT() const { return MediaPorVolumen(movimientos_, DePrestamo, Kilometros); }

double ModeloTextoMT::DistanciaMedia() const { return MediaPorVolumen(movimientos_, Todos, Kilometros); }

double ModeloTextoMT::ValorMTHCPM() const {
  return Sumar(movimientos_, Todos, [](const MovimientoMT& m) { return m.TiempoAcarreo(); });
}

// Share of the total calculated volume that direct movements carry, rounded to 4 decimals: 250 of
// 800 gives 0.3125. A total not above 0 gives 0 without dividing.
double ModeloTextoMT::ValorMTPML() const {
  const double total = VolumenTotal();
  return total > 0.0 ? RedondearDecimales(VolumenMovimientosMarcados() / total, 4) : 0.0;
}

// The denominator adds the layers' adjusted volume of the class over all movements. The numerator
// adds the class volume of the direct movements only.
double ModeloTextoMT::CuotaDirectaClase(std::int32_t clase) const {
  const double total = VolumenClase(clase, false);
  // From class 7 up, only an exact zero counts as no volume, so a negative total still divides.
  // Below 7, any total not above 0, NaN included, answers 0.
  const bool sinVolumen = clase >= 7 ? total == 0.0 : !(total > 0.0);
  return sinVolumen ? 0.0 : RedondearDecimales(VolumenClaseDirectos(clase) / total, 4);
}

double ModeloTextoMT::VolumenClaseVertedero(std::int32_t clase) const {
  return Sumar(
      movimientos_, [](const MovimientoMT& m) { return m.DestinoEnVertedero(); },
      [clase](const MovimientoMT& m) { return m.VolumenClase(clase); });
}

// For each movement whose DestinoEnVertedero holds, the calculated volume less its class 1 and 2
// volumes: 1000 with 300 and 200 adds 500.
double ModeloTextoMT::ValorMTRON() const {
  return Sumar(
      movimientos_, [](const MovimientoMT& m) { return m.DestinoEnVertedero(); },
      [](const MovimientoMT& m) { return m.VolumenCalculado() - m.VolumenClase(1) - m.VolumenClase(2); });
}

double ModeloTextoMT::VolumenMovimientosMarcados() const {
  return Sumar(movimientos_, Directo, [](const MovimientoMT& m) { return m.VolumenCalculado(); });
}

double ModeloTextoMT::VolumenClaseDirectos(std::int32_t clase) const {
  return Sumar(movimientos_, Directo, [clase](const MovimientoMT& m) { return m.VolumenClase(clase); });
}

double ModeloTextoMT::VolumenRocaPrecorteDirectos() const {
  return Sumar(movimientos_, Directo, ClasesRocaPrecorte);
}

double ModeloTextoMT::VolumenRocaSinPrecorte() const {
  return Sumar(movimientos_, Todos, ClasesRocaSinPrecorte);
}

double ModeloTextoMT::VolumenRocaSinPrecorteDirectos() const {
  return Sumar(movimientos_, Directo, ClasesRocaSinPrecorte);
}

// The Periodos sums read movimientosPeriodo_, a list apart from movimientos_, and take every
// movement in it.
double ModeloTextoMT::VolumenRocaPrecortePeriodos() const {
  return Sumar(movimientosPeriodo_, Todos, ClasesRocaPrecorte);
}

double ModeloTextoMT::VolumenRocaSinPrecortePeriodos() const {
  return Sumar(movimientosPeriodo_, Todos, ClasesRocaSinPrecorte);
}

double ModeloTextoMT::VolumenTierraPeriodos() const {
  return Sumar(movimientosPeriodo_, Todos, [](const MovimientoMT& m) { return m.VolumenClase(1); });
}

double ModeloTextoMT::VolumenTransitoPeriodos() const {
  return Sumar(movimientosPeriodo_, Todos, [](const MovimientoMT& m) { return m.VolumenClase(2); });
}

std::int64_t ModeloTextoMT::NumeroCargasSinPrestamo() const { return Cargas(movimientos_, SinPrestamo); }

std::int64_t ModeloTextoMT::NumeroCargasPrestamo() const { return Cargas(movimientos_, DePrestamo); }

// The class and borrow split happens inside each movement's own time method, so every movement is
// visited here.
double ModeloTextoMT::TiempoAcarreoClaseSinPrestamo(std::int32_t clase) const {
  return Sumar(movimientos_, Todos,
               [clase](const MovimientoMT& m) { return m.TiempoAcarreoClaseSinPrestamo(clase); });
}

double ModeloTextoMT::TiempoAcarreoSinPrestamo() const {
  return Sumar(movimientos_, Todos, [](const MovimientoMT& m) { return m.TiempoAcarreoSinPrestamo(); });
}

double ModeloTextoMT::TiempoAcarreoPrestamo() const {
  return Sumar(movimientos_, Todos, [](const MovimientoMT& m) { return m.TiempoAcarreoPrestamo(); });
}

double ModeloTextoMT::TiempoAcarreoRocaSinPrestamo() const {
  return Sumar(movimientos_, Todos, [](const MovimientoMT& m) { return m.TiempoAcarreoRocaSinPrestamo(); });
}

double ModeloTextoMT::VelocidadMediaSinPrestamo() const { return VelocidadMedia(movimientos_, SinPrestamo); }

double ModeloTextoMT::VelocidadMediaPrestamo() const { return VelocidadMedia(movimientos_, DePrestamo); }

double ModeloTextoMT::SumaVolumenDesmonteTierraEjes() const {
  double suma = 0.0;
  for (const EjeMT& eje : ejes_) {
    suma += eje.GetVolumenDesmonteTierra();
  }
  return suma;
}

double ModeloTextoMT::SumaVolumenDesmonteTransitoEjes() const {
  double suma = 0.0;
  for (const EjeMT& eje : ejes_) {
    suma += eje.GetVolumenDesmonteTransito();
  }
  return suma;
}

// Sum of each axis's GetValor at the same index; 0 when ejes_ is empty.
double ModeloTextoMT::SumaValorEjes(int indice) const {
  double suma = 0.0;
  for (const EjeMT& eje : ejes_) {
    suma += eje.GetValor(indice);
  }
  return suma;
}
