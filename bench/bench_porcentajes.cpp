// A chapter of 400 priced items with 5, 20 and 40 percentage items spread through it (the last
// item one of them), in a real store reopened before each timing: the base of the last percentage
// item, which sums every item before it and so every percentage item before it. Each item's
// amount is computed once per computation, so the time grows with the items, not doubling with
// each percentage item.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bank/banco.h"
#include "bank/porcentaje.h"
#include "bank/unidad_de_obra.h"
#include "bench/almacen_bench.h"
#include "models/registro_clases_modelos.h"
#include "works/obras.h"

namespace {

constexpr int kPartidasPrecio = 400;
constexpr int kUnidades = 50;

struct Almacen : AlmacenBench {
  Almacen() : AlmacenBench("bench_porcentajes") {}
};

// A euro bank, units with a stored price, and the chapter "C": 400 priced items with a percentage
// item after every (400 / porcentajes)-th, each on a percentage of its own; one transaction.
void Construir(PtBase* base, int porcentajes) {
  base->BeginTransaction();
  std::vector<UnidadDeObra*> unidades = BancoYUnidadesConPrecio(base, kUnidades);
  auto* capitulo = new CapituloPresupuesto(PtString("C"));
  capitulo->Assign(base);
  const int cada = kPartidasPrecio / porcentajes;
  for (int i = 0; i < kPartidasPrecio; ++i) {
    auto* partida = new PartidaPrecio(capitulo);
    partida->Assign(base);
    partida->PonerUnidad(unidades[static_cast<size_t>(i % kUnidades)]);
    partida->PonerCantidad1(1.0 + i % 7);
    partida->Store(0);
    capitulo->AnadirPartida(partida);
    partida->Forget();
    if ((i + 1) % cada != 0) continue;
    auto* porcentaje = new Porcentaje();
    porcentaje->Assign(base);
    porcentaje->AsignarCodigo(PtString("%" + std::to_string(i)));
    porcentaje->AnadirValor(1.0 + i % 13);
    porcentaje->Store(0);
    auto* enPorcentaje = new PartidaPorcentaje(capitulo);
    enPorcentaje->PonerPorcentaje(porcentaje);
    enPorcentaje->Store(0);
    capitulo->AnadirPartida(enPorcentaje);
    enPorcentaje->Forget();
    porcentaje->Forget();
  }
  capitulo->Store(0);
  capitulo->Forget();
  for (UnidadDeObra* u : unidades) u->Forget();
  base->CommitTransaction();
}

double Segundos(std::chrono::steady_clock::time_point desde) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - desde).count();
}

void BaseDelUltimoPorcentaje(benchmark::State& state) {
  const int porcentajes = static_cast<int>(state.range(0));
  Almacen almacen;
  Construir(almacen.base, porcentajes);
  double base = 0;
  double segundos = 0;
  for (auto _ : state) {
    (void)_;
    almacen.Reabrir();
    CapituloPresupuestoAllSet capitulos(almacen.base);
    CapituloPresupuesto* capitulo = nullptr;
    capitulos.Get(capitulo, 0);
    Partida* ultima = nullptr;
    capitulo->Partidas().Get(ultima, capitulo->Partidas().GetNum() - 1);
    auto* enPorcentaje = dynamic_cast<PartidaPorcentaje*>(ultima);
    const auto inicio = std::chrono::steady_clock::now();
    base = enPorcentaje->CalcularBase().Valor();
    segundos = Segundos(inicio);
    if (capitulo->Partidas().GetNum() != kPartidasPrecio + porcentajes || base <= 0.0)
      state.SkipWithError("unexpected chapter");
    ultima->Forget();
    capitulo->Forget();
    state.SetIterationTime(segundos);
  }
  state.counters["partidas"] = kPartidasPrecio + porcentajes;
  state.counters["porcentajes"] = porcentajes;
  state.counters["base"] = base;
  state.counters["calcular_base_ms"] = segundos * 1000;
}

BENCHMARK(BaseDelUltimoPorcentaje)
    ->Arg(5)
    ->Arg(20)
    ->Arg(40)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
