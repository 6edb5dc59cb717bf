// Tarea: its priced budget items added into a list of items, one item per unit of work.
#include "persistence/excepciones_persistencia.h"
#include "persistence/retenido.h"
#include "plan/tarea.h"
#include "works/acumulacion_partidas.h"
#include "works/obras.h"

void Tarea::AcumularPartidasEn(PtObjectSet& partidas) {
  if (!ModoPorPartidas()) return;
  const auto acumular = [this](PartidaPrecioOnDemandLSet& lista) {
    AcumulacionPartidas acumulacion(GetBase(), lista);
    for (int i = 0; i < partidas_.GetNum(); ++i) {
      const Retenido<Turno> objeto(Entrada(partidas_, i));
      if (auto* precio = dynamic_cast<PartidaPrecio*>(objeto.get()))
        precio->AcumularEnLista(acumulacion, 1.0, 1.0, 1.0);
    }
  };
  if (auto* tipada = dynamic_cast<PartidaPrecioOnDemandLSet*>(&partidas)) {
    acumular(*tipada);
    return;
  }
  // Any other set: the accumulation works on a list of its priced items, and what it made is
  // appended to the set.
  PartidaPrecioOnDemandLSet lista(partidas.GetBase() ? partidas.GetBase() : GetBase());
  for (int i = 0; i < partidas.GetNum(); ++i) {
    PtObject* objeto = nullptr;
    const int estado = partidas.Get(objeto, i);
    if (estado == pt::kNoSuchObject || estado == pt::kEmptyReference) continue;
    ComprobarEstadoBase(estado);
    const Retenido<PtObject> leido(objeto);
    if (auto* precio = dynamic_cast<PartidaPrecio*>(objeto)) Comprobar(lista.Append(precio));
  }
  const int previas = lista.GetNum();
  acumular(lista);
  for (int i = previas; i < lista.GetNum(); ++i) {
    Retenido<PartidaPrecio> hecha;
    ComprobarEstadoBase(lista.Get(hecha.Recibir(), i));
    Comprobar(partidas.Append(hecha.get()));
  }
}
