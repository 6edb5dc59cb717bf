// Unit prices of a real bank: every decomposed unit of the corpus file priced inside one
// transaction, the same over a bank ten times as large built from it, and a new price of the most
// used labour element carried to the units that use it.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bank/acceso_banco.h"
#include "bank/banco.h"
#include "bank/companeros_banco.h"
#include "bank/elemento.h"
#include "bench/almacen_bench.h"
#include "tests/bank/cargador_corpus.h"

namespace {

constexpr const char* kCorpus = KALVIO_SOURCE_DIR "/tests/data/budget-2016-large.bc3";

struct BancoCorpus : AlmacenBench {
  std::vector<UnidadDeObra*> unidades;  // held, in file order

  explicit BancoCorpus(int copias) : AlmacenBench("bench_precios") {
    auto* banco = new Banco();
    banco->Assign(base);
    banco->Store(0);
    banco->Activate();
    for (int n = 0; n < copias; ++n) {
      const auto ds = CargarCorpus(kCorpus, base, copias == 1 ? std::string() : "_" + std::to_string(n));
      for (const auto& d : ds) unidades.push_back(banco->BuscarUnidadDeObraPorCodigo(d.unidad.c_str()));
    }
    banco->Forget();
  }
  ~BancoCorpus() {
    for (UnidadDeObra* u : unidades)
      if (u) u->Forget();
  }
};

// The first pass reads from the file every object the loader wrote and stores every process and
// unit whose price it changes; later passes find most objects among the bytes the base kept. Their
// rates (processor time, as items_per_second) are reported apart, with the peak memory.
void PrecioDeTodas(benchmark::State& state, int copias) {
  const BancoCorpus banco(copias);
  std::clock_t primera = 0;
  std::clock_t siguientes = 0;
  int64_t pasadas = 0;
  for (auto _ : state) {
    (void)_;
    const std::clock_t inicio = std::clock();
    PtTransaction lote(banco.base);
    for (UnidadDeObra* u : banco.unidades) {
      Dinero precio;
      u->CalcularPrecio(precio, 0, 0, 1);
      benchmark::DoNotOptimize(precio);
    }
    lote.Commit();
    (pasadas++ == 0 ? primera : siguientes) += std::clock() - inicio;
  }
  const auto unidades = static_cast<double>(banco.unidades.size());
  const auto por_segundo = [&](int64_t n, std::clock_t tiempo) {
    return tiempo > 0 ? unidades * static_cast<double>(n) * CLOCKS_PER_SEC / static_cast<double>(tiempo)
                      : 0.0;
  };
  state.counters["primera_por_s"] = por_segundo(1, primera);
  if (pasadas > 1) state.counters["siguientes_por_s"] = por_segundo(pasadas - 1, siguientes);
  rusage uso{};
  getrusage(RUSAGE_SELF, &uso);
  state.counters["memoria_pico_MB"] = static_cast<double>(uso.ru_maxrss) / 1024.0;
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(banco.unidades.size()));
}

// Unit prices per second (items_per_second) over the corpus bank.
void BM_PreciosUnidadesCorpus(benchmark::State& state) { PrecioDeTodas(state, 1); }
BENCHMARK(BM_PreciosUnidadesCorpus)->Unit(benchmark::kMillisecond);

// The same over ten copies of it, codes suffixed.
void BM_PreciosUnidadesCorpusPorDiez(benchmark::State& state) { PrecioDeTodas(state, 10); }
BENCHMARK(BM_PreciosUnidadesCorpusPorDiez)->Unit(benchmark::kMillisecond)->Iterations(3);

// A new price of "MOC0000200" recomputes its 421 users' units (mode 2).
void BM_PropagarPrecioElemento(benchmark::State& state) {
  const BancoCorpus banco(1);
  Banco* raiz = ObtenerBanco(banco.base);
  Elemento* moc = raiz->BuscarElementoPorCodigo("MOC0000200");
  raiz->Forget();
  double precio = 20.0;
  for (auto _ : state) {
    (void)_;
    PtTransaction lote(banco.base);
    precio += 0.01;
    moc->AsignarPrecioRecalculando(0, Precio(Dinero(precio, 2)), true, true);
    lote.Commit();
  }
  moc->Forget();
}
BENCHMARK(BM_PropagarPrecioElemento)->Unit(benchmark::kMillisecond);

// The bank's column change over the corpus bank whose elements hold three prices: every process
// marked, every unit repriced in the new column and stored (no work root: no budgets). Each
// iteration changes the column (2, then 1, and so on).
void BM_CambioColumnaCorpus(benchmark::State& state) {
  const BancoCorpus banco(1);
  {
    PtTransaction lote(banco.base);
    ElementoAllSet elementos(banco.base);
    for (int i = 0; i < elementos.GetNum(); ++i) {
      Elemento* e = nullptr;
      if (elementos.Get(e, i) < 0 || !e) continue;
      const Dinero primero = e->ObtenerPrecio(0).Importe();
      for (double factor : {1.1, 1.2})
        e->AnadirPrecio(Precio(Dinero(primero.Valor() * factor, primero.Decimales())));
      e->Store(0);
      e->Forget();
    }
    lote.Commit();
  }
  Banco* raiz = ObtenerBanco(banco.base);
  int columna = 1;
  for (auto _ : state) {
    (void)_;
    columna = columna == 1 ? 2 : 1;
    PtTransaction lote(banco.base);
    raiz->AsignarPrecioActual(columna);
    lote.Commit();
  }
  raiz->Forget();
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(banco.unidades.size()));
}
BENCHMARK(BM_CambioColumnaCorpus)->Unit(benchmark::kMillisecond)->Iterations(4);

}  // namespace
