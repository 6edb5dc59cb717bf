// PartidaPorcentaje: the constructors with a parent, the referred percentage and its texts and
// prices, and the copy into another database.
#include "works/partida_porcentaje.h"

#include "bank/acceso_banco.h"
#include "core/literales.h"
#include "persistence/conversiones_ptstring.h"
#include "persistence/excepciones_persistencia.h"
#include "persistence/retenido.h"
#include "works/clases_obras.h"

KALVIO_CLASE(PartidaPorcentaje, Partida);

PartidaPorcentaje::PartidaPorcentaje(CapituloPresupuesto* capitulo) : Partida(capitulo) {
  // The item is assigned to the parent's database only when the parent has one; it is not stored.
  // The constructor taking a budget follows the same rule.
  if (capitulo != nullptr && capitulo->GetBase() != nullptr) Comprobar(Assign(capitulo->GetBase()));
}

PartidaPorcentaje::PartidaPorcentaje(Presupuesto* presupuesto) : Partida(presupuesto) {
  if (presupuesto != nullptr && presupuesto->GetBase() != nullptr) Comprobar(Assign(presupuesto->GetBase()));
}

::Porcentaje* PartidaPorcentaje::Porcentaje() {
  // Returns null for an invalid reference or a failed load.
  if (porcentaje_.IsInvalid()) return nullptr;
  ::Porcentaje* porcentaje = nullptr;
  if (porcentaje_.Get(porcentaje) < 0) return nullptr;
  return porcentaje;
}

namespace {

// A text of the referred percentage; empty without one.
template <class Texto>
PtString TextoDelPorcentaje(const PorcentajeOnDemand& referencia, Texto texto) {
  // Get is reached through const_cast because the reference is received const. Texto is any
  // callable taking a percentage and returning one of its texts.
  if (referencia.IsInvalid()) return PtString();
  Retenido<Porcentaje> porcentaje;
  if (const_cast<PorcentajeOnDemand&>(referencia).Get(porcentaje.Recibir()) < 0 || !porcentaje)
    return PtString();
  return texto(*porcentaje);
}

}  // namespace

PtString PartidaPorcentaje::ObtenerCodigo() const {
  return TextoDelPorcentaje(porcentaje_, [](const ::Porcentaje& p) { return p.ObtenerCodigo(); });
}

PtString PartidaPorcentaje::ObtenerResumen() const {
  return TextoDelPorcentaje(porcentaje_, [](const ::Porcentaje& p) { return p.ObtenerResumen(); });
}

PtString PartidaPorcentaje::TextoConcepto() {
  return TextoDelPorcentaje(porcentaje_, [](const ::Porcentaje& p) { return p.Texto(); });
}

bool PartidaPorcentaje::ValorPorcentaje(double& valor) {
  Retenido<::Porcentaje> porcentaje(Porcentaje());
  if (!porcentaje) return false;
  // The bank's current column, counted from 1, is made 0-based, so a stored 2 reads the
  // percentage's value at index 1. The valor argument is left untouched when the method answers
  // false.
  valor = porcentaje->Valor(ObtenerPrecioActual(GetBase()) - 1);
  return true;
}

namespace {

// The percentage's value of the column with 2 decimals; 0 with 2 decimals without a percentage.
Dinero ValorEnColumna(::Porcentaje* porcentaje, int columna) {
  if (porcentaje == nullptr) return Dinero();
  // The percentage's value for the given column, kept with 2 decimals.
  return Dinero(porcentaje->Valor(columna), 2);
}

}  // namespace

Dinero PartidaPorcentaje::PrecioActual() {
  double valor = 0.0;
  return ValorPorcentaje(valor) ? Dinero(valor, 2) : Dinero();
}

// Uses column 0 whatever the bank's current column is; Precio2 always uses column 1.
Dinero PartidaPorcentaje::Precio1() {
  Retenido<::Porcentaje> porcentaje(Porcentaje());
  return ValorEnColumna(porcentaje.get(), 0);
}

Dinero PartidaPorcentaje::Precio2() {
  Retenido<::Porcentaje> porcentaje(Porcentaje());
  return ValorEnColumna(porcentaje.get(), 1);
}

// The text is copied as it is, and the percentage is brought into the destination's database
// through CopiarABase. The destination is stored once, at the end.
void PartidaPorcentaje::CopiarEn(Partida* destino) {
  auto* otra = dynamic_cast<PartidaPorcentaje*>(destino);
  // The message joins the literal with this item's code, which is the percentage's code and is
  // empty when the item has none.
  if (!otra) throw error_datos(BuscarLiteral("M_COPIAPRESUP_3") + PtStringATexto(ObtenerCodigo()), 0);
  otra->texto_ = texto_;
  Retenido<::Porcentaje> porcentaje(Porcentaje());
  if (porcentaje) {
    Retenido<::Porcentaje> enDestino(porcentaje->CopiarABase(otra->GetBase()));
    otra->PonerPorcentaje(enDestino.get());
  } else {
    otra->PonerPorcentaje(nullptr);
  }
  // The source percentage is released before the destination is stored.
  porcentaje.Soltar();
  otra->Comprobar(otra->Store(0));
}
