// Proceso: its indirect-costs ("%CI") line: where the first one is, its percentage's current value
// and its amount; and the removal of the last such line from every process of a database.
#include "bank/acceso_banco.h"
#include "bank/consumo.h"
#include "bank/porcentaje.h"
#include "bank/proceso.h"
#include "persistence/excepciones_persistencia.h"
#include "persistence/retenido.h"

// Finds the first consumption line of a process whose percentage is flagged as indirect costs, and
// reads that line's position, its percentage's current value and its amount. A free function
// deletes one line coded "%CI" from each process of a database, all in a single transaction. Each
// line read is released once it has been checked.
int Proceso::PosicionCostesIndirectos() {
  for (int k = 0; k < consumos_.GetNum(); ++k) {
    Consumo* linea = nullptr;
    // A failed or null read is passed over without ending the search, so the index returned still
    // counts every entry, readable or not.
    if (consumos_.Get(linea, k) < 0 || !linea) continue;
    const bool es = linea->TienePorcentaje() && linea->EsPorcentajeCI();
    consumos_.Unget(linea);
    if (es) return k;
  }
  return -1;
}

namespace {

bool EsLineaCostesIndirectos(Consumo& linea) { return linea.TienePorcentaje() && linea.EsPorcentajeCI(); }

}  // namespace

double Proceso::ValorCostesIndirectos() {
  const Retenido<Consumo> linea(PrimeraLineaQue(&EsLineaCostesIndirectos));
  if (!linea) return 0.0;
  const Retenido<Porcentaje> porcentaje(linea->Porcentaje());
  return porcentaje ? porcentaje->ValorActual() : 0.0;
}

Dinero Proceso::PrecioConsumosCI() {
  Dinero importe(0.0, DecimalesImporte());
  const Retenido<Consumo> linea(PrimeraLineaQue(&EsLineaCostesIndirectos));
  if (!linea) return importe;
  // Priced at the position one before the current price, with a factor of 1.0.
  importe.Asignar(linea->ImporteLineaEn(*this, ObtenerPrecioActual(GetBase()) - 1, 1.0));
  return importe;
}

void EliminarCostesIndirectosProcesos(PtBase* base) {
  if (!base) return;
  const PtString codigo("%CI");
  PtTransaction transaccion(base);
  ProcesoAllSet procesos(base);
  for (int i = 0; i < procesos.GetNum(); ++i) {
    Retenido<Proceso> proceso;
    const int estado = procesos.Get(proceso.Recibir(), i);
    if (estado == pt::kNoSuchObject || !proceso) continue;
    proceso->Comprobar(estado);
    ConsumoOnDemandLSet& lineas = proceso->Consumos();
    // Walking back from the end and breaking on the first match deletes only the last "%CI" line
    // of each process; earlier ones stay.
    for (int k = lineas.GetNum() - 1; k >= 0; --k) {
      Retenido<Consumo> linea;
      const int leida = lineas.Get(linea.Recibir(), k);
      if (leida == pt::kNoSuchObject || !linea) continue;
      proceso->Comprobar(leida);
      if (linea->ObtenerCodigo() == codigo) {
        linea->Delete(0);
        break;
      }
    }
  }
  ComprobarEstadoBase(transaccion.Commit());
}
