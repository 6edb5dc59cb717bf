// Banco: the passes over every process of the bank's database when a price setting changes.
#include <utility>

#include "bank/banco.h"
#include "bank/proceso.h"
#include "bank/recalculo_presupuestos.h"
#include "bank/unidad_de_obra.h"
#include "core/ventana_progreso.h"
#include "persistence/conversiones_ptstring.h"
#include "persistence/retenido.h"
#include "works/obra.h"
#include "works/presupuesto.h"

namespace {

constexpr const char* kTituloCalculo = "Calculando...";
constexpr const char* kPasoCalculo = "Calculando: ";

RecalculoPresupuesto recalculoPresupuesto = nullptr;

// Recomputes and stores every budget of the list, in its order, each step shown in a window of its
// own.
void RecalcularPresupuestos(Banco& banco, PtOnDemandSetOf<Presupuesto>& lista) {
  const int total = lista.GetNum();
  VentanaProgreso ventana(kTituloCalculo, total, false);
  for (int i = 0; i < total; ++i) {
    Retenido<Presupuesto> presupuesto;
    const int estado = lista.Get(presupuesto.Recibir(), i);
    if (estado == pt::kNoSuchObject) continue;
    banco.Comprobar(estado);
    if (!presupuesto) continue;
    if (recalculoPresupuesto) recalculoPresupuesto(*presupuesto);
    banco.Comprobar(presupuesto->Store(3));
    ventana.Avanzar(kPasoCalculo, PtStringATexto(presupuesto->Codigo()), i);
  }
}

}  // namespace

RecalculoPresupuesto PonerRecalculoPresupuesto(RecalculoPresupuesto recalculo) {
  return std::exchange(recalculoPresupuesto, recalculo);
}

RecalculoPresupuesto ObtenerRecalculoPresupuesto() { return recalculoPresupuesto; }

void Banco::MarcarProcesosParaRecalculo() {
  ProcesoAllSet procesos(GetBase());
  // Marking adds and removes no process: the extent is counted once.
  const int total = procesos.GetNum();
  for (int k = 0; k < total; ++k) {
    Proceso* proceso = nullptr;
    const int estado = procesos.Get(proceso, k);
    if (estado == pt::kNoSuchObject) continue;
    Comprobar(estado);
    if (!proceso) continue;
    // A process the mark would leave as it is is not written again.
    if (!proceso->Marcado() || proceso->PrecioGuardado().Decimales() != Proceso::kDecimalesPrecio) {
      proceso->MarcarSinPropagar();
      Comprobar(proceso->Store(0));
    }
    procesos.Unget(proceso);
  }
}

void Banco::AsignarTipoMoneda(int tipo) {
  if (tipo == tipoMoneda_) return;
  tipoMoneda_ = tipo;
  MarcarProcesosParaRecalculo();
}

void Banco::AsignarPrecioActual(int columna) {
  if (columna == precioActual_) return;
  precioActual_ = columna;
  RecalcularPreciosYPresupuestos();
}

void Banco::AsignarProcesoActual(int proceso) {
  if (proceso == procesoActual_) return;
  procesoActual_ = proceso;
  RecalcularPreciosYPresupuestos();
}

// Every process is marked before any unit is priced: a unit priced while a unit it uses still held
// an unmarked process would keep that unit's price of the former column.
void Banco::RecalcularPreciosYPresupuestos() {
  MarcarProcesosParaRecalculo();
  PtBase* base = GetBase();
  {
    ProcesoAllSet procesos(base);
    const int total = procesos.GetNum();
    VentanaProgreso ventana(kTituloCalculo, total, false);
    for (int i = 0; i < total; ++i) {
      Retenido<Proceso> proceso;
      const int estado = procesos.Get(proceso.Recibir(), i);
      if (estado == pt::kNoSuchObject) continue;
      Comprobar(estado);
      if (!proceso) continue;
      Retenido<UnidadDeObra> unidad(proceso->UnidadDeObra());
      if (!unidad) continue;
      ventana.Avanzar(kPasoCalculo, PtStringATexto(unidad->ObtenerCodigo()), i);
      // A unit already priced by this pass (through another of its processes or as a component)
      // is no longer marked and answers its kept price.
      Dinero precio;
      unidad->ObtenerPrecio(precio, 1);
    }
  }
  ObraAllSet obras(base);
  if (obras.GetNum() == 0) return;
  Retenido<Obra> obra;
  Comprobar(obras.Get(obra.Recibir(), 0));
  if (!obra) return;
  RecalcularPresupuestos(*this, obra->PresupuestosLista1Ordenados());
  RecalcularPresupuestos(*this, obra->PresupuestosLista2Ordenados());
}
