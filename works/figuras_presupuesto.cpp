// The figures of a whole budget, asked by its chapters and items; 0 until the budget computes them.
#include "works/figuras_presupuesto.h"

Dinero FiguraDePresupuesto(Presupuesto& /*presupuesto*/, FiguraPresupuesto /*figura*/) {
  return Dinero(0.0, 2);
}
