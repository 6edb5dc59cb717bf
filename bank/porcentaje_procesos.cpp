// Porcentaje: the operations over the processes whose lines consume it (recalculation, removing
// its lines, switching them to another percentage, giving them an associated concept).
#include "bank/consumo.h"
#include "bank/porcentaje.h"
#include "bank/proceso.h"
#include "bank/unidad_de_obra.h"
#include "core/excepciones.h"
#include "core/literales.h"
#include "core/ventana_progreso.h"
#include "persistence/conversiones_ptstring.h"
#include "persistence/retenido.h"
#include "works/propagacion_partidas.h"

namespace {

// Every how many processes the removal of the lines advances its bar.
constexpr int kCadaCuantos = 10;

// The first line of the process whose percentage component is `porcentaje`, held; null when none.
Consumo* PrimeraLinea(Proceso& proceso, Porcentaje& porcentaje) {
  PtBase* base = proceso.GetBase();
  ConsumoQuery lineas(base);
  lineas.FiltrarObjeto(Consumo::kPorcentaje, 1, 0, &porcentaje);
  ConsumoOnDemandLSet encontradas(base);
  if (proceso.Consumos().Query(&lineas, &encontradas) < 0) return nullptr;
  Consumo* linea = nullptr;
  if (encontradas.GetNum() == 0 || encontradas.Get(linea, 0) < 0) return nullptr;
  return linea;
}

}  // namespace

void Porcentaje::RecalcularProcesos() {
  if (!GetBase()) return;
  ProcesoOnDemandLSet procesos(GetBase());
  BuscarProcesos(procesos);
  const int total = procesos.GetNum();
  for (int k = 0; k < total; ++k) {
    Retenido<Proceso> proceso;
    if (procesos.Get(proceso.Recibir(), k) < 0 || !proceso) continue;
    proceso->MarcarRecalculo();
    Comprobar(proceso->Store(0));
  }
  if (total == 0) return;
  VentanaProgreso ventana("Calculando...", total, false);
  // One propagation for every unit: each budget item and budget reached is recomputed once.
  PropagacionPartidas partidas;
  for (int k = 0; k < total; ++k) {
    Retenido<Proceso> proceso;
    if (procesos.Get(proceso.Recibir(), k) < 0 || !proceso) continue;
    Retenido<::UnidadDeObra> unidad(proceso->UnidadDeObra());
    if (!unidad) continue;
    ventana.Avanzar("Calculando: ", PtStringATexto(unidad->ObtenerCodigo()), k);
    Dinero precio;
    unidad->ObtenerPrecio(precio, 2);
  }
  partidas.Terminar();
}

void Porcentaje::QuitarDeProcesos() {
  try {
    QuitarLineasDeProcesos();
  } catch (const interrupcion_proceso&) {
    // The user's cancel: the processes already visited keep their lines removed.
  }
}

void Porcentaje::QuitarLineasDeProcesos() {
  ProcesoOnDemandLSet procesos(GetBase());
  BuscarProcesos(procesos);
  const int total = procesos.GetNum();
  VentanaProgreso ventana(BuscarLiteral("L_DOMIPROB_1"), total, true);
  for (int k = total - 1; k >= 0; --k) {
    Retenido<Proceso> proceso;
    const int estado = procesos.Get(proceso.Recibir(), k);
    if (estado == pt::kNoSuchObject) continue;
    Comprobar(estado);
    if (!proceso) continue;
    proceso->BorrarConsumosPorcentaje(this);
    Comprobar(proceso->Store(0));
    if (k % kCadaCuantos == 0) ventana.AvanzarBarra(total - k);
  }
}

void Porcentaje::SustituirEnProcesos(Porcentaje* otro) {
  if (!otro || otro == this) return;
  ProcesoOnDemandLSet procesos(GetBase());
  ConsultarProcesos(procesos);
  for (int k = procesos.GetNum() - 1; k >= 0; --k) {
    Retenido<Proceso> proceso;
    if (procesos.Get(proceso.Recibir(), k) < 0 || !proceso) continue;
    Retenido<Consumo> linea(PrimeraLinea(*proceso, *this));
    if (!linea) continue;
    linea->AsignarPorcentaje(otro);
    Comprobar(linea->Store(0));
    proceso->MarcarRecalculo();
    Comprobar(proceso->Store(0));
  }
}

void Porcentaje::AsignarConceptoAsociadoEnConsumos(ConceptoAsociado* concepto) {
  ProcesoOnDemandLSet procesos(GetBase());
  BuscarProcesos(procesos);
  for (int k = procesos.GetNum() - 1; k >= 0; --k) {
    Retenido<Proceso> proceso;
    if (procesos.Get(proceso.Recibir(), k) < 0 || !proceso) continue;
    Retenido<Consumo> linea(PrimeraLinea(*proceso, *this));
    if (!linea) continue;
    linea->AsignarConceptoAsociado(concepto);
    Comprobar(linea->Store(0));
  }
}
