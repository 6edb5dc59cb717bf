// The budget items that price a unit of work.
#include "bank/unidad_de_obra.h"
#include "works/partida_precio.h"

void UnidadDeObra::BuscarPartidas(PtObjectSet& resultado) {
  PtBase* base = GetBase();
  if (!base) return;
  PartidaPrecioAllSet partidas(base);
  if (partidas.GetNum() == 0) return;
  PartidaPrecioQuery consulta(base);
  consulta.CondicionUnidad(this);
  const int estado = partidas.Query(&consulta, &resultado);
  if (estado != pt::kNothingFound) Comprobar(estado);
}
