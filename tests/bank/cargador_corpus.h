// Test scaffolding, not the validator's reader: builds a bank from the ~K, ~C and ~D records of a
// FIEBDC-3 file through the model's own operations, as a validation run sets it up (currency kind
// 2, the file's ~K applied with the last count set to DI; one element per simple concept with its
// price in DES decimals, one percentage per "%" concept with its price as first value, one unit per
// decomposed concept, chapters "#" skipped, each decomposition in order with factor and yield).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/objectdb/objectdb.h"

// One line of a decomposition as the file states it.
struct LineaFichero {
  std::string componente;
  double factor = 1.0;
  double rendimiento = 0.0;
};

struct DescomposicionFichero {
  std::string unidad;
  std::vector<LineaFichero> lineas;
};

// The decompositions of the file's ~D records, in file order, chapters left out.
std::vector<DescomposicionFichero> LeerDescomposiciones(const std::string& ruta);

// The price each ~C record states for its first code, chapters left out.
std::map<std::string, double> LeerPreciosFichero(const std::string& ruta);

// Builds the bank's concepts and decompositions into the base (which holds a bank); answers the
// decompositions it built. With a suffix every code gets it (so that copies of the file's bank can
// share one base).
std::vector<DescomposicionFichero> CargarCorpus(const std::string& ruta, PtBase* base,
                                                const std::string& sufijo = {});
