// Periods of the plain-record earthworks text model: the splits by volume and by count, the period
// records by station interval with the merge that builds them, and the station-range queries.
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "mdt/modelo_texto.h"

namespace {

void ComprobarPartes(int partes) {
  if (partes <= 0) {
    throw std::invalid_argument("number of parts not positive: " + std::to_string(partes));
  }
}

// Walks the volume split of `movimientos` and hands every movement of share `parte` to `tomar`.
// Shares are half-open above the first, so a movement on a boundary belongs to one share only.
template <typename Movimientos, typename Accion>
void RecorrerParteVolumen(Movimientos& movimientos, int partes, int parte, Accion tomar) {
  ComprobarPartes(partes);
  double total = 0.0;
  for (const MovimientoMT& movimiento : movimientos) {
    total += movimiento.VolumenCalculado();
  }
  const double ancho = total / partes;
  const double desde = parte * ancho;
  // The last share ends at the total itself, which the shares multiplied back may miss by a
  // rounding (and leave the last movement in no share).
  const double hasta = parte + 1 == partes ? total : (parte + 1) * ancho;
  double acumulado = 0.0;
  for (auto& movimiento : movimientos) {
    acumulado += movimiento.VolumenCalculado();
    if (acumulado > hasta) {
      break;
    }
    const bool dentro = parte > 0 ? acumulado > desde : acumulado >= desde;
    if (dentro) {
      tomar(movimiento);
    }
  }
}

constexpr double kMaximoPeriodos = 1'000'000.0;

}  // namespace

void ModeloTextoMT::AsignarPeriodo(int partes, int parte) {
  RecorrerParteVolumen(movimientos_, partes, parte, [parte](MovimientoMT& m) { m.SetPeriodo(parte); });
}

void ModeloTextoMT::CopiarPeriodo(int partes, int parte, std::vector<MovimientoMT>& lista) const {
  RecorrerParteVolumen(movimientos_, partes, parte, [&lista](const MovimientoMT& m) { lista.push_back(m); });
}

void ModeloTextoMT::AsignarPeriodoPeriodos(int partes, int parte) {
  RecorrerParteVolumen(movimientosPeriodo_, partes, parte, [parte](MovimientoMT& m) { m.SetPeriodo(parte); });
}

int ModeloTextoMT::MarcarPeriodo(int partes, int parte) {
  ComprobarPartes(partes);
  const auto registros = static_cast<long long>(movimientosPeriodo_.size());
  // Every record belongs to one part: the remainder of the division joins the last part, and more
  // parts than records give one record to each of the first parts.
  const long long porParte = std::max(registros / partes, 1LL);
  const long long primero = parte * porParte;
  const long long ultimo = parte + 1 == partes ? registros : (parte + 1LL) * porParte;
  for (long long i = std::max(0LL, primero); i < ultimo && i < registros; ++i) {
    movimientosPeriodo_[static_cast<std::size_t>(i)].SetPeriodo(parte);
  }
  return static_cast<int>(primero);
}

void ModeloTextoMT::CrearPeriodosPorEstacion(double ancho) {
  if (movimientos_.empty() || !(ancho > 0.0)) {
    return;
  }
  const std::string nombre = movimientos_.front().GetNombreProyecto();
  const double maxima = EstacionAcarreoDestinoMaxima();
  if (!(maxima > 0.0)) {
    return;
  }
  if (!(maxima / ancho <= kMaximoPeriodos)) {
    throw std::invalid_argument("period width too small for the station range: " + std::to_string(ancho));
  }
  std::int32_t periodo = 0;
  double inicio = 0.0;
  while (inicio < maxima) {
    const double fin = inicio + ancho;
    MarcarPeriodoEstacion(nombre, inicio, fin, periodo);
    MovimientoMT registro;
    registro.SetEstacionAcarreoOrigen(inicio);
    registro.SetEstacionAcarreoDestino(fin);
    for (const MovimientoMT& movimiento : movimientos_) {
      if (movimiento.GetPeriodoEstacion() == periodo) {
        registro.Acumular(movimiento);
      }
    }
    registro.SetEstacionInicialOrigen(inicio);
    registro.SetEstacionInicialDestino(inicio);
    registro.SetEstacionFinalOrigen(fin);
    registro.SetEstacionFinalDestino(fin);
    std::stable_sort(registro.GetCapas().begin(), registro.GetCapas().end());
    movimientosPeriodo_.push_back(std::move(registro));
    inicio += ancho;
    ++periodo;
  }
}

double ModeloTextoMT::EstacionAcarreoDestinoMaxima() const {
  if (movimientos_.empty()) {
    return 0.0;
  }
  double maxima = movimientos_.front().GetEstacionAcarreoDestino();
  for (const MovimientoMT& movimiento : movimientos_) {
    maxima = std::max(maxima, movimiento.GetEstacionAcarreoDestino());
  }
  return maxima;
}

double ModeloTextoMT::EstacionAcarreoOrigenMinima() const {
  if (movimientos_.empty()) {
    return 0.0;
  }
  double minima = movimientos_.front().GetEstacionAcarreoOrigen();
  for (const MovimientoMT& movimiento : movimientos_) {
    minima = std::min(minima, movimiento.GetEstacionAcarreoOrigen());
  }
  return minima;
}

double ModeloTextoMT::AnchoParte(int partes) const {
  ComprobarPartes(partes);
  return (EstacionAcarreoDestinoMaxima() - EstacionAcarreoOrigenMinima()) / partes;
}

void ModeloTextoMT::CopiarMovimientosParte(int partes, int parte, std::vector<MovimientoMT>& lista) const {
  const double ancho = AnchoParte(partes);
  const double minima = EstacionAcarreoOrigenMinima();
  const double desde = minima + parte * ancho;
  const double hasta = minima + (parte + 1) * ancho;
  for (const MovimientoMT& movimiento : movimientos_) {
    if (movimiento.GetEstacionAcarreoOrigen() >= desde && movimiento.GetEstacionAcarreoDestino() <= hasta) {
      lista.push_back(movimiento);
    }
  }
}

namespace {

bool EnRango(const MovimientoMT& movimiento, const std::string& nombre, double desde, double hasta) {
  const double estacion = movimiento.GetEstacionAcarreoOrigen();
  return movimiento.GetNombreProyecto() == nombre && desde <= estacion && estacion < hasta;
}

}  // namespace

void ModeloTextoMT::CopiarMovimientosEnRango(const std::string& nombre, double desde, double hasta,
                                             std::vector<MovimientoMT>& lista) const {
  for (const MovimientoMT& movimiento : movimientos_) {
    if (EnRango(movimiento, nombre, desde, hasta)) {
      lista.push_back(movimiento);
    }
  }
}

void ModeloTextoMT::MarcarPeriodoEstacion(const std::string& nombre, double desde, double hasta,
                                          std::int32_t periodo) {
  for (MovimientoMT& movimiento : movimientos_) {
    if (EnRango(movimiento, nombre, desde, hasta)) {
      movimiento.SetPeriodoEstacion(periodo);
    }
  }
}

double ModeloTextoMT::VolumenParte(int partes) const {
  ComprobarPartes(partes);
  return VolumenTotal() / partes;
}

void MovimientoMT::Acumular(const MovimientoMT& otro) {
  capaSupuesta_ = false;
  if (directo_ && !otro.directo_) {
    directo_ = false;
  }
  const double capasPropias = VolumenCapas();
  const double capasOtro = otro.VolumenCapas();
  volumen_ = VolumenCalculado() + otro.VolumenCalculado();
  segundaCantidad_ += otro.segundaCantidad_;
  const auto menor = [](double& propia, double ajena) {
    if (ajena < propia || propia == -1.0) {
      propia = ajena;
    }
  };
  const auto mayor = [](double& propia, double ajena) {
    if (ajena > propia || propia == -1.0) {
      propia = ajena;
    }
  };
  menor(estacionInicialOrigen_, otro.estacionInicialOrigen_);
  menor(estacionInicialDestino_, otro.estacionInicialDestino_);
  menor(estacionAcarreoOrigen_, otro.estacionAcarreoOrigen_);
  mayor(estacionFinalOrigen_, otro.estacionFinalOrigen_);
  mayor(estacionFinalDestino_, otro.estacionFinalDestino_);
  mayor(estacionAcarreoDestino_, otro.estacionAcarreoDestino_);
  estacionOrigen_ = -1.0;
  estacionDestino_ = -1.0;
  // The other path goes in whole and in its order, so that a record's first node still names where
  // the material goes (a record merged from spoil-tip movements alone still reads as a spoil tip).
  const auto& nodos = otro.camino_.nodos;
  const auto donde =
      estacionAcarreoOrigen_ > otro.estacionAcarreoOrigen_ ? camino_.nodos.end() : camino_.nodos.begin();
  camino_.nodos.insert(donde, nodos.begin(), nodos.end());
  // Both distances in metres, weighted by the layers' volumes.
  const double pesos = capasPropias + capasOtro;
  if (pesos != 0.0) {
    camino_.distancia = (capasPropias * camino_.distancia + capasOtro * otro.camino_.distancia) / pesos;
  }
  tiempoAcarreoCapas_ += otro.tiempoAcarreoCapas_;
  for (const CapaMT& capa : otro.capas_) {
    bool hallada = false;
    for (CapaMT& propia : capas_) {
      if (propia.GetMaterial().GetCodigo() == capa.GetMaterial().GetCodigo()) {
        propia.SetVolumenAjustado(propia.VolumenAjustado() + capa.VolumenAjustado());
        hallada = true;
      }
    }
    if (!hallada) {
      CapaMT copia = capa;
      copia.SetMovimiento(this);
      capas_.push_back(copia);
    }
  }
  if (nombreProyecto_.empty()) {
    nombreProyecto_ = otro.nombreProyecto_;
  }
}
