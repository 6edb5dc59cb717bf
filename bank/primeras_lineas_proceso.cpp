// Proceso: the first line of an alternative that meets a condition, and the first line on a
// percentage of kind 1 with its amount and value.
#include "bank/acceso_banco.h"
#include "bank/consumo.h"
#include "bank/porcentaje.h"
#include "bank/proceso.h"
#include "persistence/retenido.h"

namespace {

constexpr int kTipoPorcentajeUno = 1;

bool EsLineaPorcentajeTipo1(Consumo& linea) {
  if (!linea.TienePorcentaje()) return false;
  const Retenido<Porcentaje> porcentaje(linea.Porcentaje());
  return porcentaje && porcentaje->Tipo() == kTipoPorcentajeUno;
}

}  // namespace

Consumo* Proceso::PrimeraLineaQue(bool (*condicion)(Consumo& linea)) {
  for (int k = 0; k < consumos_.GetNum(); ++k) {
    Retenido<Consumo> linea;
    const int estado = consumos_.Get(linea.Recibir(), k);
    if (estado == pt::kNoSuchObject || !linea) continue;
    Comprobar(estado);
    if (condicion(*linea)) return linea.Liberar();
  }
  return nullptr;
}

Dinero Proceso::ImportePrimerPorcentajeTipo1() {
  const Retenido<Consumo> linea(PrimeraLineaQue(&EsLineaPorcentajeTipo1));
  if (!linea) return Dinero(0.0, DecimalesImporte());
  return linea->ImporteLineaEn(*this, ObtenerPrecioActual(GetBase()) - 1, 1.0);
}

double Proceso::ValorPrimerPorcentajeTipo1() {
  const Retenido<Consumo> linea(PrimeraLineaQue(&EsLineaPorcentajeTipo1));
  if (!linea) return 0.0;
  const Retenido<Porcentaje> porcentaje(linea->Porcentaje());
  return porcentaje ? porcentaje->ValorActual() : 0.0;
}
