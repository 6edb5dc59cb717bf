// Banco: the bulk value operations, each over one class of the bank's database, every object
// changed and stored.
#include "bank/banco.h"
#include "bank/consumo.h"
#include "bank/elemento.h"
#include "bank/proceso.h"
#include "bank/recorridos_banco.h"
#include "bank/unidad_de_obra.h"
#include "persistence/nuevo_en_base.h"
#include "persistence/retenido.h"
#include "works/partida.h"

namespace {

// Every stored price of the unit gets the decimals, its value kept.
void AjustarDecimalesUnidad(UnidadDeObra& unidad, uint8_t decimales) {
  // Only the prices are rewritten here. Storing the unit is left to the caller, which stores it
  // after this returns.
  for (int k = 0; k < unidad.Precios().GetNum(); ++k) {
    Precio precio = unidad.PrecioGuardado(k);
    precio.PonerDecimales(decimales);
    unidad.AsignarPrecioGuardado(k, precio);
  }
}

}  // namespace

// Each new process is stored (depth 3) before the unit lists it, and the unit is stored after
// every addition. A unit already holding n or more processes gets none.
void Banco::CompletarProcesos(int n) {
  PtBase* base = GetBase();
  RecorrerObjetos<UnidadDeObra>(*this, nullptr, [&](UnidadDeObra& unidad, int) {
    while (unidad.Procesos().GetNum() < n) {
      Retenido<Proceso> proceso(NuevoEnBaseComprobado<Proceso>(*this, base));
      proceso->AsignarUnidadDeObra(&unidad);
      Comprobar(proceso->Store(3));
      unidad.AnadirProceso(proceso.get());
      Comprobar(unidad.Store(0));
    }
  });
}

// All three quantities are recomputed with 3 for each item. The loop makes no Store call of its
// own.
void Banco::RecalcularCantidadesPartidas() {
  RecorrerObjetos<Partida>(*this, nullptr, [](Partida& partida, int) {
    partida.CantidadMedida2(3);
    partida.CantidadMedida(3);
    partida.CantidadMedida3(3);
  });
}

// The effective quantity is set to the quantity for every process, and each process is stored.
void Banco::IgualarCantidadesProcesos() {
  RecorrerObjetos<Proceso>(*this, nullptr, [this](Proceso& proceso, int) {
    proceso.AsignarCantidadEfectiva(proceso.Cantidad());
    Comprobar(proceso.Store(0));
  });
}

void Banco::FactoresConsumosAUno() {
  RecorrerObjetos<Consumo>(*this, nullptr, [this](Consumo& consumo, int) {
    // The old factor must be read before it is overwritten. Every line is stored, even one whose
    // factor was already 1.
    const bool cambia = consumo.Factor() != 1.0;
    consumo.AsignarFactor(1.0);
    Comprobar(consumo.Store(0));
    // A bank that applies the factors prices the line anew: its process is marked (stored).
    if (!cambia) return;
    if (const Retenido<Proceso> proceso(consumo.Proceso()); proceso) {
      proceso->MarcarRecalculo();
      Comprobar(proceso->Store(0));
    }
  });
}

// Every item gets factor 1 and is stored, whatever its factor was.
void Banco::FactoresPartidasAUno() {
  RecorrerObjetos<Partida>(*this, nullptr, [this](Partida& partida, int) {
    partida.PonerFactor(1.0);
    Comprobar(partida.Store(0));
  });
}

void Banco::AjustarDecimalesPreciosElementos() {
  // Elements take the DES decimals. Each element is stored once, after all its prices.
  const auto decimales = static_cast<uint8_t>(Decimales().DecimalesDES());
  RecorrerObjetos<Elemento>(*this, nullptr, [&](Elemento& elemento, int) {
    for (int k = 0; k < elemento.Precios().GetNum(); ++k) {
      Precio precio = elemento.ObtenerPrecio(k);
      precio.PonerDecimales(decimales);
      elemento.AsignarPrecioRecalculando(k, precio, false, false);
    }
    Comprobar(elemento.Store(0));
  });
}

// Simple units take the DUO decimals here. Composite ones are skipped and get the DEC decimals in
// the next pass.
void Banco::AjustarDecimalesPreciosUnidades() {
  const auto decimales = static_cast<uint8_t>(Decimales().DecimalesDUO());
  RecorrerObjetos<UnidadDeObra>(*this, nullptr, [&](UnidadDeObra& unidad, int) {
    if (unidad.EsElementoCompuesto()) return;
    AjustarDecimalesUnidad(unidad, decimales);
    Comprobar(unidad.Store(0));
  });
}

// Only composite units are changed, so the two passes between them visit every unit but change
// each one once.
void Banco::AjustarDecimalesPreciosUnidadesCompuestas() {
  const auto decimales = static_cast<uint8_t>(Decimales().DecimalesDEC());
  RecorrerObjetos<UnidadDeObra>(*this, nullptr, [&](UnidadDeObra& unidad, int) {
    if (!unidad.EsElementoCompuesto()) return;
    AjustarDecimalesUnidad(unidad, decimales);
    Comprobar(unidad.Store(0));
  });
}
