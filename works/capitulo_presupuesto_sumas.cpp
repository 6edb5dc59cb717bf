// CapituloPresupuesto: the pure sums over a chapter tree (amounts without percentage items, the
// figures in pesetas, the snapshot and fixed-column amounts, the cost categories) and the energy
// and emission figures. Nothing here is stored.
#include "core/redondeo.h"
#include "persistence/retenido.h"
#include "works/recorrido_importes.h"

// Sums each sub-chapter's own figure, got through `sub`, and then each item's figure from `item`.
// Entries that do not load are skipped. When `multiplicar` is set, the total is multiplied by
// Factor() and then by Rendimiento(). Example: sub-chapters 100 and items 20, with factor 1.1 and
// yield 2, give 120 × 1.1 × 2 = 264. A sub-chapter's value comes multiplied by its own factors.
Dinero CapituloPresupuesto::Sumar(uint8_t decimales, bool multiplicar, Dinero (CapituloPresupuesto::*sub)(),
                                  const std::function<Dinero(Partida&)>& item) {
  CaminoRecorrido::Paso paso(CaminoDeImportes(), *this, kCicloCapitulo);
  // The sum keeps the decimals requested by the caller.
  Dinero suma(0.0, decimales);
  for (int i = 0; i < subcapitulos_.GetNum(); ++i) {
    Retenido<CapituloPresupuesto> capitulo(CargarSiExiste<CapituloPresupuesto>(*this, subcapitulos_, i));
    if (capitulo) suma.Sumar((capitulo.get()->*sub)());
  }
  for (int i = 0; i < partidas_.GetNum(); ++i) {
    Retenido<Partida> partida(CargarSiExiste<Partida>(*this, partidas_, i));
    if (partida) suma.Sumar(item(*partida));
  }
  if (multiplicar) {
    suma.Multiplicar(Factor());
    suma.Multiplicar(Rendimiento());
  }
  return suma;
}

// The price column and process are read once, before the walk. Percentage items add zero, and no
// factor is applied.
Dinero CapituloPresupuesto::ImporteSinPorcentajes() {
  const int columna = ColumnaActualDe(GetBase());
  const int proceso = ProcesoActualDe(GetBase());
  return Sumar(DecimalesDC(), false, &CapituloPresupuesto::ImporteSinPorcentajes, [&](Partida& p) {
    if (dynamic_cast<PartidaPorcentaje*>(&p) != nullptr) return Dinero(0.0, 2);
    return p.RecalcularImporte1(columna, proceso);
  });
}

// Pesetas without factors; the next method sums the same figure multiplied by the factors.
Dinero CapituloPresupuesto::ImportePesetas() {
  return Sumar(kDecimalesFigurasPesetas, false, &CapituloPresupuesto::ImportePesetas,
               [](Partida& p) { return p.ImporteEuros(); });
}

Dinero CapituloPresupuesto::ImportePesetasConFactores() {
  return Sumar(kDecimalesFigurasPesetas, true, &CapituloPresupuesto::ImportePesetasConFactores,
               [](Partida& p) { return p.ImporteEuros(); });
}

Dinero CapituloPresupuesto::SegundoImportePesetas() {
  return Sumar(kDecimalesFigurasPesetas, true, &CapituloPresupuesto::SegundoImportePesetas,
               [](Partida& p) { return p.ImporteEuros2(); });
}

// The effective peseta and the congelado amounts are never multiplied by the factors.
Dinero CapituloPresupuesto::ImporteEfectivoPesetas() {
  return Sumar(kDecimalesFigurasPesetas, false, &CapituloPresupuesto::ImporteEfectivoPesetas,
               [](Partida& p) { return p.ImporteEurosCongelado(); });
}

Dinero CapituloPresupuesto::ImporteCongelado() {
  return Sumar(DecimalesDC(), false, &CapituloPresupuesto::ImporteCongelado,
               [](Partida& p) { return p.ImporteCongelado(); });
}

Dinero CapituloPresupuesto::ImporteCongeladoPrecio1() {
  return Sumar(DecimalesDC(), false, &CapituloPresupuesto::ImporteCongeladoPrecio1,
               [](Partida& p) { return p.ImporteCongeladoColumna1(); });
}

Dinero CapituloPresupuesto::ImporteActualPrecio2() {
  return Sumar(DecimalesDC(), false, &CapituloPresupuesto::ImporteActualPrecio2,
               [](Partida& p) { return p.ImporteColumna2(); });
}

// The cost-category figures, from here to ImporteAuxiliares, are multiplied by each chapter's
// factors.
Dinero CapituloPresupuesto::ImporteManoDeObra() {
  return Sumar(DecimalesDC(), true, &CapituloPresupuesto::ImporteManoDeObra,
               [](Partida& p) { return p.ImporteManoDeObra(); });
}

Dinero CapituloPresupuesto::ImporteMaquinaria() {
  return Sumar(DecimalesDC(), true, &CapituloPresupuesto::ImporteMaquinaria,
               [](Partida& p) { return p.ImporteMaquinaria(); });
}

Dinero CapituloPresupuesto::ImporteMateriales() {
  return Sumar(DecimalesDC(), true, &CapituloPresupuesto::ImporteMateriales,
               [](Partida& p) { return p.ImporteMateriales(); });
}

Dinero CapituloPresupuesto::ImporteTipo4() {
  return Sumar(DecimalesDC(), true, &CapituloPresupuesto::ImporteTipo4,
               [](Partida& p) { return p.ImporteTipo4(); });
}

Dinero CapituloPresupuesto::ImporteTipo15() {
  return Sumar(DecimalesDC(), true, &CapituloPresupuesto::ImporteTipo15,
               [](Partida& p) { return p.ImporteTipo15(); });
}

Dinero CapituloPresupuesto::ImportePorcentajes() {
  return Sumar(DecimalesDC(), true, &CapituloPresupuesto::ImportePorcentajes,
               [](Partida& p) { return p.ImportePorcentajes(); });
}

Dinero CapituloPresupuesto::ImporteAuxiliares() {
  return Sumar(DecimalesDC(), true, &CapituloPresupuesto::ImporteAuxiliares,
               [](Partida& p) { return p.ImporteAuxiliares(); });
}

namespace {

// The sum of the sub-chapters' own figure and of the items' (percentage items left out), rounded
// to 2 decimals at the end of the chapter.
double SumaAmbiental(CapituloPresupuesto& capitulo, double (CapituloPresupuesto::*sub)(),
                     double (Partida::*item)()) {
  // Each chapter rounds its own sum, so a parent adds values that are already rounded. Example:
  // items 1.234 and 2.345 give 3.579, which rounds to 3.58.
  CaminoRecorrido::Paso paso(CaminoDeImportes(), capitulo, kCicloCapitulo);
  double suma = 0.0;
  for (int i = 0; i < capitulo.Subcapitulos().GetNum(); ++i) {
    Retenido<CapituloPresupuesto> c(
        CargarSiExiste<CapituloPresupuesto>(capitulo, capitulo.Subcapitulos(), i));
    if (c) suma += (c.get()->*sub)();
  }
  for (int i = 0; i < capitulo.Partidas().GetNum(); ++i) {
    Retenido<Partida> p(CargarSiExiste<Partida>(capitulo, capitulo.Partidas(), i));
    if (p && dynamic_cast<PartidaPorcentaje*>(p.get()) == nullptr) suma += (p.get()->*item)();
  }
  return RedondearDecimales(suma, 2);
}

}  // namespace

double CapituloPresupuesto::CantidadCe() {
  return SumaAmbiental(*this, &CapituloPresupuesto::CantidadCe, &Partida::EnergiaTotalMJ);
}

double CapituloPresupuesto::CantidadECO2() {
  return SumaAmbiental(*this, &CapituloPresupuesto::CantidadECO2, &Partida::EmisionesCO2);
}

// Megajoules to kilowatt-hours: the rounded energy divided by 3.6 and rounded again. Example:
// 36.00 gives 10.00.
double CapituloPresupuesto::CantidadCeKWh() { return RedondearDecimales(CantidadCe() / 3.6, 2); }
