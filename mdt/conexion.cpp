// Connections and nodes: checks, end queries, relative position, the text model row.
#include "mdt/conexion.h"

#include <ostream>

#include "core/redondeo.h"
#include "mdt/area.h"
#include "mdt/error.h"
#include "mdt/modelo_texto_campos.h"
#include "mdt/texto_mdt.h"
#include "mdt/valores_admitidos.h"

namespace mdt {

namespace {

void ComprobarDistancia(double distancia) {
  if (!DistanciaAdmitida(distancia)) MDT_ERROR_DOMINIO(ErrorDistancia(distancia));
}

}  // namespace

// The code is checked before the station, so a node with both an empty code and a station an axis
// cannot hold reports the empty code.
Nodo::Nodo(std::string codigo, int estacion) : codigo_(std::move(codigo)), estacion_(estacion) {
  if (codigo_.empty()) MDT_ERROR_DOMINIO("El codigo no puede ser la cadena vacia.");
  ComprobarEstacion(estacion_, __FILE__, __LINE__);
}

void Nodo::SetCodigo(const std::string& codigo) {
  // The check runs before the assignment, so a refused code leaves the node's previous code in
  // place.
  if (codigo.empty()) MDT_ERROR_DOMINIO("El codigo no puede ser la cadena vacia.");
  codigo_ = codigo;
}

void Nodo::SetEstacion(int estacion) {
  // A refused station throws before the assignment and leaves the previous station unchanged.
  ComprobarEstacion(estacion, __FILE__, __LINE__);
  estacion_ = estacion;
}

bool MismoNodo(const Nodo& a, const Nodo& b) {
  // Two nodes match only when both the code and the integer station are equal.
  return a.GetCodigo() == b.GetCodigo() && a.GetEstacion() == b.GetEstacion();
}
bool MismoNodo(std::shared_ptr<Nodo> a, std::shared_ptr<Nodo> b) { return MismoNodo(*a, *b); }
bool NodoMenor(const Nodo& a, const Nodo& b) {
  return !(b.GetCodigo() < a.GetCodigo()) && a.GetEstacion() < b.GetEstacion();
}
bool NodoMenor(std::shared_ptr<Nodo> a, std::shared_ptr<Nodo> b) { return NodoMenor(*a, *b); }

Conexion::Conexion(std::weak_ptr<Area> areaOrigen, std::weak_ptr<Area> areaDestino, const std::string& codigo,
                   const std::string& texto, double estacionOrigen, double estacionDestino, double distancia,
                   bool indicador)
    : codigo_(codigo),
      texto_(texto),
      areaOrigen_(std::move(areaOrigen)),
      areaDestino_(std::move(areaDestino)),
      estacionOrigen_(estacionOrigen),
      estacionDestino_(estacionDestino),
      distancia_(distancia),
      indicador_(indicador) {
  // The members are already set when these checks run; the distance is checked first, then the
  // origin station, then the destination station, and the first failure throws out of the
  // constructor.
  ComprobarDistancia(distancia);
  ComprobarEstacion(estacionOrigen, __FILE__, __LINE__);
  ComprobarEstacion(estacionDestino, __FILE__, __LINE__);
}

void Conexion::SetPrimeraEstacion(double e) {
  // A refused station throws before the assignment and keeps the previous origin station.
  ComprobarEstacion(e, __FILE__, __LINE__);
  estacionOrigen_ = e;
}

void Conexion::SetSegundaEstacion(double e) {
  ComprobarEstacion(e, __FILE__, __LINE__);
  estacionDestino_ = e;
}

void Conexion::SetDistancia(double d) {
  // A refused distance throws before the assignment and keeps the previous distance.
  ComprobarDistancia(d);
  distancia_ = d;
}

// A null code or text becomes an empty string, and the other constructor then runs its distance
// and station checks.
Conexion::Conexion(std::weak_ptr<Area> areaOrigen, std::weak_ptr<Area> areaDestino, const char* codigo,
                   const char* texto, double estacionOrigen, double estacionDestino, double distancia,
                   bool indicador)
    : Conexion(std::move(areaOrigen), std::move(areaDestino), std::string(codigo ? codigo : ""),
               std::string(texto ? texto : ""), estacionOrigen, estacionDestino, distancia, indicador) {}

std::string Conexion::GetNombreAreaOrigen() const {
  // The area is held only through a weak pointer, so each end query locks it first and answers a
  // neutral value when the area no longer exists.
  const auto a = areaOrigen_.lock();
  return a ? a->GetNombre() : std::string();
}

std::string Conexion::GetNombreAreaDestino() const {
  const auto a = areaDestino_.lock();
  return a ? a->GetNombre() : std::string();
}

bool Conexion::OrigenEsPrestamo() const {
  // A vanished origin area counts as not a borrow pit.
  const auto a = areaOrigen_.lock();
  return a && a->EsPrestamo();
}

bool Conexion::DestinoIndicador4() const {
  // A vanished destination area gives false, the same answer as an area that is not a landfill.
  const auto a = areaDestino_.lock();
  return a && a->EsVertedero();
}

bool Conexion::DestinoIndicador5() const {
  // A vanished destination area gives false, the same answer as an area that is not a stockpile.
  const auto a = areaDestino_.lock();
  return a && a->EsAcopio();
}

namespace {

// A station truncated toward zero; out-of-range or NaN stations give 0.
int EstacionEntera(double estacion) {
  // The bounds lie one past each end of the 32-bit int range, so any value strictly between them
  // fits once truncated; the negated test also sends NaN to 0, because every comparison with NaN
  // is false.
  if (!(estacion > -2147483649.0 && estacion < 2147483648.0)) return 0;
  return static_cast<int>(estacion);
}

}  // namespace

Nodo Conexion::GetNodoOrigen() const {
  const auto a = areaOrigen_.lock();
  Nodo nodo;
  nodo.SetCodigo(a ? a->GetCodigo() : std::string());
  // The fractional part of the station is dropped toward zero, so 123.9 becomes 123 and -4.7
  // becomes -4.
  nodo.SetEstacion(EstacionEntera(estacionOrigen_));
  return nodo;
}

Nodo Conexion::GetNodoDestino() const {
  const auto a = areaDestino_.lock();
  Nodo nodo;
  nodo.SetCodigo(a ? a->GetCodigo() : std::string());
  nodo.SetEstacion(EstacionEntera(estacionDestino_));
  return nodo;
}

// The distance is rounded to whole units before it is truncated, so 1234.6 gives 1235 and not the
// 1234 that plain truncation would give.
int Conexion::GetDistanciaEntera() const { return EstacionEntera(RedondearDecimales(distancia_, 0)); }

double Conexion::GetPosicionRelativa() const {
  const auto destino = areaDestino_.lock();
  const auto origen = areaOrigen_.lock();
  double fraccion = 0.0;
  // The destination end is tried first, and the origin end is used only when the destination area
  // is missing or is not trunk or unmarked. For example, a destination station of 150 on an area
  // from 100 to 300 gives 50 / 200 = 0.25. When neither end qualifies, the result stays 0.
  if (destino && destino->EsTroncalOSinMarcas()) {
    fraccion = (estacionDestino_ - destino->GetEstacionInicial()) /
               (destino->GetEstacionFinal() - destino->GetEstacionInicial());
  } else if (origen && origen->EsTroncalOSinMarcas()) {
    fraccion = (estacionOrigen_ - origen->GetEstacionInicial()) /
               (origen->GetEstacionFinal() - origen->GetEstacionInicial());
  }
  // The fraction is rounded to three decimals, so 1/3 becomes 0.333.
  return RedondearDecimales(fraccion, 3);
}

void Conexion::EscribirFila(std::ostream& salida) const {
  // The fixed and showpoint flags stay set on the stream after the call returns. LocaleClasico is
  // held for the whole write so that the numbers in the row are written with the classic locale.
  salida.setf(std::ios::fixed | std::ios::showpoint);
  const LocaleClasico clasico(salida);
  const auto origen = areaOrigen_.lock();
  const auto destino = areaDestino_.lock();
  // The row is |origin code|origin station|destination code|destination station|distance. A
  // vanished area leaves its code field empty, but the separators are still written.
  salida << '|' << (origen ? origen->GetCodigo() : std::string()) << '|' << RealMT{estacionOrigen_} << '|'
         << (destino ? destino->GetCodigo() : std::string()) << '|' << RealMT{estacionDestino_} << '|'
         << RealMT{distancia_};
}

bool MismaConexion(const Conexion& a, const Conexion& b) {
  // Areas are compared by name, so two connections whose areas have both vanished match on names.
  // The stations are compared as exact doubles.
  return a.GetNombreAreaOrigen() == b.GetNombreAreaOrigen() &&
         a.GetNombreAreaDestino() == b.GetNombreAreaDestino() &&
         a.GetPrimeraEstacion() == b.GetPrimeraEstacion() && a.GetSegundaEstacion() == b.GetSegundaEstacion();
}
bool MismaConexion(std::shared_ptr<Conexion> a, std::shared_ptr<Conexion> b) { return MismaConexion(*a, *b); }

}  // namespace mdt
