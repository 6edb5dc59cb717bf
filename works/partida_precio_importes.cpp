// PartidaPrecio: the unit price with its stored fallback, and the factor by country and settings.
#include <optional>

#include "bank/acceso_banco.h"
#include "bank/banco.h"
#include "bank/cache_banco.h"
#include "core/globales.h"
#include "persistence/retenido.h"
#include "works/obra.h"
#include "works/obras.h"

// Uses the DUO decimals of the bank cached for this database, or 2 when no bank is cached.
uint8_t PartidaPrecio::DecimalesDUO() const {
  const Banco* banco = BancoEnCache(GetBase());
  return banco ? static_cast<uint8_t>(banco->Decimales().DecimalesDUO()) : 2;
}

// Returns null for an empty reference or a deleted unit. Any other failing status goes to
// Comprobar. Callers such as AcumularEnLista hold the result in a Retenido.
Turno* PartidaPrecio::ConceptoPrecio() {
  if (unidad_.IsInvalid()) return nullptr;
  UnidadDeObra* unidad = nullptr;
  const int estado = unidad_.Get(unidad);
  if (estado == pt::kNoSuchObject) return nullptr;
  Comprobar(estado);
  return unidad;
}

// Returns 6 when there is no unit or on any negative status, and 2 when the unit's euro flag is
// set.
uint8_t PartidaPrecio::DecimalesEuros() {
  if (unidad_.IsInvalid()) return 6;
  Retenido<UnidadDeObra> unidad;
  if (unidad_.Get(unidad.Recibir()) < 0 || !unidad) return 6;
  return unidad->EuroDosDecimales() != 0 ? 2 : 6;
}

// Without a unit the answer is 0 with DUO decimals. Otherwise the unit prices the given column and
// process at its own price decimals, and PrecioDeCalculado sets the result to DUO decimals and
// applies the stored fallback.
Dinero PartidaPrecio::PrecioUnitario(int columna, int proceso) {
  Dinero precio(0.0, DecimalesDUO());
  if (unidad_.IsInvalid()) return precio;
  Retenido<UnidadDeObra> unidad;
  const int estado = unidad_.Get(unidad.Recibir());
  if (estado == pt::kNoSuchObject || !unidad) return precio;
  Comprobar(estado);
  Dinero calculado(0.0, unidad->DecimalesPrecio());
  unidad->CalcularPrecio(calculado, columna, proceso, 1);
  return PrecioDeCalculado(*unidad, calculado);
}

std::optional<Dinero> PartidaPrecio::PrecioActualDeCalculado(UnidadDeObra& unidad, const Dinero& calculado,
                                                             int columna, int proceso) {
  // Answers only for the current column and process, because the fallback in PrecioDeCalculado
  // reads the stored price of the current ones.
  if (columna != ColumnaActual() || proceso != ProcesoActual()) return std::nullopt;
  return PrecioDeCalculado(unidad, calculado);
}

Dinero PartidaPrecio::PrecioDeCalculado(UnidadDeObra& unidad, const Dinero& calculado) {
  Dinero precio(0.0, DecimalesDUO());
  precio.Asignar(calculado);
  // A zero result with 2 decimals falls back to the unit's stored price at index process×3 +
  // column. For example, process 1 and column 2 read stored price 5.
  if (precio.Valor() == 0.0 && precio.Decimales() == 2) {
    const int k = ProcesoActual() * 3 + ColumnaActual();
    precio.Asignar(unidad.PrecioGuardado(k).Importe());
  }
  return precio;
}

namespace {

// The factor of the PREEJEMAT budget of the database's work; 1.0 without a work or that budget.
// `hayObra` tells whether the database holds a work.
double FactorObra(PtBase* base, bool& hayObra) {
  // Cleared first, so every early return reports that there is no work.
  hayObra = false;
  if (!base) return 1.0;
  ObraAllSet obras(base);
  if (obras.GetNum() == 0) return 1.0;
  Retenido<Obra> obra;
  if (obras.Get(obra.Recibir(), 0) < 0 || !obra) return 1.0;
  hayObra = true;
  return obra->FactorPresupuestoMaterial();
}

}  // namespace

// For country "MX", an item without a parent budget takes the work's factor when the database
// holds a work; every other case there keeps the stored factor. In other countries the stored
// factor applies only when the bank's decimals were modified, and 1.0 applies otherwise.
double Partida::FactorSegunObra(double guardado) const {
  if (CodigoPais() == "MX") {
    // PresupuestoPadre is called through a non-const pointer.
    auto* yo = const_cast<Partida*>(this);
    if (yo->PresupuestoPadre().IsInvalid()) {
      bool hayObra = false;
      const double factor = FactorObra(GetBase(), hayObra);
      if (hayObra) return factor;
    }
    return guardado;
  }
  return DecimalesBancoModificados(GetBase()) != 0 ? guardado : 1.0;
}

// The stored factor_, passed through the country and settings rules of FactorSegunObra.
double PartidaPrecio::Factor() const { return FactorSegunObra(Leidos().factor_); }
