// CapituloPresupuesto: the percentage item that applies to the whole chapter, gathered from its
// sub-chapters, and the base of a chapter's percentage item.
#include "bank/porcentaje.h"
#include "persistence/retenido.h"
#include "works/obras.h"

namespace {

// The code the percentage that sums percentages of different codes carries.
const char* const kCodigoSumaPorcentajes = "%SPA";

}  // namespace

// Looks the code kCodigoSumaPorcentajes up through a cursor over every Porcentaje of the database.
// It returns the concept held by the caller, or null when no concept has that code or the one
// found is not a Porcentaje.
Porcentaje* PorcentajeSumaPorcentajes(PtBase* base) {
  PtAllSetOf<Porcentaje> extension(base);
  IteradorPorcentaje porcentajes(&extension);
  auto* porcentaje = dynamic_cast<Porcentaje*>(porcentajes.BuscarCodigo(PtString(kCodigoSumaPorcentajes)));
  // The cursor gives up its own hold when it goes.
  if (porcentaje != nullptr) porcentaje->Remember();
  return porcentaje;
}

// A chapter without sub-chapters answers with its last item only when that item is a percentage
// item, and the caller gets the hold. A chapter with sub-chapters builds a new item from its
// sub-chapters' answers. The first answer gives the percentage and the base, each later answer
// adds its own current amount to the base, and a code other than the kept one switches to the
// summing percentage. Example: answers of 100 and 50 with the same code give base 150 with that
// code's percentage.
PartidaPorcentaje* CapituloPresupuesto::PorcentajeDelCapitulo() {
  if (!TieneSubcapitulos()) {
    const int numero = partidas_.GetNum();
    if (numero == 0) return nullptr;
    Partida* ultima = nullptr;
    const int estado = partidas_.Get(ultima, numero - 1, 0);
    // A missing or wrongly typed last entry counts as no percentage item; any other failed status
    // raises.
    if (estado == pt::kNoSuchObject || estado == pt::kWrongClass) return nullptr;
    Comprobar(estado);
    if (ultima == nullptr) return nullptr;
    if (auto* porcentaje = dynamic_cast<PartidaPorcentaje*>(ultima)) return porcentaje;
    // The hold that Get gave is let go before the null answer.
    ultima->Forget();
    return nullptr;
  }
  Retenido<PartidaPorcentaje> agregada;
  for (int i = 0; i < subcapitulos_.GetNum(); ++i) {
    Retenido<CapituloPresupuesto> sub;
    const int estado = subcapitulos_.Get(sub.Recibir(), i, 0);
    if (estado == pt::kNoSuchObject) continue;
    Comprobar(estado);
    if (!sub) continue;
    Retenido<PartidaPorcentaje> respuesta(sub->PorcentajeDelCapitulo());
    if (!respuesta) continue;
    const Dinero importe = respuesta->ImportePropioActual();
    if (!agregada) {
      agregada.Recibir() = new PartidaPorcentaje(this);
      Retenido<Porcentaje> porcentaje(respuesta->Porcentaje());
      agregada->PonerPorcentaje(porcentaje.get());
      agregada->PonerImporteBase(importe);
      continue;
    }
    if (respuesta->ObtenerCodigo() != agregada->ObtenerCodigo()) {
      Retenido<Porcentaje> suma(PorcentajeSumaPorcentajes(GetBase()));
      agregada->PonerPorcentaje(suma.get());
    }
    Dinero base = agregada->ImporteBase();
    base.Sumar(importe);
    agregada->PonerImporteBase(base);
  }
  // The caller takes the hold; null when no sub-chapter answered.
  return agregada.Liberar();
}

// With sub-chapters, the base is the one kept in the item that PorcentajeDelCapitulo built. A leaf
// chapter instead updates the item's first amount at the current price and returns that.
Dinero CapituloPresupuesto::BaseDePorcentaje(PartidaPorcentaje* partida) {
  if (TieneSubcapitulos()) return partida->ImporteBase();
  return partida->ActualizarImporte1ConPrecioActual();
}
