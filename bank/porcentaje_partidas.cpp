// Porcentaje: the percentage items that refer to it (finding, switching and deleting them) and the
// deletion of the percentage with its items and lines.
#include "bank/porcentaje.h"
#include "core/literales.h"
#include "core/ventana_progreso.h"
#include "persistence/retenido.h"
#include "works/partida_porcentaje.h"

void Porcentaje::BuscarPartidas(PtObjectSet& resultado) {
  PtBase* base = GetBase();
  // No stored item can refer to a percentage that was never stored.
  if (!base || !IsStored()) return;
  PartidaPorcentajeAllSet partidas(base);
  // An empty item set answers nothing without running the query; a query that finds nothing leaves
  // `resultado` untouched, and any other failing status goes to Comprobar.
  if (partidas.GetNum() == 0) return;
  PartidaPorcentajeQuery consulta(base);
  consulta.CondicionReferencia1(this);
  const int estado = partidas.Query(&consulta, &resultado);
  if (estado != pt::kNothingFound) Comprobar(estado);
}

void Porcentaje::SustituirEnPartidas(Porcentaje* otro) {
  if (!otro || otro == this) return;
  PtOnDemandSet partidas(GetBase());
  BuscarPartidas(partidas);
  for (int k = 0; k < partidas.GetNum(); ++k) {
    Retenido<PtObject> objeto;
    // An item that cannot be read or is not a percentage item is skipped; each switched item is
    // stored at once, so a later failure leaves earlier ones switched.
    if (partidas.Get(objeto.Recibir(), k) < 0 || !objeto) continue;
    auto* partida = dynamic_cast<PartidaPorcentaje*>(objeto.get());
    if (!partida) continue;
    partida->PonerPorcentaje(otro);
    partida->Comprobar(partida->Store(3));
  }
}

void Porcentaje::BorrarPartidas() {
  PtOnDemandSet partidas(GetBase());
  BuscarPartidas(partidas);
  const int total = partidas.GetNum();
  // The window's cancel is disabled, so the walk always visits every found item.
  VentanaProgreso ventana(BuscarLiteral("L_DOMIPROB_1"), total, false);
  for (int k = 0; k < total; ++k) {
    Retenido<PtObject> partida;
    const int estado = partidas.Get(partida.Recibir(), k);
    // An item already gone is skipped, and a delete answering kNoSuchObject is tolerated.
    if (estado == pt::kNoSuchObject || !partida) continue;
    Comprobar(estado);
    const int borrado = partida->Delete(1);
    if (borrado != pt::kNoSuchObject) Comprobar(borrado);
    ventana.AvanzarBarra(k);
  }
}

int Porcentaje::Delete(int profundidad, int bloqueo, int vigilancia) {
  // Items go first, then the users' lines, then the percentage itself; Commit is reached only when
  // no step throws, including the user's cancel from QuitarLineasDeProcesos.
  PtTransaction transaccion(GetBase());
  BorrarPartidas();
  QuitarLineasDeProcesos();
  const int estado = PtObject::Delete(profundidad, bloqueo, vigilancia);
  // A percentage already gone is not an error: kNoSuchObject is committed and answered to the
  // caller.
  if (estado != pt::kNoSuchObject) Comprobar(estado);
  Comprobar(transaccion.Commit());
  return estado;
}
