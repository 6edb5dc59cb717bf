// DineroQuery: conditions on an amount stored inside another object (decimals member 0, value
// member 1), used as the sub-query of a query on the amount's owner.
#pragma once

#include <cstdint>

#include "platform/objectdb/objectdb.h"

class DineroQuery : public PtGenericQuery {
 public:
  enum Miembro { kDecimales = 0, kValor = 1 };

  explicit DineroQuery(PtBase* base = nullptr, int tipo = 0);

  // The identifier of the amount value (class 100).
  static const PtClassIdentifier& Identificador();
  // Decimals / value compared with the given one (comparison 1 equal, 2 <, 3 <=, 4 >, 5 >=, 6 !=).
  int CondicionDecimales(uint8_t decimales, int comparacion = 1);
  int CondicionValor(double valor, int comparacion = 1);
};
