// Accumulating priced items per unit in a real store: 4 400 items of 1 100 units (four items per
// unit, in mixed order) merged into an accumulation of its own, which then deletes the 1 100 items
// it made; and ten times as many. The lookup of a unit's item goes through the index kept beside
// the list, so the time grows with the number of items; so does the deletion's (`borrar_ms`, and
// its processor time `borrar_cpu_ms`), each object deleted through the keys of its own rows.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bank/banco.h"
#include "bank/unidad_de_obra.h"
#include "bench/almacen_bench.h"
#include "models/registro_clases_modelos.h"
#include "works/acumulacion_partidas.h"
#include "works/obras.h"

namespace {

constexpr int kPartidas = 4400;
constexpr int kPorUnidad = 4;

struct Almacen : AlmacenBench {
  Almacen() : AlmacenBench("bench_acumulacion") { PonerBanco(kMonedaPeseta); }
};

// Items of numero / kPorUnidad units under one chapter, in an order that mixes the units.
std::vector<PartidaPrecio*> Construir(PtBase* base, int numero) {
  std::mt19937 azar(7);
  std::uniform_int_distribution<int> centimos(1, 20000);
  base->BeginTransaction();
  auto* capitulo = new CapituloPresupuesto(PtString("C"));
  capitulo->Assign(base);
  capitulo->Store(0);
  std::vector<UnidadDeObra*> unidades;
  for (int n = 0; n < numero / kPorUnidad; ++n) {
    auto* unidad = new UnidadDeObra();
    unidad->Assign(base);
    unidad->AsignarCodigo(PtString("U" + std::to_string(n)));
    unidad->AsignarEstadoCalculo(2);
    unidad->AsignarPrecioGuardado(0, ::Precio(Dinero(centimos(azar) / 100.0, 2)));
    unidad->Store(0);
    unidades.push_back(unidad);
  }
  std::vector<PartidaPrecio*> partidas;
  for (int n = 0; n < numero; ++n) {
    auto* partida = new PartidaPrecio(capitulo, unidades[static_cast<size_t>(n) % unidades.size()]);
    partida->Assign(base);
    partida->PonerCantidad1(centimos(azar) / 100.0);
    partida->PonerCantidad2(centimos(azar) / 100.0);
    partida->Store(0);
    partidas.push_back(partida);
  }
  for (UnidadDeObra* unidad : unidades) unidad->Forget();
  capitulo->Forget();
  base->CommitTransaction();
  return partidas;
}

void AcumularEnLista(benchmark::State& state) {
  const int numero = kPartidas * static_cast<int>(state.range(0));
  Almacen almacen;
  std::vector<PartidaPrecio*> partidas = Construir(almacen.base, numero);
  for (auto _ : state) {
    (void)_;
    const auto inicio = std::chrono::steady_clock::now();
    almacen.base->BeginTransaction();
    {
      AcumulacionPartidas acumulacion(almacen.base);
      for (PartidaPrecio* p : partidas) p->AcumularEnLista(acumulacion, 1.0, 1.0, 0.0);
      benchmark::DoNotOptimize(acumulacion.Numero());
      const auto medio = std::chrono::steady_clock::now();
      state.counters["acumular_ms"] = std::chrono::duration<double, std::milli>(medio - inicio).count();
      const std::clock_t procesador = std::clock();
      acumulacion.Descartar();
      state.counters["borrar_ms"] =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - medio).count();
      // The processor time of the deletion alone, which the load of a shared machine does not inflate.
      state.counters["borrar_cpu_ms"] =
          1000.0 * static_cast<double>(std::clock() - procesador) / CLOCKS_PER_SEC;
    }
    almacen.base->CommitTransaction();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count());
  }
  for (PartidaPrecio* p : partidas) p->Forget();
  state.counters["partidas"] = numero;
  state.counters["partidas_por_s"] = benchmark::Counter(
      static_cast<double>(numero) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(AcumularEnLista)->Arg(1)->Arg(10)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
