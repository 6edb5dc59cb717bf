// PartidaPrecio: accumulating items per unit into an accumulation set, and the running totals of
// a set of items in code order.
#include "bank/unidad_de_obra.h"
#include "persistence/excepciones_persistencia.h"
#include "persistence/retenido.h"
#include "works/acumulacion_partidas.h"
#include "works/obras.h"

namespace {

// Quantity 1, 2 or 3 of the item, and its setters.
struct Columna {
  double (Partida::*cantidad)();
  void (Partida::*poner)(double);
  Dinero (Partida::*recalcular)();
};

constexpr Columna kColumnas[] = {
    {&Partida::Cantidad1, &Partida::PonerCantidad1, &Partida::RecalcularImporte1Actual},
    {&Partida::Cantidad2, &Partida::PonerCantidad2, &Partida::RecalcularImporte2Actual},
    {&Partida::Cantidad3, &Partida::PonerCantidad3, &Partida::RecalcularImporte3Actual},
};

}  // namespace

// Each of the three quantity columns of this item is multiplied by Factor() and by its own weight
// (k1, k2 or k3), then added to the accumulation's item for the same unit. If the accumulation has
// no such item, a new one is made. For example, with factor 1.2, k1 2 and quantity 1 of 5, the
// target's quantity 1 grows by 12.
void PartidaPrecio::AcumularEnLista(AcumulacionPartidas& acumulacion, double k1, double k2, double k3) {
  const double factor = Factor();
  const double pesos[] = {factor * k1, factor * k2, factor * k3};
  Retenido<UnidadDeObra> unidad(static_cast<UnidadDeObra*>(ConceptoPrecio()));
  // An item without a unit, or whose unit was deleted, adds nothing to the accumulation.
  if (!unidad) return;

  Retenido<PartidaPrecio> destino(acumulacion.Buscar(unidad.get()));
  if (destino) {
    for (int c = 0; c < 3; ++c) {
      const Columna& columna = kColumnas[c];
      // The target's current quantity plus this item's weighted one; the column's amount is
      // recomputed right after, so it follows the new quantity.
      const double suma = (destino.get()->*columna.cantidad)() + (this->*columna.cantidad)() * pesos[c];
      (destino.get()->*columna.poner)(suma);
      (destino.get()->*columna.recalcular)();
    }
    // The target is stored once, after all three columns have been changed.
    destino->Comprobar(destino->Store(0));
    return;
  }

  // The new item gets the unit and this item's database, and is registered with AnadirCreada
  // before its quantities are set. Its quantities are this item's weighted ones, not sums.
  Retenido<PartidaPrecio> nueva(new PartidaPrecio());
  nueva->PonerUnidad(unidad.get());
  nueva->Comprobar(nueva->Assign(GetBase()));
  acumulacion.AnadirCreada(nueva.get());
  for (int c = 0; c < 3; ++c) {
    const Columna& columna = kColumnas[c];
    (nueva.get()->*columna.poner)((this->*columna.cantidad)() * pesos[c]);
    (nueva.get()->*columna.recalcular)();
  }
  // The parent chapter is copied only when the reference is set and the chapter still exists. A
  // deleted chapter leaves the new item without a parent, while any other failing status goes to
  // Comprobar.
  if (!CapituloPadre().IsInvalid()) {
    CapituloPresupuesto* capitulo = nullptr;
    const int estado = CapituloPadre().Get(capitulo);
    if (estado != pt::kNoSuchObject) {
      Comprobar(estado);
      Retenido<CapituloPresupuesto> padre(capitulo);
      nueva->PonerCapituloPadre(padre.get());
    }
  }
  nueva->Comprobar(nueva->Store(0));
}

// Runs two passes. The first writes each Partida's code into string 1 and stores it, so the query
// can sort by code. The last Partida's DC decimals (2 when there is none) become the decimals of
// the totals. The second pass writes running totals of amounts 1 and 2 in code order. For example,
// amounts 10 and 5 give accumulated totals of 10 and then 15.
void PartidaPrecio::AcumularImportesPorCodigo(PtObjectSet& partidas) {
  uint8_t decimales = 2;
  for (int i = 0; i < partidas.GetNum(); ++i) {
    PtObject* objeto = nullptr;
    ComprobarEstadoBase(partidas.Get(objeto, i, 0));
    Retenido<PtObject> retenido(objeto);
    auto* partida = dynamic_cast<Partida*>(objeto);
    if (!partida) continue;
    partida->AsignarCadena1(partida->ObtenerCodigo());
    partida->Comprobar(partida->Store(0));
    decimales = partida->DecimalesDC();
  }

  PartidaPrecioQuery orden;
  orden.OrdenarPorCadena1(0);
  // The set is sorted in place, ascending by string 1.
  const int estado = partidas.Query(&orden, &partidas);
  // If nothing is found, no totals are written, although the strings 1 are already stored.
  if (estado == pt::kNothingFound) return;
  ComprobarEstadoBase(estado);

  Dinero total1(0.0, decimales);
  Dinero total2(0.0, decimales);
  for (int i = 0; i < partidas.GetNum(); ++i) {
    PtObject* objeto = nullptr;
    ComprobarEstadoBase(partidas.Get(objeto, i, 0));
    Retenido<PtObject> retenido(objeto);
    auto* partida = dynamic_cast<PartidaPrecio*>(objeto);
    // Objects that are not PartidaPrecio neither receive nor add to the totals.
    if (!partida) continue;
    total1.Sumar(partida->RecalcularImporte1Actual());
    partida->PonerImporteAcumulado1(total1);
    total2.Sumar(partida->RecalcularImporte2Actual());
    partida->PonerImporteAcumulado2(total2);
    partida->Comprobar(partida->Store(0));
  }
}
