// Consumo: the running totals of the computed amounts of a set of decomposition lines, taken in
// the order of their sort keys.
#include <algorithm>
#include <vector>

#include "bank/consumo.h"
#include "bank/decimales_conceptos.h"
#include "core/decimales_fiebdc.h"
#include "persistence/excepciones_persistencia.h"
#include "persistence/retenido.h"

void Consumo::AcumularImportes(PtObjectSet& lineas) {
  std::vector<Retenido<Consumo>> orden;
  for (int k = 0; k < lineas.GetNum(); ++k) {
    PtObject* objeto = nullptr;
    const int estado = lineas.Get(objeto, k);
    if (estado == pt::kNoSuchObject || !objeto) continue;
    Retenido<PtObject> retenido(objeto);
    ComprobarEstadoBase(estado);
    auto* linea = dynamic_cast<Consumo*>(objeto);
    if (!linea) continue;
    linea->AsignarCadena1(linea->ObtenerCodigo());
    retenido.Liberar();  // the hold passes to the list below
    orden.emplace_back(linea);
  }
  if (orden.empty()) return;
  std::stable_sort(orden.begin(), orden.end(), [](const Retenido<Consumo>& a, const Retenido<Consumo>& b) {
    return a->ClaveOrden() < b->ClaveOrden();
  });
  const uint8_t di = DecimalesDelBanco(orden.front()->GetBase(), &DecimalesFiebdc::DecimalesDI, 2);
  Dinero suma(0.0, di);
  for (const Retenido<Consumo>& linea : orden) {
    suma.Sumar(Dinero(linea->ImporteCalculado(), di));
    linea->AsignarImporte(suma);
  }
}
