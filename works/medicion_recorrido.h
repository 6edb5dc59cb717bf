// What a measurement keeps while CalcularTotal walks its lines, so that each line finds its next
// line, the run of lines above it and the column formulas without searching or rebuilding them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "calculator/calculadora.h"
#include "works/medicion.h"

struct Medicion::Recorrido {
  // The line being recalculated and its position in the line list.
  const LineaMedicion* linea = nullptr;
  int posicion = -1;
  // One entry per position above the line: the line's flags and its partial as recalculated
  // (a deleted line is marked absent and passed over).
  struct Anterior {
    bool presente = false;
    int32_t banderas = 0;
    double parcial = 0.0;
  };
  std::vector<Anterior> anteriores;
  // The calculator of the column formulas, declared once for the walk; only the line's values are
  // defined again before each evaluation.
  std::unique_ptr<Calculadora> calculadora;
};
