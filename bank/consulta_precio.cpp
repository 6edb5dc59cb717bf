// The query over prices.
#include "bank/consulta_precio.h"

#include "persistence/tabla_clases.h"

namespace {
// The type code given for the date member, both by the date condition and by the date sort.
constexpr int kCodigoTipoFecha = 12;
}  // namespace

const PtClassIdentifier& PrecioQuery::Identificador() {
  // Built once from the class table's version and number of the price class.
  static const PtClassIdentifier identificador(clases::Precio.version, clases::Precio.numero);
  return identificador;
}

PrecioQuery::PrecioQuery(PtBase* base, int tipo) : PtGenericQuery(base, &Identificador(), tipo) {}

// Attaches the sub-query to the amount member. The count and count comparison are passed through
// unchanged.
int PrecioQuery::CondicionImporte(const PtQuery& subconsulta, int cuenta, int comparacionCuenta) {
  return PutSubQuery(Identificador(), Precio::kImporte, &subconsulta, cuenta, comparacionCuenta);
}

int PrecioQuery::CondicionFecha(const PtDate& fecha, int comparacion) {
  return PutMember(Identificador(), Precio::kFecha, kCodigoTipoFecha, 1, pt::Value(fecha), comparacion);
}

int PrecioQuery::OrdenarPorFecha(int orden) {
  return PutSortMember(Identificador(), Precio::kFecha, kCodigoTipoFecha, 1, orden);
}
