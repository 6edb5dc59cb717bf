// PrecioQuery: conditions on the prices of a price set, used as the sub-query of a query on the
// set's owner (a price matches when its amount satisfies the amount sub-query and its date the
// date condition).
#pragma once

#include "bank/precio.h"

class PrecioQuery : public PtGenericQuery {
 public:
  explicit PrecioQuery(PtBase* base = nullptr, int tipo = 0);
  ~PrecioQuery() override = default;

  // The identifier of the price value (class 103).
  static const PtClassIdentifier& Identificador();
  // The amount (decimals member 0, value member 1) satisfies the sub-query.
  int CondicionImporte(const PtQuery& subconsulta, int cuenta = 1, int comparacionCuenta = 0);
  // The date compared with `fecha` (comparison 1 equal, 2 <, 3 <=, 4 >, 5 >=, 6 !=, 7 any).
  int CondicionFecha(const PtDate& fecha, int comparacion = 1);
  // Orders by date (0 ascending, 1 descending).
  int OrdenarPorFecha(int orden = 0);
};
