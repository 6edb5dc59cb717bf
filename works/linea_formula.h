// LineaFormula: a measurement line whose partial comes from a formula text.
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

 private:
  PtString formula_;
};

#include "works/obras.h"  // IWYU pragma: export
