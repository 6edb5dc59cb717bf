// Tasks: construction checks, quantities, kind predicates, conversion factors, text model rows.
#include "mdt/tarea.h"

#include <cmath>
#include <ostream>

#include "core/redondeo.h"
#include "mdt/area.h"
#include "mdt/elemento.h"
#include "mdt/error.h"
#include "mdt/modelo_texto_campos.h"
#include "mdt/movimiento.h"
#include "mdt/proyecto.h"
#include "mdt/texto_mdt.h"
#include "mdt/textos_movimiento.h"
#include "mdt/ubicacion.h"
#include "platform/toolkit/bignum.h"

namespace mdt {

// factor_ starts at 1.0. The check runs after the members are set and raises through
// LanzarErrorDominio when the current quantity exceeds the initial one. For example, initial 100
// with current 120 raises, and equal values pass.
Tarea::Tarea(const std::string& codigo, const std::string& descripcion, const std::string& unidad,
             double cantidadInicial, double cantidadActual)
    : cantidadInicial_(cantidadInicial),
      cantidadActual_(cantidadActual),
      factor_(1.0F),
      codigo_(codigo),
      descripcion_(descripcion),
      unidad_(unidad) {
  ComprobarCantidades(cantidadInicial_, cantidadActual_, __FILE__, __LINE__);
}

Tarea::~Tarea() = default;

// The file and line are passed in so the error names the caller's site. A NaN on either side
// compares false and passes.
void Tarea::ComprobarCantidades(double cantidadInicial, double cantidadActual, const char* fichero,
                                int linea) {
  if (cantidadActual > cantidadInicial)
    LanzarErrorDominio("La cantidad inicial no puede ser menor que la cantidad actual.", fichero, linea);
}

// The current quantity times the factor for the direction asked for. The Vertedero variant below
// always uses the spoil-tip factor.
double Tarea::CantidadActualConvertida(bool aVertedero) const {
  return GetCantidadActual() * GetFactorConversion(aVertedero);
}

double Tarea::CantidadActualConvertidaVertedero() const {
  return GetCantidadActual() * GetFactorConversion(true);
}

// Matches the text anywhere in the code, so "X.E1.5" counts as layer 1. A code holding both "E1."
// and "E2." satisfies two of these tests.
bool Tarea::EsExplanada1() const { return codigo_.find("E1.") != std::string::npos; }
bool Tarea::EsExplanada2() const { return codigo_.find("E2.") != std::string::npos; }
bool Tarea::EsExplanada3() const { return codigo_.find("E3.") != std::string::npos; }

// Skips the copy when the argument is this task's own member.
void Tarea::SetCodigo(const std::string& codigo) {
  if (&codigo != &codigo_) codigo_ = codigo;
}
void Tarea::SetDescripcion(const std::string& descripcion) {
  if (&descripcion != &descripcion_) descripcion_ = descripcion;
}
void Tarea::SetUnidad(const std::string& unidad) {
  if (&unidad != &unidad_) unidad_ = unidad;
}

// Stored rounded to whole units, so 12.6 becomes 13.
void Tarea::SetCantidadActual(double cantidad) { cantidadActual_ = RedondearDecimales(cantidad, 0); }

// The inverse of the conversion: a converted 150 with a factor of 1.5 stores 100.
void Tarea::SetCantidadActualConvertida(double valor, bool aVertedero) {
  cantidadActual_ = RedondearDecimales(valor / GetFactorConversion(aVertedero), 0);
}

// The share of the initial quantity already used: initial 200 with current 50 gives 0.75. The
// absolute value keeps negative initial quantities positive, and a zero initial quantity returns 0
// instead of dividing.
double Tarea::FraccionConsumida() const {
  if (cantidadInicial_ == 0.0) return 0.0;
  return std::abs((cantidadInicial_ - GetCantidadActual()) / cantidadInicial_);
}

// Null when the task has no location or the location's area no longer exists.
Area* Tarea::AreaDeUbicacion() const {
  if (!ubicacion_) return nullptr;
  return ubicacion_->GetArea().lock().get();
}

double Tarea::EstacionMediaUbicacion() const {
  return ubicacion_ ? static_cast<double>(ubicacion_->GetEstacionMedia()) : 0.0;
}

// One text-model row in fixed notation under the classic locale. The fields are the spoil flag (1
// or 0), the negated initial quantity, the absolute current quantity, the code with its axis
// substituted for the project, and the location's mean station (0 without a location). A spoil tip
// ends the row with 1; any other task starts a "*****Capas|0" line.
void Tarea::EscribirFila(std::ostream& salida, Proyecto& proyecto) const {
  salida.setf(std::ios::fixed | std::ios::showpoint);
  const LocaleClasico clasico(salida);
  const bool vertedero = EsVertedero();
  salida << '|' << (vertedero ? 1 : 0) << '|' << RealMT{-cantidadInicial_} << '|'
         << RealMT{std::abs(GetCantidadActual())} << '|' << SustituirEjeDeTareaPorTipo(codigo_, proyecto)
         << '|' << (ubicacion_ ? ubicacion_->GetEstacionMedia() : 0) << '|';
  if (vertedero)
    salida << 1;
  else
    salida << '\n' << "*****Capas" << '|' << 0;
}

// Comparisons by code alone. The shared_ptr overloads dereference both pointers, so they must not
// be null.
bool TareaMismoCodigo(const Tarea& a, const Tarea& b) { return a.GetCodigo() == b.GetCodigo(); }
bool TareaMismoCodigo(const Tarea& a, const std::string& codigo) { return a.GetCodigo() == codigo; }
bool TareaMismoCodigo(std::shared_ptr<Tarea> a, std::shared_ptr<Tarea> b) { return TareaMismoCodigo(*a, *b); }
bool TareaMismoCodigo(std::shared_ptr<Tarea> a, const std::string& codigo) {
  return TareaMismoCodigo(*a, codigo);
}
bool TareaCodigoMenor(const Tarea& a, const Tarea& b) { return a.GetCodigo() < b.GetCodigo(); }
bool TareaCodigoMenor(const Tarea& a, const std::string& codigo) { return a.GetCodigo() < codigo; }
bool TareaCodigoMenor(std::shared_ptr<Tarea> a, std::shared_ptr<Tarea> b) { return TareaCodigoMenor(*a, *b); }

// Tasks with haulage.

namespace {

// The quantities reach the task part carried to the toolkit's 12 decimal places.
double DoceDecimales(double valor) { return static_cast<double>(ZafBignumData(valor).Rounded(12)); }

}  // namespace

// The base task gets the quantities rounded to 12 decimals, while the haulage quantities keep the
// values as given. The check is repeated on those values because rounding can hide an excess:
// initial 1.0000000000001 and current 1.0000000000002 both round to 1, which passes the base
// check, but they raise here.
TareaConAcarreos::TareaConAcarreos(const std::string& codigo, const std::string& descripcion,
                                   const std::string& unidad, double cantidadInicial, double cantidadActual,
                                   std::shared_ptr<Elemento> material)
    : Tarea(codigo, descripcion, unidad, DoceDecimales(cantidadInicial), DoceDecimales(cantidadActual)),
      cantidadInicialAcarreos_(cantidadInicial),
      cantidadActualAcarreos_(cantidadActual),
      material_(std::move(material)) {
  ComprobarCantidades(cantidadInicial, cantidadActual, __FILE__, __LINE__);
}

// The material is copied into a new shared Elemento, so this task never shares the caller's
// object.
TareaConAcarreos::TareaConAcarreos(const std::string& codigo, const std::string& descripcion,
                                   const std::string& unidad, double cantidadInicial, double cantidadActual,
                                   const Elemento& material)
    : Tarea(codigo, descripcion, unidad, DoceDecimales(cantidadInicial), DoceDecimales(cantidadActual)),
      cantidadInicialAcarreos_(cantidadInicial),
      cantidadActualAcarreos_(cantidadActual),
      material_(std::make_shared<Elemento>(material)) {
  ComprobarCantidades(cantidadInicial, cantidadActual, __FILE__, __LINE__);
}

// Both lists are emptied front to back, the movements without quantity first.
TareaConAcarreos::~TareaConAcarreos() {
  while (!movimientosSinCantidad_.empty()) movimientosSinCantidad_.pop_front();
  while (!movimientos_.empty()) movimientos_.pop_front();
}

double TareaConAcarreos::GetCantidadActual() const { return Tarea::GetCantidadActual(); }

// A negative converted quantity is clamped to 0, so -30 becomes 0.
double TareaConAcarreos::CantidadActualConvertida(bool aVertedero) const {
  return std::max(0.0, Tarea::CantidadActualConvertida(aVertedero));
}

double TareaConAcarreos::CantidadActualConvertidaVertedero() const {
  return CantidadActualConUso() * GetFactorConversion(true);
}

// Each material test is false when the task has no material.
bool TareaConAcarreos::ConsultarUso() const { return material_ && material_->ConsultarUso(); }
bool TareaConAcarreos::EsTierra() const { return material_ && material_->EsTierra(); }
bool TareaConAcarreos::EsTransito() const { return material_ && material_->EsTransito(); }
bool TareaConAcarreos::EsRoca() const { return material_ && material_->EsRoca(); }
bool TareaConAcarreos::EnGrupoA() const { return material_ && material_->EnGrupoA(); }
bool TareaConAcarreos::EsDeMaterial(const std::string& nombre) const {
  return material_ && material_->GetNombre() == nombre;
}
bool TareaConAcarreos::EsDeCodigoMaterial(const std::string& codigo) const {
  return material_ && material_->GetCodigo() == codigo;
}
bool TareaConAcarreos::EsTierraVegetal() const { return material_ && material_->EsTierraVegetal(); }

void TareaConAcarreos::EscribirFila(std::ostream& salida, Proyecto& /*proyecto*/) const {
  salida.setf(std::ios::fixed | std::ios::showpoint);
  const LocaleClasico clasico(salida);
  salida << '|' << (material_ ? material_->GetCodigo() : std::string()) << '|'
         << RealMT{std::abs(GetCantidadActual())} << std::endl;
}

// Without a material or a project the factor is 1, and toward a spoil tip it is factor 6.
// Otherwise the project's mode chooses it: mode 4 uses factor 2, mode 5 factor 4, and modes 6 and
// 7 factor 3. In those modes a rock material uses factor 5 instead. Any other mode gives 1, even
// for rock.
double TareaConAcarreos::GetFactorConversion(bool aVertedero) const {
  if (!material_) return 1.0;
  if (aVertedero) return material_->GetFactor6();
  const Proyecto* proyecto = material_->GetProyecto();
  if (!proyecto) return 1.0;
  double factor = 0.0;
  switch (proyecto->GetModo()) {
    case 4:
      factor = material_->GetFactor2();
      break;
    case 5:
      factor = material_->GetFactor4();
      break;
    case 6:
    case 7:
      factor = material_->GetFactor3();
      break;
    default:
      return 1.0;
  }
  return material_->EsRoca() ? material_->GetFactor5() : factor;
}

// The list holds a new copy, so later changes to the caller's movement do not reach it.
void TareaConAcarreos::AgregarMovimiento(const Movimiento& movimiento) {
  movimientos_.push_back(std::make_shared<Movimiento>(movimiento));
}

// Only movements whose quantity is exactly 0 are kept; any other is ignored.
void TareaConAcarreos::AgregarMovimientoSinCantidad(const Movimiento& movimiento) {
  if (movimiento.GetCantidad() == 0.0)
    movimientosSinCantidad_.push_back(std::make_shared<Movimiento>(movimiento));
}

namespace {

// Removes only the first entry with the same destination and skips null entries. Later duplicates
// stay, and with no match the list is unchanged.
void QuitarPorDestino(std::list<std::shared_ptr<Movimiento>>& lista, const Movimiento& movimiento) {
  const std::string destino = movimiento.GetDestino();
  for (auto it = lista.begin(); it != lista.end(); ++it) {
    if (*it && (*it)->GetDestino() == destino) {
      lista.erase(it);
      return;
    }
  }
}

}  // namespace

void TareaConAcarreos::QuitarMovimiento(const Movimiento& movimiento) {
  QuitarPorDestino(movimientos_, movimiento);
}

void TareaConAcarreos::QuitarMovimientoSinCantidad(const Movimiento& movimiento) {
  QuitarPorDestino(movimientosSinCantidad_, movimiento);
}

void TareaConAcarreos::SetCantidadInicialAcarreos(double cantidad) {
  cantidadInicialAcarreos_ = RedondearDecimales(cantidad, 0);
}

void TareaConAcarreos::SetCantidadActualAcarreos(double cantidad) {
  cantidadActualAcarreos_ = RedondearDecimales(cantidad, 0);
}

// Borrow pits.

namespace {

// std::to_string prints 0.0 as "0.000000". A canon of 0 is accepted, and any negative value
// raises.
void ComprobarCanon(double canon, const char* fichero, int linea) {
  if (canon < 0.0)
    LanzarErrorDominio("El canon no puede ser menor que " + std::to_string(0.0), fichero, linea);
}

}  // namespace

Prestamo::Prestamo(const std::string& codigo, const std::string& descripcion, const std::string& unidad,
                   double cantidadInicial, double cantidadActual, const Elemento& material, double canon,
                   double valorAdicional)
    : TareaConAcarreos(codigo, descripcion, unidad, cantidadInicial, cantidadActual, material),
      canon_(canon),
      valorAdicional_(valorAdicional) {
  ComprobarCanon(canon_, __FILE__, __LINE__);
}

Prestamo::~Prestamo() = default;

// The check comes before the assignment, so a rejected value leaves the old canon in place.
void Prestamo::SetCanon(double canon) {
  ComprobarCanon(canon, __FILE__, __LINE__);
  canon_ = canon;
}

// In use once the current quantity differs from the base task's initial quantity, the one rounded
// to 12 decimals.
bool Prestamo::EstaEnUso() const { return Tarea::GetCantidadInicial() != GetCantidadActual(); }

std::string Prestamo::GetNombreMaterial() const {
  return GetMaterial() ? GetMaterial()->GetNombre() : std::string();
}

double Prestamo::GetCantidadActualUbicacion() const {
  const auto u = GetUbicacion();
  return u ? u->GetCantidadActual() : 0.0;
}

// Unused pits cost nothing, not even the additional value. Otherwise the cost is the additional
// value plus the consumed quantity times the canon: initial 1000, current 400 and canon 2 add
// 1200.
double Prestamo::CosteTotal() const {
  if (!EstaEnUso()) return 0.0;
  return GetValorAdicionalEnUso() + (Tarea::GetCantidadInicial() - GetCantidadActual()) * canon_;
}

// Spoil tips and stockpiles.

Vertedero::Vertedero(const std::string& codigo, const std::string& descripcion, const std::string& unidad,
                     double cantidadInicial, double cantidadActual, double canon, double valorAdicional,
                     bool acopio)
    : Tarea(codigo, descripcion, unidad, cantidadInicial, cantidadActual),
      canon_(canon),
      valorAdicional_(valorAdicional),
      esAcopio_(acopio) {
  ComprobarCanon(canon_, __FILE__, __LINE__);
}

Vertedero::~Vertedero() = default;

void Vertedero::SetCanon(double canon) {
  ComprobarCanon(canon, __FILE__, __LINE__);
  canon_ = canon;
}

// In use once the current quantity no longer equals the initial one.
bool Vertedero::EstaEnUso() const { return GetCantidadActual() != Tarea::GetCantidadInicial(); }

double Vertedero::GetCantidadActualUbicacion() const {
  const auto u = GetUbicacion();
  return u ? u->GetCantidadActual() : 0.0;
}

}  // namespace mdt
