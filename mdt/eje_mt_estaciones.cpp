// Station lookups over the fill and cut rows of the text model's axes. The walks read the movement
// records in place and copy only what they hand to the caller.
#include <cmath>

#include "core/redondeo.h"
#include "mdt/eje_mt.h"
#include "mdt/modelo_texto.h"
#include "mdt/movimiento_mt.h"

namespace {

// Sentinel that EstacionFinalMaxima and EstacionInicialMinima return when no movement serves the
// row.
constexpr double kSinEstacion = -9999999.99;

// Two stations match when both round to the same value at zero decimals, so stations that differ
// only in their fractions can still serve the same row.
bool MismaEstacionRedondeada(double a, double b) {
  return RedondearDecimales(a, 0) == RedondearDecimales(b, 0);
}

// Appends copies of the movements the row's Sirve accepts, in input order; whatever salida already
// held is kept, so repeated calls accumulate.
template <typename Fila>
void Recoger(const Fila& fila, const std::vector<MovimientoMT>& movimientos,
             std::vector<MovimientoMT>& salida) {
  for (const MovimientoMT& movimiento : movimientos) {
    if (fila.Sirve(movimiento)) {
      salida.push_back(movimiento);
    }
  }
}

// The first movement of the model that serves the row, or null.
template <typename Fila>
const MovimientoMT* PrimeroQueSirve(const Fila& fila, const ModeloTextoMT& modelo) {
  for (const MovimientoMT& movimiento : modelo.GetMovimientos()) {
    if (fila.Sirve(movimiento)) {
      return &movimiento;
    }
  }
  return nullptr;
}

}  // namespace

// A fill row is served by movements whose destination station matches its own, while a cut row
// matches on the origin station.
bool TerraplenMT::Sirve(const MovimientoMT& movimiento) const {
  return MismaEstacionRedondeada(movimiento.GetEstacionDestino(), estacion_);
}

// Only the first serving movement in model order counts. With none, 0.0 is returned and
// estacionFinal_ keeps its previous value, and that return cannot be told apart from a real
// station 0.
double TerraplenMT::TomarEstacionFinal(const ModeloTextoMT& modelo) {
  const MovimientoMT* movimiento = PrimeroQueSirve(*this, modelo);
  if (movimiento == nullptr) {
    return 0.0;
  }
  estacionFinal_ = movimiento->GetEstacionFinalDestino();
  return estacionFinal_;
}

double TerraplenMT::TomarEstacionInicial(const ModeloTextoMT& modelo) {
  const MovimientoMT* movimiento = PrimeroQueSirve(*this, modelo);
  if (movimiento == nullptr) {
    return 0.0;
  }
  estacionInicial_ = movimiento->GetEstacionInicialDestino();
  return estacionInicial_;
}

void TerraplenMT::MovimientosEnEstacion(const std::vector<MovimientoMT>& movimientos,
                                        std::vector<MovimientoMT>& salida) const {
  Recoger(*this, movimientos, salida);
}

// Appends nothing when the row has no model.
void TerraplenMT::MovimientosDelModeloEnEstacion(std::vector<MovimientoMT>& salida) const {
  if (const ModeloTextoMT* modelo = GetModelo(); modelo != nullptr) {
    Recoger(*this, modelo->GetMovimientos(), salida);
  }
}

// Collects only when the row is marked as a dump; otherwise salida is left untouched.
void TerraplenMT::MovimientosEnEstacionSiVertedero(const std::vector<MovimientoMT>& movimientos,
                                                   std::vector<MovimientoMT>& salida) const {
  if (esVertedero_) {
    Recoger(*this, movimientos, salida);
  }
}

void TerraplenMT::MovimientosEnEstacionSiIndicado(const std::vector<MovimientoMT>& movimientos,
                                                  std::vector<MovimientoMT>& salida) const {
  if (VertederoIndicado()) {
    Recoger(*this, movimientos, salida);
  }
}

bool DesmonteMT::Sirve(const MovimientoMT& movimiento) const {
  return MismaEstacionRedondeada(movimiento.GetEstacionOrigen(), estacion_);
}

double DesmonteMT::TomarEstacionFinal(const ModeloTextoMT& modelo) {
  const MovimientoMT* movimiento = PrimeroQueSirve(*this, modelo);
  if (movimiento == nullptr) {
    return 0.0;
  }
  estacionFinal_ = movimiento->GetEstacionFinalOrigen();
  return estacionFinal_;
}

double DesmonteMT::TomarEstacionInicial(const ModeloTextoMT& modelo) {
  const MovimientoMT* movimiento = PrimeroQueSirve(*this, modelo);
  if (movimiento == nullptr) {
    return 0.0;
  }
  estacionInicial_ = movimiento->GetEstacionInicialOrigen();
  return estacionInicial_;
}

void DesmonteMT::MovimientosEnEstacion(const std::vector<MovimientoMT>& movimientos,
                                       std::vector<MovimientoMT>& salida) const {
  Recoger(*this, movimientos, salida);
}

void DesmonteMT::MovimientosDelModeloEnEstacion(std::vector<MovimientoMT>& salida) const {
  if (const ModeloTextoMT* modelo = GetModelo(); modelo != nullptr) {
    Recoger(*this, modelo->GetMovimientos(), salida);
  }
}

// Keeps a serving movement only if its layers hold a positive volume of the given material, so a
// material that is absent or has zero volume yields nothing.
void DesmonteMT::MovimientosEnEstacionConMaterial(const std::vector<MovimientoMT>& movimientos,
                                                  const std::string& material,
                                                  std::vector<MovimientoMT>& salida) const {
  for (const MovimientoMT& movimiento : movimientos) {
    if (Sirve(movimiento) && SumarVolumenMaterial(movimiento.GetCapas(), material) > 0.0) {
      salida.push_back(movimiento);
    }
  }
}

void DesmonteMT::MovimientosEnEstacionSiPrestamo(const std::vector<MovimientoMT>& movimientos,
                                                 std::vector<MovimientoMT>& salida) const {
  if (esPrestamo_) {
    Recoger(*this, movimientos, salida);
  }
}

// The hay flag lets the first serving movement replace the sentinel even when its station lies
// below it; later ones replace it only if greater. With final origin stations 150 and 180, the
// result is 180.
double DesmonteMT::EstacionFinalMaxima(const std::vector<MovimientoMT>& movimientos) const {
  bool hay = false;
  double maxima = kSinEstacion;
  for (const MovimientoMT& movimiento : movimientos) {
    if (Sirve(movimiento) && (!hay || movimiento.GetEstacionFinalOrigen() > maxima)) {
      maxima = movimiento.GetEstacionFinalOrigen();
      hay = true;
    }
  }
  return maxima;
}

// Without hay, no station above the sentinel could ever become the minimum, so the first serving
// movement is always taken and later ones only when smaller. An empty or unmatched list returns
// the sentinel.
double DesmonteMT::EstacionInicialMinima(const std::vector<MovimientoMT>& movimientos) const {
  bool hay = false;
  double minima = kSinEstacion;
  for (const MovimientoMT& movimiento : movimientos) {
    if (Sirve(movimiento) && (!hay || movimiento.GetEstacionInicialOrigen() < minima)) {
      minima = movimiento.GetEstacionInicialOrigen();
      hay = true;
    }
  }
  return minima;
}

// Answers only for model major version 1: minor 1 compares the truncated row station, so a row at
// 120.7 matches 120, and minor 0 requires exact equality. Any other minor version, or no match,
// gives an empty name.
std::string EjeMT::NombreDesmonteEnEstacion(double estacion) const {
  if (modelo_ == nullptr || modelo_->GetVersionMayor() != 1) {
    return {};
  }
  const std::int32_t menor = modelo_->GetVersionMenor();
  for (const DesmonteMT& fila : desmontes_) {
    if ((menor == 1 && std::trunc(fila.GetEstacion()) == estacion) ||
        (menor == 0 && fila.GetEstacion() == estacion)) {
      return fila.GetNombre();
    }
  }
  return {};
}

// Exact station equality with no version check; the first matching fill row wins.
std::string EjeMT::NombreTerraplenEnEstacion(double estacion) const {
  for (const TerraplenMT& fila : terraplenes_) {
    if (fila.GetEstacion() == estacion) {
      return fila.GetNombre();
    }
  }
  return {};
}

namespace {

// Volume per unit of length. Starting at 0.0 means an empty list, or ratios that are all
// non-positive, gives 0. A row with volume 500 between stations 100 and 120 gives 25.
template <typename Fila>
double MaximoPorLongitud(const std::vector<Fila>& filas) {
  double maximo = 0.0;
  for (const Fila& fila : filas) {
    const double valor = fila.GetVolumen() / std::fabs(fila.GetEstacionFinal() - fila.GetEstacionInicial());
    if (valor > maximo) {
      maximo = valor;
    }
  }
  return maximo;
}

}  // namespace

double EjeMT::MaximoDesmontePorLongitud() const { return MaximoPorLongitud(desmontes_); }

double EjeMT::MaximoTerraplenPorLongitud() const { return MaximoPorLongitud(terraplenes_); }
