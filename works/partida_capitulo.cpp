// Partida: the figures of the item's parent chapter, and those of its parent budget.
#include "persistence/retenido.h"
#include "works/figuras_presupuesto.h"
#include "works/recorrido_importes.h"

// Without a parent chapter the result stays 0 in the requested decimals. Otherwise the chapter's
// figure from the lambda is assigned into it, so each accessor below only chooses the figure and
// whether DC or euro decimals apply.
Dinero Partida::FiguraCapitulo(uint8_t decimales, const std::function<Dinero(CapituloPresupuesto&)>& figura) {
  Dinero resultado(0.0, decimales);
  Retenido<CapituloPresupuesto> capitulo(CargarCapituloPadre());
  if (capitulo) resultado.Asignar(figura(*capitulo));
  return resultado;
}

// ImporteCapitulo1 to 3 differ only in which amount of the chapter is read.
Dinero Partida::ImporteCapitulo1() {
  return FiguraCapitulo(DecimalesDC(), [](CapituloPresupuesto& c) { return c.Importe(); });
}

Dinero Partida::ImporteCapitulo2() {
  return FiguraCapitulo(DecimalesDC(), [](CapituloPresupuesto& c) { return c.Importe2(); });
}

Dinero Partida::ImporteCapitulo3() {
  return FiguraCapitulo(DecimalesDC(), [](CapituloPresupuesto& c) { return c.Importe3(); });
}

// cual 1 takes the column's first amount without measuring, 2 the second and any other value the
// third, each for the current process of the chapter's database.
Dinero Partida::ImporteCapituloEnColumna(int cual, int columna) {
  return FiguraCapitulo(DecimalesDC(), [&](CapituloPresupuesto& c) {
    const int proceso = ProcesoActualDe(c.GetBase());
    if (cual == 1) return c.CalcularImporte1SinMedir(columna, proceso);
    return cual == 2 ? c.CalcularImporte2(columna, proceso) : c.CalcularImporte3(columna, proceso);
  });
}

// The pending figure is the first amount minus the second (cual 2) or the third (any other cual),
// in d decimals: a first amount of 1000 with 400 as the second gives 600.
Dinero Partida::PendienteCapituloEnColumna(int cual, int columna) {
  const uint8_t d = DecimalesDC();
  return FiguraCapitulo(d, [&](CapituloPresupuesto& c) {
    const int proceso = ProcesoActualDe(c.GetBase());
    const Dinero uno = c.CalcularImporte1SinMedir(columna, proceso);
    return RestaEn(
        uno, cual == 2 ? c.CalcularImporte2(columna, proceso) : c.CalcularImporte3(columna, proceso), d);
  });
}

Dinero Partida::ImporteParcialCapitulo2() {
  return FiguraCapitulo(DecimalesDC(), [](CapituloPresupuesto& c) { return c.VariacionSegundoImporte(); });
}

Dinero Partida::ImporteParcialCapitulo3() {
  return FiguraCapitulo(DecimalesDC(), [](CapituloPresupuesto& c) { return c.VariacionTercerImporte(); });
}

Dinero Partida::ImporteCapituloPendiente2() {
  return FiguraCapitulo(DecimalesDC(), [](CapituloPresupuesto& c) { return c.Pendiente2(); });
}

Dinero Partida::ImporteCapituloPendiente3() {
  return FiguraCapitulo(DecimalesDC(), [](CapituloPresupuesto& c) { return c.Pendiente3(); });
}

Dinero Partida::ImporteCongeladoCapitulo() {
  return FiguraCapitulo(DecimalesDC(), [](CapituloPresupuesto& c) { return c.ImporteCongelado(); });
}

Dinero Partida::ImporteEurosCongeladoCapitulo() {
  return FiguraCapitulo(DecimalesEuros(), [](CapituloPresupuesto& c) { return c.ImporteEfectivoPesetas(); });
}

Dinero Partida::ImporteEurosCapitulo() {
  return FiguraCapitulo(DecimalesEuros(), [](CapituloPresupuesto& c) { return c.ImportePesetas(); });
}

Dinero Partida::ImporteEurosCapitulo2() {
  return FiguraCapitulo(DecimalesEuros(), [](CapituloPresupuesto& c) { return c.SegundoImportePesetas(); });
}

Dinero Partida::ImporteDiferenciaCongeladaCapitulo() {
  return FiguraCapitulo(DecimalesDC(), [](CapituloPresupuesto& c) { return c.DiferenciaCongelado(); });
}

Dinero Partida::ImporteEurosDiferenciaCapitulo() {
  return FiguraCapitulo(DecimalesEuros(), [](CapituloPresupuesto& c) { return c.DiferenciaPesetas(); });
}

Dinero Partida::ImporteCongeladoColumna1Capitulo() {
  return FiguraCapitulo(DecimalesDC(), [](CapituloPresupuesto& c) { return c.ImporteCongeladoPrecio1(); });
}

Dinero Partida::ImporteColumna2Capitulo() {
  return FiguraCapitulo(DecimalesDC(), [](CapituloPresupuesto& c) { return c.ImporteActualPrecio2(); });
}

Dinero Partida::DiferenciaColumnasCapitulo() {
  return FiguraCapitulo(DecimalesDC(), [](CapituloPresupuesto& c) { return c.DiferenciaPrecios(); });
}

namespace {

// The parent budget's figure in the decimals; 0 without a parent budget.
Dinero DelPresupuestoPadre(Partida& partida, FiguraPresupuesto figura, uint8_t decimales) {
  Dinero resultado(0.0, decimales);
  // An invalid parent reference returns 0 without loading anything.
  if (partida.PresupuestoPadre().IsInvalid()) return resultado;
  Retenido<Presupuesto> presupuesto;
  const int estado = partida.PresupuestoPadre().Get(presupuesto.Recibir());
  // A missing or empty parent budget gives 0; any other failing status is raised by Comprobar.
  if (estado == pt::kNoSuchObject || estado == pt::kEmptyReference) return resultado;
  partida.Comprobar(estado);
  // FiguraDePresupuesto picks the figure by kind, so the two accessors below differ only in that
  // kind and in the decimals.
  if (presupuesto) resultado.Asignar(FiguraDePresupuesto(*presupuesto, figura));
  return resultado;
}

}  // namespace

Dinero Partida::ImportePresupuestoPadre() {
  return DelPresupuestoPadre(*this, FiguraPresupuesto::kImporte1, DecimalesDC());
}

Dinero Partida::ImporteEurosPresupuestoPadre() {
  return DelPresupuestoPadre(*this, FiguraPresupuesto::kImportePesetas, DecimalesEuros());
}

int Partida::ClavePresupuestoPadre() {
  if (presupuestoPadre_.IsInvalid()) return 0;
  Retenido<Presupuesto> padre;
  // Here any failing Get status, or a null budget, gives 0 instead of being raised.
  if (presupuestoPadre_.Get(padre.Recibir()) < 0 || !padre) return 0;
  return padre->ObtenerClaveOrden();
}
