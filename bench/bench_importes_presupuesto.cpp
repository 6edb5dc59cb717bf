// The amounts of a whole budget in a real store: 4 400 priced items of 1 100 units in 300 chapters
// (30 first-level chapters of 9 sub-chapters each), with 20 items that stand for small budgets of
// five items each; and ten times as many. Three walks are timed: the current amount (every item and
// chapter recomputed and stored), the sum of the chapters' kept amounts, and the accumulation of
// every item per unit (the items it makes deleted afterwards, outside the timing).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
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
constexpr int kUnidades = 1100;
constexpr int kPrimerNivel = 30;
constexpr int kSubcapitulos = 9;
constexpr int kReferidas = 20;
constexpr int kPartidasReferido = 5;

struct Almacen : AlmacenBench {
  Almacen() : AlmacenBench("bench_importes_presupuesto") { PonerBanco(kMonedaPeseta); }
};

template <class T>
T* Guardado(PtBase* base, T* objeto) {
  objeto->Assign(base);
  objeto->Store(0);
  return objeto;
}

// The budget of `escala` times the sizes above, held by the caller.
Presupuesto* Construir(PtBase* base, int escala) {
  std::mt19937 azar(11);
  std::uniform_int_distribution<int> centimos(1, 20000);
  base->BeginTransaction();
  std::vector<UnidadDeObra*> unidades;
  for (int n = 0; n < kUnidades * escala; ++n) {
    auto* unidad = new UnidadDeObra();
    unidad->Assign(base);
    unidad->AsignarCodigo(PtString("U" + std::to_string(n)));
    unidad->AsignarEstadoCalculo(3);
    unidad->AsignarPrecioGuardado(0, ::Precio(Dinero(centimos(azar) / 100.0, 2)));
    unidad->Store(0);
    unidades.push_back(unidad);
  }
  auto nuevaPartida = [&](int n, const std::function<PartidaPrecio*()>& hacer) {
    PartidaPrecio* partida = hacer();
    partida->Assign(base);
    partida->PonerUnidad(unidades[static_cast<size_t>(n) % unidades.size()]);
    partida->PonerCantidad1(centimos(azar) / 100.0);
    partida->PonerCantidad2(centimos(azar) / 100.0);
    partida->Store(0);
    return partida;
  };

  auto* presupuesto = Guardado(base, new Presupuesto());
  presupuesto->PonerCodigo(PtString("P"));
  std::vector<CapituloPresupuesto*> hojas;
  for (int i = 0; i < kPrimerNivel * escala; ++i) {
    auto* capitulo = Guardado(base, new CapituloPresupuesto(PtString("C" + std::to_string(i))));
    presupuesto->AnadirCapitulo(capitulo);
    for (int k = 0; k < kSubcapitulos; ++k) {
      auto* sub = Guardado(
          base, new CapituloPresupuesto(PtString("C" + std::to_string(i) + "." + std::to_string(k))));
      capitulo->AnadirSubcapitulo(sub);
      sub->Store(0);
      hojas.push_back(sub);
    }
    capitulo->Store(0);
  }
  const int partidas = kPartidas * escala;
  for (int n = 0; n < partidas; ++n) {
    CapituloPresupuesto* hoja = hojas[static_cast<size_t>(n) % hojas.size()];
    PartidaPrecio* partida = nuevaPartida(n, [&] { return new PartidaPrecio(hoja); });
    hoja->AnadirPartida(partida);
    partida->Forget();
  }
  for (int r = 0; r < kReferidas * escala; ++r) {
    auto* pequeno = Guardado(base, new Presupuesto());
    pequeno->PonerCodigo(PtString("R" + std::to_string(r)));
    for (int n = 0; n < kPartidasReferido; ++n) {
      PartidaPrecio* partida =
          nuevaPartida(r * kPartidasReferido + n, [&] { return new PartidaPrecio(pequeno); });
      pequeno->AnadirPartida(partida);
      partida->Forget();
    }
    pequeno->Store(0);
    CapituloPresupuesto* hoja = hojas[static_cast<size_t>(r * 13) % hojas.size()];
    auto* referida = new PartidaPresupuesto(hoja, pequeno);
    referida->Assign(base);
    referida->PonerCantidad1(2);
    referida->Store(0);
    hoja->AnadirPartida(referida);
    referida->Forget();
    pequeno->Forget();
  }
  for (CapituloPresupuesto* hoja : hojas) hoja->Store(0);
  presupuesto->Store(0);
  CapituloPresupuestoOnDemandLSet capitulos(base);
  presupuesto->ListarCapitulos(capitulos);
  presupuesto->NumerarCapitulos(capitulos);
  for (UnidadDeObra* unidad : unidades) unidad->Forget();
  base->CommitTransaction();
  return presupuesto;
}

// Runs `paso` once per iteration inside a transaction, timing it alone.
template <class F>
void Medir(benchmark::State& state, F paso) {
  const int escala = static_cast<int>(state.range(0));
  Almacen almacen;
  Presupuesto* presupuesto = Construir(almacen.base, escala);
  for (auto _ : state) {
    (void)_;
    almacen.base->BeginTransaction();
    const double segundos = paso(*presupuesto, almacen.base);
    almacen.base->CommitTransaction();
    state.SetIterationTime(segundos);
  }
  presupuesto->Forget();
  state.counters["partidas"] = kPartidas * escala;
}

// Wall and processor time from a start; the processor time (the process has one thread) is the
// figure to compare on a loaded machine, and goes into the counter "cpu_ms".
struct Reloj {
  std::chrono::steady_clock::time_point pared = std::chrono::steady_clock::now();
  std::clock_t procesador = std::clock();
};

double Segundos(benchmark::State& state, const Reloj& inicio) {
  state.counters["cpu_ms"] = 1000.0 * static_cast<double>(std::clock() - inicio.procesador) / CLOCKS_PER_SEC;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio.pared).count();
}

void ImporteActual(benchmark::State& state) {
  Medir(state, [&state](Presupuesto& p, PtBase*) {
    const Reloj inicio;
    benchmark::DoNotOptimize(p.ImporteActual());
    return Segundos(state, inicio);
  });
}

void SumarImportesCapitulos(benchmark::State& state) {
  Medir(state, [&state](Presupuesto& p, PtBase*) {
    p.ImporteActual();
    const Reloj inicio;
    benchmark::DoNotOptimize(p.SumarImportesCapitulos());
    return Segundos(state, inicio);
  });
}

void AcumularConsumos(benchmark::State& state) {
  Medir(state, [&state](Presupuesto& p, PtBase* base) {
    AcumulacionPartidas acumulacion(base);
    const Reloj inicio;
    p.AcumularConsumos(acumulacion, 1.0, 1.0, 0.0);
    const double segundos = Segundos(state, inicio);
    state.counters["unidades"] = acumulacion.Numero();
    acumulacion.Descartar();
    return segundos;
  });
}

BENCHMARK(ImporteActual)->Arg(1)->Arg(10)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SumarImportesCapitulos)
    ->Arg(1)
    ->Arg(10)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(AcumularConsumos)->Arg(1)->Arg(10)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
