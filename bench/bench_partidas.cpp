// Priced items of the corpus file's count in a real store (4 349 items, each priced by a unit of
// its own and measured by a measurement of seven lines), and ten times as many: the measured
// quantity (measurements recomputed) and amount 1 recalculated for every item.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bank/banco.h"
#include "bank/unidad_de_obra.h"
#include "bench/almacen_bench.h"
#include "models/registro_clases_modelos.h"
#include "works/obras.h"

namespace {

constexpr int kPartidas = 4349;
constexpr int kLineas = 7;

struct Almacen : AlmacenBench {
  Almacen() : AlmacenBench("bench_partidas") { PonerBanco(kMonedaPeseta); }
};

// Builds `numero` items in one transaction from a fixed seed, so every run gets the same prices
// and values. Each item gets its own unit with a stored price of 0.01 to 200.00 and one
// measurement of `kLineas` lines. Lines and the measurement are stored and forgotten here. The
// items come back still held, and the caller must forget them.
std::vector<PartidaPrecio*> Construir(PtBase* base, int numero) {
  std::mt19937 azar(11);
  std::uniform_int_distribution<int> milesimas(1, 20000);
  std::vector<PartidaPrecio*> partidas;
  base->BeginTransaction();
  for (int n = 0; n < numero; ++n) {
    auto* unidad = new UnidadDeObra();
    unidad->Assign(base);
    unidad->AsignarCodigo(PtString("U" + std::to_string(n)));
    unidad->AsignarEstadoCalculo(2);
    unidad->AsignarPrecioGuardado(0, ::Precio(Dinero(milesimas(azar) / 100.0, 2)));
    unidad->Store(0);
    auto* partida = new PartidaPrecio();
    partida->Assign(base);
    partida->PonerUnidad(unidad);
    auto* medicion = new Medicion();
    medicion->Assign(base);
    medicion->PonerPartida(partida);
    for (int i = 0; i < kLineas; ++i) {
      auto* linea = new LineaMedicion();
      linea->Assign(base);
      // Three values of 0.001 to 20.000 with 3 decimals, and the fourth always 0.
      for (int v = 0; v < 4; ++v) linea->AnadirValor(v == 3 ? 0 : milesimas(azar) / 1000.0, 3);
      medicion->AnadirLinea(linea);
      linea->Store(0);
      linea->Forget();
    }
    medicion->Store(0);
    partida->AnadirMedicion(medicion);
    partida->Store(0);
    // The measurement and unit are stored and released here; only the item stays held in the
    // returned vector.
    medicion->Forget();
    unidad->Forget();
    partidas.push_back(partida);
  }
  base->CommitTransaction();
  return partidas;
}

void CantidadEImporte(benchmark::State& state) {
  // Arg(1) gives 4 349 items and Arg(10) gives 43 490.
  const int numero = kPartidas * static_cast<int>(state.range(0));
  Almacen almacen;
  std::vector<PartidaPrecio*> partidas = Construir(almacen.base, numero);
  for (auto _ : state) {
    (void)_;
    const auto inicio = std::chrono::steady_clock::now();
    double suma = 0;
    // One transaction per thousand items: with 4 349 items, commits fall at i = 999, 1999, 2999
    // and 3999. The last one, at i + 1 == size, closes the 349 items from 4000 to 4348.
    for (size_t i = 0; i < partidas.size(); ++i) {
      if (i % 1000 == 0) almacen.base->BeginTransaction();
      suma += partidas[i]->CantidadMedida(3);
      suma += partidas[i]->RecalcularImporte1Actual().Valor();
      if (i % 1000 == 999 || i + 1 == partidas.size()) almacen.base->CommitTransaction();
    }
    benchmark::DoNotOptimize(suma);
    // Only the recalculation loop is timed; building the store above is left out.
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count());
  }
  for (PartidaPrecio* p : partidas) p->Forget();
  state.counters["partidas"] = numero;
  state.counters["partidas_por_s"] = benchmark::Counter(
      static_cast<double>(numero) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(CantidadEImporte)->Arg(1)->Arg(10)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
