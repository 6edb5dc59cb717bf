// PartidaPrecio: declaration, the constructor with a unit and the unit's setter.
#include "works/partida_precio.h"

#include "bank/registro_clases_modelos.h"

KALVIO_CLASE(PartidaPrecio, Partida);

PartidaPrecio::PartidaPrecio(CapituloPresupuesto* capitulo, UnidadDeObra* unidad) : Partida(capitulo) {
  PonerUnidad(unidad);
}

void PartidaPrecio::PonerUnidad(UnidadDeObra* unidad) {
  unidad_.SetReference(unidad);
  PonerCodigo(unidad != nullptr ? unidad->ObtenerCodigo() : PtString());
}

Dinero PartidaPrecio::ImportePropio(int /*columna*/, int /*proceso*/) { return Dinero(); }
Dinero PartidaPrecio::ImportePropioActual() { return Dinero(); }
Dinero PartidaPrecio::ImporteManoDeObra() { return Dinero(); }
Dinero PartidaPrecio::ImporteMaquinaria() { return Dinero(); }
Dinero PartidaPrecio::ImporteMateriales() { return Dinero(); }
Dinero PartidaPrecio::ImporteTipo4() { return Dinero(); }
Dinero PartidaPrecio::ImporteTipo15() { return Dinero(); }
Dinero PartidaPrecio::ImportePorcentajes() { return Dinero(); }
Dinero PartidaPrecio::ImporteAuxiliares() { return Dinero(); }
