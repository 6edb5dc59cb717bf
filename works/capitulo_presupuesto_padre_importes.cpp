// CapituloPresupuesto: the figures of the parent chapter (of the whole budget for a first-level
// chapter, where one is named) and the differences of two figures.
#include <functional>

#include "persistence/retenido.h"
#include "works/recorrido_importes.h"

namespace {

using Figura = std::function<Dinero(CapituloPresupuesto&)>;

// The parent's figure, or the chapter's own `sinPadre` (null: 0) for a first-level chapter, in
// the decimals.
Dinero DelPadre(CapituloPresupuesto& capitulo, uint8_t decimales, const Figura& conPadre,
                const Figura& sinPadre) {
  // Starts at 0 in the requested decimals, which is also the result for a first-level chapter when
  // sinPadre is null.
  Dinero resultado(0.0, decimales);
  // The parent is found through the sub-chapter lists' index, not member 13, and is held while
  // conPadre reads it.
  Retenido<CapituloPresupuesto> padre(capitulo.BuscarCapituloPadre());
  if (padre)
    resultado.Asignar(conPadre(*padre));
  else if (sinPadre)
    resultado.Asignar(sinPadre(capitulo));
  return resultado;
}

// Calcular3 recomputes and stores amount 3 through the whole tree at the current column and
// process, while Almacenado1 and Almacenado2 read the parent's first and second amounts through
// their own getters.
Dinero Calcular3(CapituloPresupuesto& c) {
  return c.CalcularImporte3(ColumnaActualDe(c.GetBase()), ProcesoActualDe(c.GetBase()));
}
Dinero Almacenado1(CapituloPresupuesto& c) { return c.ImporteAlmacenado(); }
Dinero Almacenado2(CapituloPresupuesto& c) { return c.SegundoImporte(); }

// The pair of a parent's figures (a first-level chapter: `sinPadre`, or 0 when null), subtracted
// rounding (`redondear`) or unrounded, in the decimals.
Dinero DiferenciaDelPadre(CapituloPresupuesto& capitulo, uint8_t decimales, const Figura& minuendo,
                          const Figura& sustraendo, const Figura& minuendoSinPadre,
                          const Figura& sustraendoSinPadre, bool redondear) {
  Retenido<CapituloPresupuesto> padre(capitulo.BuscarCapituloPadre());
  Dinero a(0.0, decimales);
  Dinero b(0.0, decimales);
  // Both figures come from the same source. sustraendoSinPadre is called only when
  // minuendoSinPadre is set, so callers pass both or neither; with neither and no parent the
  // result is 0 − 0.
  if (padre) {
    CopiarDinero(a, minuendo(*padre));
    CopiarDinero(b, sustraendo(*padre));
  } else if (minuendoSinPadre) {
    CopiarDinero(a, minuendoSinPadre(capitulo));
    CopiarDinero(b, sustraendoSinPadre(capitulo));
  }
  // The Pendiente methods pass true and subtract with rounding; the Diferencia methods pass false
  // and use DiferenciaEn.
  return redondear ? RestaEn(a, b, decimales) : DiferenciaEn(a, b, decimales);
}

}  // namespace

// For a first-level chapter the budget's own figure stands in for the parent's. The member
// function pointers fit Figura because std::function invokes them with the chapter as the object.
Dinero CapituloPresupuesto::Importe1Padre() {
  return DelPadre(*this, DecimalesDC(), Almacenado1, &CapituloPresupuesto::ImportePresupuesto);
}

Dinero CapituloPresupuesto::Importe2Padre() {
  return DelPadre(*this, DecimalesDC(), Almacenado2, &CapituloPresupuesto::Importe2Presupuesto);
}

Dinero CapituloPresupuesto::Importe3Padre() {
  // Unlike Importe1Padre and Importe2Padre, this recomputes the parent's amount 3, storing it
  // through the parent's tree.
  return DelPadre(*this, DecimalesDC(), Calcular3, &CapituloPresupuesto::Importe3Presupuesto);
}

Dinero CapituloPresupuesto::Importe3PadreConPrecioActual() {
  return DelPadre(*this, DecimalesDC(), &CapituloPresupuesto::CalcularImporte3ConPrecioActual,
                  &CapituloPresupuesto::Importe3Presupuesto);
}

// Pesetas figures use kDecimalesFigurasPesetas instead of the bank's DC decimals.
Dinero CapituloPresupuesto::SegundoImportePesetasPadre() {
  return DelPadre(*this, kDecimalesFigurasPesetas, &CapituloPresupuesto::SegundoImportePesetas,
                  &CapituloPresupuesto::SegundoImportePesetasPresupuesto);
}

Dinero CapituloPresupuesto::ImportePesetasPadre() {
  return DelPadre(*this, kDecimalesFigurasPesetas, &CapituloPresupuesto::ImportePesetasConFactores,
                  &CapituloPresupuesto::ImportePesetasSumadoPresupuesto);
}

Dinero CapituloPresupuesto::ImporteCongeladoPadre() {
  return DelPadre(*this, DecimalesDC(), &CapituloPresupuesto::ImporteCongelado,
                  &CapituloPresupuesto::ImporteCongeladoPresupuesto);
}

Dinero CapituloPresupuesto::ImporteEfectivoPesetasPadre() {
  return DelPadre(*this, kDecimalesFigurasPesetas, &CapituloPresupuesto::ImporteEfectivoPesetasBis,
                  &CapituloPresupuesto::ImporteEfectivoPesetasPresupuesto);
}

// With no budget figure, a first-level chapter gets 0.
Dinero CapituloPresupuesto::ImportePesetasDelPadre() {
  return DelPadre(*this, kDecimalesFigurasPesetas, &CapituloPresupuesto::ImportePesetas, nullptr);
}

Dinero CapituloPresupuesto::ImporteCongeladoPrecio1DelPadre() {
  return DelPadre(*this, DecimalesDC(), &CapituloPresupuesto::ImporteCongeladoPrecio1, nullptr);
}

Dinero CapituloPresupuesto::ImporteEfectivoPesetasDelPadre() {
  return DelPadre(*this, kDecimalesFigurasPesetas, &CapituloPresupuesto::ImporteEfectivoPesetas, nullptr);
}

Dinero CapituloPresupuesto::ImporteActualPrecio2DelPadre() {
  return DelPadre(*this, DecimalesDC(), &CapituloPresupuesto::ImporteActualPrecio2, nullptr);
}

// --- differences ---

Dinero CapituloPresupuesto::Pendiente2() {
  const int columna = ColumnaActualDe(GetBase());
  const int proceso = ProcesoActualDe(GetBase());
  // Amount 1 is recomputed and stored before amount 2, and the two are subtracted with rounding to
  // the DC decimals. Example: 1200.50 − 800.25 gives 400.25.
  const Dinero uno = CalcularImporte1(columna, proceso, false);
  return RestaEn(uno, CalcularImporte2(columna, proceso), DecimalesDC());
}

Dinero CapituloPresupuesto::Pendiente2ConPrecioActual() {
  const Dinero uno = ActualizarImporte1ConPrecioActual();
  return RestaEn(uno, CalcularImporte2ConPrecioActual(), DecimalesDC());
}

// The parent's first and second amounts, or the budget's when there is no parent, subtracted with
// rounding.
Dinero CapituloPresupuesto::Pendiente2Padre() {
  return DiferenciaDelPadre(*this, DecimalesDC(), Almacenado1, Almacenado2,
                            &CapituloPresupuesto::ImportePresupuesto,
                            &CapituloPresupuesto::Importe2Presupuesto, true);
}

Dinero CapituloPresupuesto::Pendiente3() {
  const int columna = ColumnaActualDe(GetBase());
  const int proceso = ProcesoActualDe(GetBase());
  const Dinero uno = CalcularImporte1(columna, proceso, false);
  return RestaEn(uno, CalcularImporte3(columna, proceso), DecimalesDC());
}

Dinero CapituloPresupuesto::Pendiente3ConPrecioActual() {
  const Dinero uno = ActualizarImporte1ConPrecioActual();
  return RestaEn(uno, CalcularImporte3ConPrecioActual(), DecimalesDC());
}

Dinero CapituloPresupuesto::Pendiente3Padre() {
  return DiferenciaDelPadre(*this, DecimalesDC(), Almacenado1, Calcular3,
                            &CapituloPresupuesto::ImportePresupuesto,
                            &CapituloPresupuesto::Importe3Presupuesto, true);
}

// The subtrahend recomputes the parent's amount 3 at current prices, so the parent's tree is
// stored along the way.
Dinero CapituloPresupuesto::Pendiente3PadreConPrecioActual() {
  return DiferenciaDelPadre(
      *this, DecimalesDC(), Almacenado1, &CapituloPresupuesto::CalcularImporte3ConPrecioActual,
      &CapituloPresupuesto::ImportePresupuesto, &CapituloPresupuesto::Importe3Presupuesto, true);
}

// Subtracts the frozen first-price amount from the current second-price amount without rounding.
Dinero CapituloPresupuesto::DiferenciaPrecios() {
  const Dinero actual = ImporteActualPrecio2();
  return DiferenciaEn(actual, ImporteCongeladoPrecio1(), DecimalesDC());
}

Dinero CapituloPresupuesto::DiferenciaPesetas() {
  const Dinero pesetas = ImportePesetas();
  return DiferenciaEn(pesetas, ImporteEfectivoPesetas(), kDecimalesFigurasPesetas);
}

Dinero CapituloPresupuesto::DiferenciaPesetasBis() {
  const Dinero pesetas = ImportePesetas();
  return DiferenciaEn(pesetas, ImporteEfectivoPesetasBis(), kDecimalesFigurasPesetas);
}

Dinero CapituloPresupuesto::DiferenciaCongelado() {
  // Recomputing with current prices also repairs the item lists, and the result is stored before
  // it is compared with the frozen amount.
  const Dinero actual = ActualizarImporte1ConPrecioActual();
  return DiferenciaEn(actual, ImporteCongelado(), DecimalesDC());
}

Dinero CapituloPresupuesto::DiferenciaCongeladoPadre() {
  const Dinero uno = Importe1Padre();
  return DiferenciaEn(uno, ImporteCongeladoPadre(), DecimalesDC());
}

// Both no-parent figures are null, so a first-level chapter gives 0 − 0.
Dinero CapituloPresupuesto::DiferenciaPreciosPadre() {
  return DiferenciaDelPadre(*this, DecimalesDC(), &CapituloPresupuesto::ImporteActualPrecio2,
                            &CapituloPresupuesto::ImporteCongeladoPrecio1, nullptr, nullptr, false);
}

Dinero CapituloPresupuesto::DiferenciaPesetasPadre() {
  return DiferenciaDelPadre(*this, kDecimalesFigurasPesetas, &CapituloPresupuesto::ImportePesetas,
                            &CapituloPresupuesto::ImporteEfectivoPesetas, nullptr, nullptr, false);
}

// Same result as DiferenciaPesetasPadre.
Dinero CapituloPresupuesto::DiferenciaPesetasDelPadre() { return DiferenciaPesetasPadre(); }
