// The query over stored amounts.
#include "works/consulta_dinero.h"

#include "persistence/tabla_clases.h"

namespace {
// Type codes passed with each condition: byte for the decimals member and real for the value.
constexpr int kCodigoTipoByte = 1;
constexpr int kCodigoTipoReal = 3;
}  // namespace

// Built once from the class table's entry for Dinero and shared by every query and condition.
const PtClassIdentifier& DineroQuery::Identificador() {
  static const PtClassIdentifier identificador(clases::Dinero.version, clases::Dinero.numero);
  return identificador;
}

DineroQuery::DineroQuery(PtBase* base, int tipo) : PtGenericQuery(base, &Identificador(), tipo) {}

// The decimals widen to int before being wrapped in a value, so 2 compares as the integer 2.
int DineroQuery::CondicionDecimales(uint8_t decimales, int comparacion) {
  return PutMember(Identificador(), kDecimales, kCodigoTipoByte, 1, pt::Value(static_cast<int>(decimales)),
                   comparacion);
}

int DineroQuery::CondicionValor(double valor, int comparacion) {
  return PutMember(Identificador(), kValor, kCodigoTipoReal, 1, pt::Value(valor), comparacion);
}
