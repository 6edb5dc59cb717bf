// Presupuesto: sorting a set of budgets by one of the columns of the budget lists.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "persistence/excepciones_persistencia.h"
#include "works/obras.h"

namespace {

// The amount in whole units of its decimals, rounded half away from zero and held within the
// range of a 32-bit key (budgets from 21 474 836.48 with 2 decimals would wrap otherwise).
int32_t ClavePrecio(const Dinero& importe) {
  const double unidades = std::round(importe.Valor() * std::pow(10.0, importe.Decimales()));
  if (std::isnan(unidades)) return 0;
  if (unidades >= static_cast<double>(std::numeric_limits<int32_t>::max()))
    return std::numeric_limits<int32_t>::max();
  if (unidades <= static_cast<double>(std::numeric_limits<int32_t>::min()))
    return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(unidades);
}

// Writes every budget's price key and stores it.
void EscribirClavesPrecio(PtObjectSet& conjunto) {
  for (int i = 0; i < conjunto.GetNum(); ++i) {
    PtObject* objeto = nullptr;
    const int estado = conjunto.Get(objeto, i);
    if (estado == pt::kNoSuchObject) continue;
    ComprobarEstadoBase(estado);
    if (!objeto) continue;
    if (auto* presupuesto = dynamic_cast<Presupuesto*>(objeto)) {
      presupuesto->AsignarClaveOrden(ClavePrecio(presupuesto->Importe()));
      const int guardado = presupuesto->Store(0);
      if (guardado < 0) {
        objeto->Forget();
        ComprobarEstadoBase(guardado);
      }
    }
    objeto->Forget();
  }
}

}  // namespace

void Presupuesto::OrdenarPresupuestos(PtObjectSet& conjunto, const std::string& columna, int direccion) {
  PresupuestoQuery consulta(conjunto.GetBase());
  const int orden = direccion == 2 ? 1 : 0;
  if (columna == "CODIGO") {
    consulta.OrdenarPorCodigo(orden);
  } else if (columna == "CODIGO2") {
    consulta.OrdenarPorCodigo2(orden);
  } else if (columna == "UNIDAD DE MEDIDA") {
    consulta.OrdenarPorUnidad(orden);
  } else if (columna == "TEXTO") {
    consulta.OrdenarPorTexto(orden);
  } else if (columna == "RESUMEN") {
    consulta.OrdenarPorTitulo(orden);
  } else if (columna == "PRECIO") {
    EscribirClavesPrecio(conjunto);
    consulta.OrdenarPorClave(orden);
  } else {
    return;
  }
  if (conjunto.GetNum() < 2) return;
  const int estado = conjunto.Query(&consulta, &conjunto);
  if (estado != pt::kNothingFound) ComprobarEstadoBase(estado);
}
