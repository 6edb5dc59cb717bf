// The default percentage concepts of a works database: those a new database receives and those
// an opened database is given when it lacks them. The country "MX" takes the alternative texts
// and values.
#pragma once

#include <span>

class PtBase;

// One default percentage concept. A null alternative means "the same"; without values nothing is
// appended; with decimals each of the three values is followed by decimals 2.
struct ConceptoPorDefecto {
  const char* codigo;
  const char* resumen;
  const char* texto;
  const char* resumenMexico;
  const char* textoMexico;
  bool conValores;
  double valor;
  double valorMexico;
  bool conDecimales;
};

// The concepts a new works database receives, in order.
std::span<const ConceptoPorDefecto> ConceptosAlCrear();
// The concepts an opened works database is given when it lacks them, in order.
std::span<const ConceptoPorDefecto> ConceptosAlAbrir();

// Creates the concept in the base (stored, depth 3; statuses checked: error_poet).
void CrearConceptoPorDefecto(PtBase* base, const ConceptoPorDefecto& concepto, bool mexico);
// Creates each concept of the list whose code the base lacks.
void AsegurarConceptosPorDefecto(PtBase* base, std::span<const ConceptoPorDefecto> conceptos, bool mexico);
