// LineaMedicion: values with their filling rules, keywords, the decimals of the database's
// settings and the figures asked of the owning measurement and its item.
#include "works/linea_medicion.h"

#include <cmath>
#include <iterator>
#include <limits>

#include "bank/banco.h"
#include "bank/cache_banco.h"
#include "core/redondeo.h"
#include "persistence/retenido.h"
#include "works/clases_obras.h"

KALVIO_CLASE(LineaMedicion, Turno);

// The members' destructors laid out in place (tens of thousands of lines go each run).
[[gnu::flatten]] LineaMedicion::~LineaMedicion() = default;

// This only sets the reference; the line is not stored here.
void LineaMedicion::PonerMedicion(Medicion* medicion) { medicion_.SetReference(medicion); }

// An invalid reference answers null without loading anything. A deleted owner (kNoSuchObject) also
// answers null. Any other failing status goes through Comprobar.
Medicion* LineaMedicion::ObtenerMedicion() {
  if (medicion_.IsInvalid()) return nullptr;
  Medicion* medicion = nullptr;
  const int estado = medicion_.Get(medicion);
  if (estado == pt::kNoSuchObject) return nullptr;
  Comprobar(estado);
  return medicion;
}

// --- values ---

double LineaMedicion::RedondearValor(double valor, uint8_t decimales) {
  // Every count of decimals gives +0 for either zero and 1 for 1; most figures are one of them.
  if (valor == 0.0) return 0.0;
  if (valor == 1.0) return 1.0;
  return RedondearDecimales(valor, decimales);
}

// The rounded value is appended, and the append's status is checked.
void LineaMedicion::AnadirValor(double valor, uint8_t decimales) {
  Comprobar(valores_.Append(RedondearValor(valor, decimales)));
}

// Position 0 (the units) is rounded to `dn`; positions 1 to 3 (the dimensions) are rounded to
// `dd`.
void LineaMedicion::AnadirValoresBasicos(const double (&valores)[kValoresBasicos], uint8_t dn, uint8_t dd) {
  const double redondeados[kValoresBasicos] = {RedondearValor(valores[0], dn), RedondearValor(valores[1], dd),
                                               RedondearValor(valores[2], dd),
                                               RedondearValor(valores[3], dd)};
  // Rounded first and appended in one go: a new line's empty list gets one block of their size
  // (assigned whole, without the general insert's path).
  auto& lista = valores_.Items();
  if (lista.empty())
    lista.assign(std::begin(redondeados), std::end(redondeados));
  else
    lista.insert(lista.end(), std::begin(redondeados), std::end(redondeados));
}

// The list is padded even when the position is then rejected. For example, PonerValor(2.5, 1, 2)
// on an empty list gives [0, 2.5, 0, 0]. Position 6 on that list changes nothing.
void LineaMedicion::PonerValor(double valor, int posicion, uint8_t decimales) {
  const double redondeado = RedondearDecimales(valor, decimales);
  auto& lista = valores_.Items();
  while (lista.size() < kValoresBasicos) lista.push_back(RedondearDecimales(0.0, decimales));
  if (posicion >= 0 && posicion < static_cast<int>(lista.size()))
    lista[static_cast<size_t>(posicion)] = redondeado;
}

// The padding matches what Valor reads for absent positions, so padding never changes a reading.
// For example, on a two-value list, position 6 pads positions 2 and 3 with 0 and positions 4 and 5
// with -1, then sets position 6.
void LineaMedicion::PonerValorLejano(double valor, int posicion, uint8_t decimales) {
  auto& lista = valores_.Items();
  while (static_cast<int>(lista.size()) <= posicion) {
    const double relleno = lista.size() < kValoresBasicos ? 0.0 : -1.0;
    lista.push_back(RedondearDecimales(relleno, decimales));
  }
  lista[static_cast<size_t>(posicion)] = RedondearDecimales(valor, decimales);
}

// A negative position also reads 0, because it is below kValoresBasicos.
double LineaMedicion::Valor(int posicion) const {
  const auto& lista = valores_.Items();
  if (posicion >= 0 && posicion < static_cast<int>(lista.size())) return lista[static_cast<size_t>(posicion)];
  return posicion < kValoresBasicos ? 0.0 : -1.0;
}

void LineaMedicion::QuitarValor() {
  if (!valores_.Items().empty()) valores_.Items().pop_back();
}

// Only the first four values count; an empty list answers true.
bool LineaMedicion::TodosCero() const {
  const auto& lista = valores_.Items();
  for (size_t i = 0; i < lista.size() && i < kValoresBasicos; ++i)
    if (lista[i] != 0.0) return false;
  return true;
}

// NaN gives 0. Otherwise the value is truncated toward zero (-2.7 gives -2), and values beyond the
// int32 range, infinities included, are clamped to its ends.
int32_t LineaMedicion::Entero(double valor) {
  if (std::isnan(valor)) return 0;
  const double truncado = std::trunc(valor);
  if (truncado >= static_cast<double>(std::numeric_limits<int32_t>::max()))
    return std::numeric_limits<int32_t>::max();
  if (truncado <= static_cast<double>(std::numeric_limits<int32_t>::min()))
    return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(truncado);
}

// -1 is what Valor answers for an absent position, so an absent value gives an empty date.
PtDate LineaMedicion::Fecha(double valor) {
  if (valor == -1.0) return PtDate();
  return PtDate(Entero(valor));
}

// Without an owner, the answer is 0 whatever the values are.
double LineaMedicion::ValorSegunTipo() {
  Retenido<Medicion> medicion(ObtenerMedicion());
  if (!medicion) return 0.0;
  const int32_t tipo = medicion->Tipo();
  if (tipo == 1 || tipo == 6) return Valor(0);
  if (tipo == 3) return Valor(1);
  return 0.0;
}

// Without an owner, the answer is 0, the same as for the kinds not listed.
double LineaMedicion::Distancia() {
  Retenido<Medicion> medicion(ObtenerMedicion());
  if (!medicion) return 0.0;
  const int32_t tipo = medicion->Tipo();
  if (tipo == 2) return Valor(1);
  if (tipo == 4 || tipo == 5) return Valor(3);
  return 0.0;
}

// --- keywords ---

void LineaMedicion::PonerClaveUnica(const PtString& clave) {
  // The list is cleared first, so the result always has exactly this one keyword.
  ObtenerClaves().Clear();
  AnadirClave(clave);
}

PtString LineaMedicion::PrimeraClave() {
  PtString clave;
  // An empty keyword list answers empty text.
  if (ObtenerClaves().GetNum() > 0) ObtenerClaves().Get(clave, 0, 0);
  return clave;
}

// --- decimals: the cached bank root's settings ---

namespace {

// Null when no bank root is cached for the base; each caller then falls back to
// kDecimalesPorDefecto.
const DecimalesFiebdc* DecimalesDe(PtBase* base) {
  const Banco* banco = BancoEnCache(base);
  return banco ? &banco->Decimales() : nullptr;
}

// Clamps the settings' int into the uint8_t range: -1 gives 0, and 300 gives 255.
uint8_t Acotar(int decimales) {
  return static_cast<uint8_t>(decimales < 0 ? 0 : decimales > 255 ? 255 : decimales);
}

}  // namespace

// Each of these getters looks up the cache again; DecimalesDeLinea reads all three with one
// look-up.
uint8_t LineaMedicion::DecimalesDN() const {
  const DecimalesFiebdc* d = DecimalesDe(GetBase());
  return d ? Acotar(d->DecimalesDN()) : kDecimalesPorDefecto;
}

uint8_t LineaMedicion::DecimalesDD() const {
  const DecimalesFiebdc* d = DecimalesDe(GetBase());
  return d ? Acotar(d->DecimalesDD()) : kDecimalesPorDefecto;
}

uint8_t LineaMedicion::DecimalesDSP() const {
  const DecimalesFiebdc* d = DecimalesDe(GetBase());
  return d ? Acotar(d->DecimalesDSP()) : kDecimalesPorDefecto;
}

// Without a bank root, the struct's defaults of 3 stay for all three.
LineaMedicion::DecimalesLinea LineaMedicion::DecimalesDeLinea() const {
  DecimalesLinea decimales;
  if (const DecimalesFiebdc* d = DecimalesDe(GetBase())) {
    decimales.dn = Acotar(d->DecimalesDN());
    decimales.dd = Acotar(d->DecimalesDD());
    decimales.dsp = Acotar(d->DecimalesDSP());
  }
  return decimales;
}

uint8_t LineaMedicion::DecimalesDS() const {
  const DecimalesFiebdc* d = DecimalesDe(GetBase());
  return d ? Acotar(d->DecimalesDS()) : kDecimalesPorDefecto;
}

// ObtenerMedicion is non-const because it loads the owner, hence the const_cast. The holder keeps
// the owner alive only for this call.
uint8_t LineaMedicion::ObtenerDecimales() const {
  Retenido<Medicion> medicion(const_cast<LineaMedicion*>(this)->ObtenerMedicion());
  return medicion ? medicion->ObtenerDecimales() : kDecimalesPorDefecto;
}

// --- the owner's figures ---

double LineaMedicion::TotalMedicion() {
  // The owner is held for the call. Without one, every figure below answers 0, zero money with 2
  // decimals, false, or empty text.
  Retenido<Medicion> medicion(ObtenerMedicion());
  return medicion ? medicion->Total() : 0.0;
}

double LineaMedicion::BaseSubtotal() {
  Retenido<Medicion> medicion(ObtenerMedicion());
  // The line passes itself, so the owner computes the subtotal base for this line's place.
  return medicion ? medicion->BaseSubtotal(this) : 0.0;
}

double LineaMedicion::TotalLineasNuevas1() {
  Retenido<Medicion> medicion(ObtenerMedicion());
  return medicion ? medicion->TotalLineasNuevas1() : 0.0;
}

double LineaMedicion::TotalLineasNuevas2() {
  Retenido<Medicion> medicion(ObtenerMedicion());
  return medicion ? medicion->TotalLineasNuevas2() : 0.0;
}

// The three chapter figures are asked of the owning measurement, not of the item.
Dinero LineaMedicion::ImporteCapitulo1() {
  Retenido<Medicion> medicion(ObtenerMedicion());
  return medicion ? medicion->ImporteCapitulo1() : Dinero(0.0, 2);
}

Dinero LineaMedicion::ImporteCapitulo2() {
  Retenido<Medicion> medicion(ObtenerMedicion());
  return medicion ? medicion->ImporteCapitulo2() : Dinero(0.0, 2);
}

Dinero LineaMedicion::ImporteCapitulo3() {
  Retenido<Medicion> medicion(ObtenerMedicion());
  return medicion ? medicion->ImporteCapitulo3() : Dinero(0.0, 2);
}

// False without an owner.
bool LineaMedicion::EnUltimaMedicion() {
  Retenido<Medicion> medicion(ObtenerMedicion());
  return medicion && medicion->EsUltimaDeUltimaPartida();
}

namespace {

// The owner's item, held; empty without owner or item.
Retenido<Partida> PartidaDe(LineaMedicion& linea) {
  // The holder is empty when the line has no owner or the owner has no item.
  Retenido<Medicion> medicion(linea.ObtenerMedicion());
  return Retenido<Partida>(medicion ? medicion->Partida() : nullptr);
}

}  // namespace

// Each call asks the item to recalculate its amount, so these figures are recomputed every time
// they are asked.
Dinero LineaMedicion::ImportePartida1() {
  Retenido<Partida> partida = PartidaDe(*this);
  return partida ? partida->RecalcularImporte1Actual() : Dinero(0.0, 2);
}

Dinero LineaMedicion::ImportePartida2() {
  Retenido<Partida> partida = PartidaDe(*this);
  return partida ? partida->RecalcularImporte2Actual() : Dinero(0.0, 2);
}

Dinero LineaMedicion::ImportePartida3() {
  Retenido<Partida> partida = PartidaDe(*this);
  return partida ? partida->RecalcularImporte3Actual() : Dinero(0.0, 2);
}

// The price of the item's price concept. It answers zero with 2 decimals if the owner, the item or
// the concept is missing.
Dinero LineaMedicion::PrecioUnidad() {
  Retenido<Partida> partida = PartidaDe(*this);
  Retenido<Turno> concepto(partida ? partida->ConceptoPrecio() : nullptr);
  return concepto ? concepto->ObtenerPrecio() : Dinero(0.0, 2);
}

// Found through the same chain as the price; empty text if any link is missing.
PtString LineaMedicion::UnidadDeMedida() {
  Retenido<Partida> partida = PartidaDe(*this);
  Retenido<Turno> concepto(partida ? partida->ConceptoPrecio() : nullptr);
  return concepto ? concepto->ObtenerUnidad() : PtString();
}
