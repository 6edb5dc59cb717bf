// PartidaPorcentaje: declaration and the constructors with a parent.
#include "works/partida_porcentaje.h"

#include "bank/registro_clases_modelos.h"

KALVIO_CLASE(PartidaPorcentaje, Partida);

PartidaPorcentaje::PartidaPorcentaje(CapituloPresupuesto* capitulo) : Partida(capitulo) {
  if (capitulo != nullptr && capitulo->GetBase() != nullptr) Comprobar(Assign(capitulo->GetBase()));
}

PartidaPorcentaje::PartidaPorcentaje(Presupuesto* presupuesto) : Partida(presupuesto) {
  if (presupuesto != nullptr && presupuesto->GetBase() != nullptr) Comprobar(Assign(presupuesto->GetBase()));
}

Dinero PartidaPorcentaje::ImportePropio(int /*columna*/, int /*proceso*/) { return Dinero(0, 0); }
Dinero PartidaPorcentaje::ImportePropioActual() { return Dinero(); }
