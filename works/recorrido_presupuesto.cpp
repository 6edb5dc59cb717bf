// The path of the budget walks, the dispatch of a collector to the item's slot, and the units
// without decomposition of a collection.
#include "works/recorrido_presupuesto.h"

#include "bank/unidad_de_obra.h"
#include "persistence/retenido.h"

CaminoRecorrido& CaminoDeRecorridos() {
  thread_local CaminoRecorrido camino;
  return camino;
}

void ReunirDePartida(Partida& partida, PtObjectSet& conjunto, ColeccionPresupuesto que) {
  switch (que) {
    case ColeccionPresupuesto::kTodasLasPartidas:
      partida.Comprobar(conjunto.Append(&partida));
      break;
    case ColeccionPresupuesto::kPartidas:
      partida.ReunirPartidas(conjunto);
      break;
    case ColeccionPresupuesto::kUnidadesPrecio:
      partida.ReunirConcepto(conjunto);
      break;
    case ColeccionPresupuesto::kUnidadesAuxiliares:
      partida.ReunirUnidades(conjunto);
      break;
    case ColeccionPresupuesto::kElementos:
      partida.ReunirElementos(conjunto);
      break;
    case ColeccionPresupuesto::kPresupuestos:
      partida.ReunirPresupuestos(conjunto);
      break;
  }
}

void AnadirSinDescomposicion(Turno& turno, PtObjectSet& unidades, PtObjectSet& conjunto) {
  for (int i = 0; i < unidades.GetNum(); ++i) {
    Retenido<UnidadDeObra> unidad(CargarDe<UnidadDeObra>(turno, unidades, i));
    if (unidad->SinDescomposicion() && conjunto.Find(unidad.get()) != 0)
      turno.Comprobar(conjunto.Append(unidad.get()));
  }
}
