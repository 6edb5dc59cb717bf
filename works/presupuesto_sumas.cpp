// Presupuesto: the sums that are only answered (variations, figures in pesetas, snapshot and
// fixed-column amounts), the accumulating forms of the current amount, the differences, the cost
// categories and the energy and emission totals. Nothing here is stored but what the recalculations
// called on the way store.
#include "core/redondeo.h"
#include "works/sumas_presupuesto.h"

namespace {

// A sum of the three parts with one operation per kind, the included budgets asked the same figure.
Dinero Sumar(Presupuesto& presupuesto, uint8_t decimales, Dinero (Partida::*item)(),
             Dinero (CapituloPresupuesto::*capitulo)(), Dinero (Presupuesto::*incluido)()) {
  // A null budget operation passes an empty function, so included budgets add nothing to that sum.
  return SumaDePresupuesto(
      presupuesto, decimales, [&](Partida& p) { return (p.*item)(); },
      [&](CapituloPresupuesto& c) { return (c.*capitulo)(); },
      incluido ? std::function<Dinero(Presupuesto&)>([&](Presupuesto& b) { return (b.*incluido)(); })
               : nullptr);
}

}  // namespace

// Included budgets answer this same method, so the variation totals down the whole budget tree.
Dinero Presupuesto::VariacionSegundoImporte() {
  return Sumar(*this, DecimalesDC(), &Partida::ImporteParcial2, &CapituloPresupuesto::VariacionSegundoImporte,
               &Presupuesto::VariacionSegundoImporte);
}

Dinero Presupuesto::VariacionSegundoImporteActualizada() {
  return Sumar(*this, DecimalesDC(), &Partida::ImporteParcial2,
               &CapituloPresupuesto::VariacionSegundoImporteActualizada,
               &Presupuesto::VariacionSegundoImporteActualizada);
}

Dinero Presupuesto::VariacionTercerImporte() {
  return Sumar(*this, DecimalesDC(), &Partida::ImporteParcial3, &CapituloPresupuesto::VariacionTercerImporte,
               &Presupuesto::VariacionTercerImporte);
}

Dinero Presupuesto::VariacionTercerImporteActualizada() {
  return Sumar(*this, DecimalesDC(), &Partida::ImporteParcial3,
               &CapituloPresupuesto::VariacionTercerImporteActualizada,
               &Presupuesto::VariacionTercerImporteActualizada);
}

// The peseta figures round to their own decimal count instead of DecimalesDC().
Dinero Presupuesto::SegundoImportePesetas() {
  return Sumar(*this, kDecimalesFigurasPesetas, &Partida::ImporteEuros2,
               &CapituloPresupuesto::SegundoImportePesetas, &Presupuesto::SegundoImportePesetas);
}

Dinero Presupuesto::ImportePesetas() {
  return Sumar(*this, kDecimalesFigurasPesetas, &Partida::ImporteEuros, &CapituloPresupuesto::ImportePesetas,
               &Presupuesto::ImportePesetas);
}

Dinero Presupuesto::ImporteEfectivoPesetas() {
  return Sumar(*this, kDecimalesFigurasPesetas, &Partida::ImporteEurosCongelado,
               &CapituloPresupuesto::ImporteEfectivoPesetas, &Presupuesto::ImporteEfectivoPesetas);
}

// The frozen-quantity amounts of items and chapters. Included budgets give their own
// ImporteEfectivo.
Dinero Presupuesto::ImporteEfectivo() {
  return Sumar(*this, DecimalesDC(), &Partida::ImporteCongelado, &CapituloPresupuesto::ImporteCongelado,
               &Presupuesto::ImporteEfectivo);
}

Dinero Presupuesto::ImporteEfectivoPrecio1() {
  return Sumar(*this, DecimalesDC(), &Partida::ImporteCongeladoColumna1,
               &CapituloPresupuesto::ImporteCongeladoPrecio1, &Presupuesto::ImporteEfectivoPrecio1);
}

Dinero Presupuesto::ImportePrecio2() {
  return Sumar(*this, DecimalesDC(), &Partida::ImporteColumna2, &CapituloPresupuesto::ImporteActualPrecio2,
               &Presupuesto::ImportePrecio2);
}

// Only chapters add here. Own items and included budgets have no operation, so they count nothing.
Dinero Presupuesto::ImporteSinPorcentajes() {
  return SumaDePresupuesto(
      *this, DecimalesDC(), nullptr, [](CapituloPresupuesto& c) { return c.ImporteSinPorcentajes(); },
      nullptr);
}

void Presupuesto::AcumularImporteCapitulosActual(Dinero& total) {
  RecorrerPresupuesto(
      *this, nullptr,
      [&](CapituloPresupuesto& c) {
        // Nivel() is called only to compute the level when the stored one is unset. Its answer is
        // discarded, and Importe is read afterwards.
        if (c.NivelAlmacenado() == CapituloPresupuesto::kNivelSinCalcular) c.Nivel();
        total.Sumar(c.Importe());
      },
      nullptr);
}

void Presupuesto::AcumularImportePartidasActual(Dinero& total) {
  // Each own item recalculates its current first amount before that amount is added.
  RecorrerPresupuesto(
      *this, [&](Partida& p) { total.Sumar(p.RecalcularImporte1Actual()); }, nullptr, nullptr);
}

void Presupuesto::AcumularImporteSubpresupuestosActual(Dinero& total) {
  // The caller's total accumulates. It is not reset, so the three Acumular methods can add into
  // one total.
  RecorrerPresupuesto(*this, nullptr, nullptr, [&](Presupuesto& b) { total.Sumar(b.ImporteActual()); });
}

Dinero Presupuesto::DiferenciaImporteEfectivo() {
  // This is the current amount minus the frozen-quantity amount, at the budget's decimals.
  return RestaEn(CalcularImporte(), ImporteEfectivo(), DecimalesDC());
}

Dinero Presupuesto::DiferenciaPrecios() {
  // This one differs from the others in using DiferenciaEn with 0 decimals.
  return DiferenciaEn(ImportePrecio2(), ImporteEfectivoPrecio1(), 0);
}

Dinero Presupuesto::DiferenciaPesetas() {
  return DiferenciaEn(ImportePesetas(), ImporteEfectivoPesetas(), kDecimalesFigurasPesetas);
}

Dinero Presupuesto::DiferenciaPesetasBis() {
  return RestaEn(ImportePesetas(), ImporteEfectivoPesetasBis(), kDecimalesFigurasPesetas);
}

// The cost-category sums pass no budget operation, so included budgets are left out of them.
Dinero Presupuesto::ImporteAuxiliares() {
  return Sumar(*this, DecimalesDC(), &Partida::ImporteAuxiliares, &CapituloPresupuesto::ImporteAuxiliares,
               nullptr);
}

Dinero Presupuesto::ImporteManoDeObra() {
  return Sumar(*this, DecimalesDC(), &Partida::ImporteManoDeObra, &CapituloPresupuesto::ImporteManoDeObra,
               nullptr);
}

Dinero Presupuesto::ImporteMateriales() {
  return Sumar(*this, DecimalesDC(), &Partida::ImporteMateriales, &CapituloPresupuesto::ImporteMateriales,
               nullptr);
}

Dinero Presupuesto::ImporteMaquinaria() {
  return Sumar(*this, DecimalesDC(), &Partida::ImporteMaquinaria, &CapituloPresupuesto::ImporteMaquinaria,
               nullptr);
}

Dinero Presupuesto::ImportePorcentajes() {
  return Sumar(*this, DecimalesDC(), &Partida::ImportePorcentajes, &CapituloPresupuesto::ImportePorcentajes,
               nullptr);
}

Dinero Presupuesto::ImporteTipo15() {
  return Sumar(*this, DecimalesDC(), &Partida::ImporteTipo15, &CapituloPresupuesto::ImporteTipo15, nullptr);
}

Dinero Presupuesto::ImporteTipo4() {
  return Sumar(*this, DecimalesDC(), &Partida::ImporteTipo4, &CapituloPresupuesto::ImporteTipo4, nullptr);
}

namespace {

// The chapters' figure of member 7 and the items' but percentage items', rounded to 2 decimals.
double SumaAmbiental(Presupuesto& presupuesto, double (CapituloPresupuesto::*capitulo)(),
                     double (Partida::*item)()) {
  // The sum is kept as a plain double and rounded only once, at the end.
  double suma = 0.0;
  RecorrerPresupuesto(
      presupuesto,
      [&](Partida& p) {
        // Percentage items are skipped, since they carry no energy or emission figure of their own
        // here. Every other item adds its figure.
        if (dynamic_cast<PartidaPorcentaje*>(&p) == nullptr) suma += (p.*item)();
      },
      [&](CapituloPresupuesto& c) { suma += (c.*capitulo)(); }, nullptr, false);
  // For example, partial sums of 1.234 and 2.5 give 3.734, which is answered as 3.73.
  return RedondearDecimales(suma, 2);
}

}  // namespace

double Presupuesto::CantidadCe() {
  return SumaAmbiental(*this, &CapituloPresupuesto::CantidadCe, &Partida::EnergiaTotalMJ);
}

double Presupuesto::CantidadCeKwh() {
  // One kWh is 3.6 MJ. For 10.00 MJ, 10.00 / 3.6 = 2.777…, which is answered as 2.78.
  return RedondearDecimales(RedondearDecimales(CantidadCe(), 2) / 3.6, 2);
}

double Presupuesto::CantidadECO2() {
  return SumaAmbiental(*this, &CapituloPresupuesto::CantidadECO2, &Partida::EmisionesCO2);
}

// The item must not be null, since it is dereferenced without a check.
Dinero Presupuesto::BasePorcentaje(PartidaPorcentaje* partida) { return partida->ImporteBase(); }
