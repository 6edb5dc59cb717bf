// The running totals of consumption lines and the chapter accumulation the budget walks call.
#include "works/consumos_acumulados.h"

#include <algorithm>
#include <vector>

#include "bank/acceso_banco.h"
#include "bank/consumo.h"
#include "persistence/retenido.h"
#include "works/acumulacion_partidas.h"
#include "works/recorrido_importes.h"

namespace {

Dinero& Compartido() {
  static Dinero importe(0.0, 2);
  return importe;
}

}  // namespace

Dinero ImporteConsumoVacio() { return Compartido(); }

void AsignarImporteConsumoVacio(const Dinero& importe) { CopiarDinero(Compartido(), importe); }

void AcumularImportesConsumos(Turno& turno, PtObjectSet& consumos) {
  std::vector<Retenido<Consumo>> retenidas;
  std::vector<Consumo*> lineas;
  retenidas.reserve(static_cast<size_t>(consumos.GetNum()));
  for (int i = 0; i < consumos.GetNum(); ++i) {
    retenidas.emplace_back(CargarDe<Consumo>(turno, consumos, i));
    lineas.push_back(retenidas.back().get());
  }
  std::stable_sort(lineas.begin(), lineas.end(), [](const Consumo* a, const Consumo* b) {
    return a->ImporteCalculado() > b->ImporteCalculado();
  });
  turno.Comprobar(consumos.Clear());
  for (Consumo* linea : lineas) turno.Comprobar(consumos.Append(linea));
  AsignarImporteConsumoVacio(Dinero(0.0, 2));
  for (Consumo* linea : lineas) {
    Dinero total = ImporteConsumoVacio();
    total.Sumar(linea->ImporteDinero());
    AsignarImporteConsumoVacio(total);
    linea->AsignarImporteDinero(total);
  }
}

void AcumularPartidasDeCapitulo(CapituloPresupuesto& capitulo, AcumulacionPartidas& acumulacion, double k1,
                                double k2, double k3) {
  // Until the chapter accumulates itself, the walk is done here: the weights take the chapter's
  // factor when the bank's decimals are marked as modified (not the yield), then each item and
  // each sub-chapter in list order.
  if (DecimalesBancoModificados(capitulo.GetBase()) != 0) {
    k1 *= capitulo.FactorGuardado();
    k2 *= capitulo.FactorGuardado();
    k3 *= capitulo.FactorGuardado();
  }
  if (k1 == 0.0 && k2 == 0.0 && k3 == 0.0) return;
  CaminoRecorrido::Paso paso(CaminoDeImportes(), capitulo, kCicloCapitulo);
  for (int i = 0; i < capitulo.Partidas().GetNum(); ++i) {
    Retenido<Partida> partida(CargarSiExiste<Partida>(capitulo, capitulo.Partidas(), i));
    if (partida) partida->AcumularEnLista(acumulacion, k1, k2, k3);
  }
  for (int i = 0; i < capitulo.Subcapitulos().GetNum(); ++i) {
    Retenido<CapituloPresupuesto> sub(
        CargarSiExiste<CapituloPresupuesto>(capitulo, capitulo.Subcapitulos(), i));
    if (sub) AcumularPartidasDeCapitulo(*sub, acumulacion, k1, k2, k3);
  }
}
