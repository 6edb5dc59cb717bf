// The bank's figures a decomposition line's amount reads, taken once per amount from the cached
// bank root (the defaults without a bank).
#pragma once

#include "platform/objectdb/objectdb.h"

struct AjustesImporte {
  int drs = 4;
  int dfs = 4;
  int di = 2;
  int ultimo = 2;
  bool aplicados = false;  // applied decimals: yields times the factor
  bool unitarios = false;  // unit yields: not divided by the quantity
  int variante = 0;
  int procesoActual = 1;
};

AjustesImporte LeerAjustesImporte(PtBase* base);
