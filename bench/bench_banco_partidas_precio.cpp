// A new price of the most used labour element of the corpus bank carried in mode 2 to the units
// that use it, without budget items and with every such unit priced by an item of one budget (the
// items' amounts and the budget's recomputation, once per propagation).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "bank/acceso_banco.h"
#include "bank/banco.h"
#include "bank/elemento.h"
#include "bank/proceso.h"
#include "bank/unidad_de_obra.h"
#include "bench/almacen_bench.h"
#include "models/registro_clases_modelos.h"
#include "tests/bank/cargador_corpus.h"
#include "works/partida_precio.h"
#include "works/presupuesto.h"

namespace {

constexpr const char* kCorpus = KALVIO_SOURCE_DIR "/tests/data/budget-2016-large.bc3";

// The corpus bank in a scratch folder; with `conPartidas` one budget holds an item (quantities 1,
// 2 and 3 not 0.0) of every unit that uses "MOC0000200".
struct BancoConPartidas : AlmacenBench {
  Elemento* moc = nullptr;

  explicit BancoConPartidas(bool conPartidas) : AlmacenBench("bench_partidas_precio") {
    auto* banco = new Banco();
    banco->Assign(base);
    banco->Store(0);
    banco->Activate();
    CargarCorpus(kCorpus, base, std::string());
    moc = banco->BuscarElementoPorCodigo("MOC0000200");
    banco->Forget();
    if (!moc) std::abort();
    if (conPartidas) Presupuestar();
  }
  void Presupuestar() {
    PtTransaction lote(base);
    auto* presupuesto = new Presupuesto();
    presupuesto->Assign(base);
    presupuesto->PonerCodigo("B");
    presupuesto->Store(0);
    ProcesoOnDemandLSet usuarios(base);
    moc->ReunirProcesos(usuarios);
    for (int k = 0; k < usuarios.GetNum(); ++k) {
      Proceso* proceso = nullptr;
      if (usuarios.Get(proceso, k) < 0 || !proceso) continue;
      if (UnidadDeObra* unidad = proceso->UnidadDeObra()) {
        auto* partida = new PartidaPrecio(presupuesto);
        partida->Assign(base);
        partida->PonerUnidad(unidad);
        partida->PonerCantidad1(1.0);
        partida->PonerCantidad2(2.0);
        partida->PonerCantidad3(3.0);
        presupuesto->AnadirPartida(partida);
        partida->Forget();
        unidad->Forget();
      }
      proceso->Forget();
    }
    presupuesto->Store(0);
    presupuesto->Forget();
    lote.Commit();
  }
  ~BancoConPartidas() { moc->Forget(); }
  BancoConPartidas(const BancoConPartidas&) = delete;
  BancoConPartidas& operator=(const BancoConPartidas&) = delete;
};

// Argument 0: the units have no items; 1: each is priced by an item of one budget.
void BM_PropagarPrecioElementoAPartidas(benchmark::State& state) {
  const BancoConPartidas banco(state.range(0) != 0);
  double precio = 20.0;
  for (auto _ : state) {
    (void)_;
    PtTransaction lote(banco.base);
    precio += 0.01;
    banco.moc->AsignarPrecioRecalculando(0, Precio(Dinero(precio, 2)), true, true);
    lote.Commit();
  }
}
BENCHMARK(BM_PropagarPrecioElementoAPartidas)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
