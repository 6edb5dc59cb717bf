// Obra: the running totals of PREEJEMAT's priced items for the listings ranked by amount.
#include "persistence/excepciones_persistencia.h"
#include "persistence/retenido.h"
#include "works/obra.h"
#include "works/obras.h"

namespace {

// Which amount ranks the items and how many running totals each keeps.
struct Acumulado {
  // A member pointer to the query method that picks the ranking amount; Acumular calls it with 1
  // on a fresh query.
  int (PartidaPrecioQuery::*ordenar)(int);
  // 3 also keeps the running total of amount 3; any other value keeps only amounts 1 and 2.
  int totales;
};

void Acumular(Obra& obra, PtObjectSet& partidas, const Acumulado& como) {
  obra.PrepararAcumulados(partidas);
  PartidaPrecioQuery consulta(partidas.GetBase());
  obra.Comprobar((consulta.*como.ordenar)(1));
  // The query writes its result back into the same set, so the walk below follows the ranking; an
  // empty result is not an error.
  const int consultado = partidas.Query(&consulta, &partidas);
  if (consultado != pt::kNothingFound) obra.Comprobar(consultado);
  Dinero totales[3] = {Dinero(0.0, 2), Dinero(0.0, 2), Dinero(0.0, 2)};
  const int numero = partidas.GetNum();
  for (int i = 0; i < numero; ++i) {
    Retenido<PtObject> leido;
    const int estado = partidas.Get(leido.Recibir(), i, 0);
    // An empty slot ends the walk early; the items after it keep their old totals.
    if (estado == pt::kNoObjectThere) break;
    obra.Comprobar(estado);
    auto* partida = dynamic_cast<PartidaPrecio*>(leido.get());
    // Objects that are not priced items are skipped and add nothing to the totals.
    if (!partida) continue;
    totales[0].Sumar(partida->Importe1());
    totales[1].Sumar(partida->Importe2());
    // Items with amount 1 of 5 and 3, in that order, get running totals 5 and 8.
    partida->PonerImporteAcumulado1(totales[0]);
    partida->PonerImporteAcumulado2(totales[1]);
    if (como.totales == 3) {
      totales[2].Sumar(partida->Importe3());
      partida->PonerImporteAcumulado3(totales[2]);
    }
    partida->Comprobar(partida->Store(0));
  }
}

}  // namespace

void Obra::PrepararAcumulados(PtObjectSet& partidas) {
  Retenido<Presupuesto> material(PresupuestoEjecucionMaterial());
  // Without PREEJEMAT the set is left as it was and the static budget totals are not reset.
  if (!material) return;
  material->ReunirPartidas(partidas);
  PartidaPrecio::PonerTotalPresupuesto1(material->ImporteActual());
  PartidaPrecio::PonerTotalPresupuesto2(material->CalcularSegundoImporte());
  PartidaPrecio::PonerTotalPresupuesto3(material->CalcularTercerImporte());
}

void Obra::CalcularAcumuladosPorImporte1(PtObjectSet& partidas) {
  Acumular(*this, partidas, {&PartidaPrecioQuery::OrdenarPorImporte1, 2});
}

void Obra::CalcularAcumuladosPorImporte2(PtObjectSet& partidas) {
  Acumular(*this, partidas, {&PartidaPrecioQuery::OrdenarPorImporte2, 2});
}

void Obra::CalcularAcumuladosPorImporte3(PtObjectSet& partidas) {
  Acumular(*this, partidas, {&PartidaPrecioQuery::OrdenarPorImporte3, 3});
}
