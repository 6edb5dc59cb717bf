// LineaFormula: a measurement line whose partial comes from a formula text, in which "MED" stands
// for the total of the measurement that the line's own measurement refers to.
#pragma once

#include "works/linea_medicion.h"

// Persistent members in schema order: X(number's name, field, type code). Type code 11 text.
#define PT_MEMBERS_LineaFormula(X) X(kFormula, formula_, 11)

class LineaFormula : public LineaMedicion {
  PT_CLASS(LineaFormula)
 public:
  LineaFormula() = default;
  LineaFormula(PtBase* base, const PtObjId* id, PtPtr2SurrTuple*& tupla) : LineaMedicion(base, id, tupla) {}

  PtString Formula() const { return formula_; }
  void PonerFormula(const PtString& formula) { formula_ = formula; }
  PtString TextoFormula() const override { return formula_; }
  // The formula with every "MED" replaced by "(" + TextoMedicionReferida() + ")"; empty for an
  // empty formula.
  PtString TextoFormulaExpandido() override;
  // The referred measurement's total recomputed, in fixed notation with the line's decimals; "0"
  // without a source (or when the source is the line's own measurement).
  PtString TextoMedicionReferida();

  // The value of the formula (times the units when they are not 0), rounded to DSP; an empty
  // formula gives the units. Calculator errors leave the line as it was.
  void CalcularParcialSinGuardar(double& parcial) override;
  void CalcularParcialEn(Medicion&, const DecimalesLinea&, double& parcial) override {
    CalcularParcialSinGuardar(parcial);
  }

  // The plain line's copy, then the formula; the other line is stored.
  void CopiarEnLinea(LineaFormula* otra);
  Turno* CopiarEnBaseRegistrando(PtBase* base, int modo) override;
  Turno* CopiarEnBase(PtBase* base) override;
  void CopiarDesde(const Turno& otro) override;

 private:
  PtString formula_;
};

#include "works/obras.h"  // IWYU pragma: export
