// Axes whose profiles were not added in station order: an axis of n profiles 10 apart alternating a
// cut of 30 in M1 and a fill of 25 (a stretch per profile), with its stations ascending, with one
// pair of neighbouring stations swapped, and shuffled. At n = 5 000 and 20 000 (four times as many
// profiles): the stretch computation, with the ratio of the two times for each order (about 4 when
// the computation grows with the profiles, 16 when each stretch walks the vector); the fills within
// free haul of a cut (distance 60), and the free-haul driver. Then the same computation over runs of
// 2 and 8 profiles, ascending and shuffled.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/eje_alterno_bench.h"
#include "mdt/eje.h"
#include "mdt/elemento.h"
#include "mdt/proyecto.h"

namespace {

// 0: ascending stations; 1: one pair of neighbours swapped in the middle; 2: shuffled.
enum Orden { kAscendente = 0, kUnParCambiado = 1, kBarajado = 2 };

std::vector<double> EstacionesEnOrden(int n, int orden) {
  std::vector<double> estaciones = EstacionesCada10(n);
  if (orden == kUnParCambiado) std::swap(estaciones[n / 2], estaciones[n / 2 + 1]);
  if (orden == kBarajado) std::shuffle(estaciones.begin(), estaciones.end(), std::mt19937(2026));
  return estaciones;
}

struct EjeDesordenado : EstudioAlterno {
  EjeDesordenado(int n, int orden) : EstudioAlterno(EstacionesEnOrden(n, orden), "Desordenado") {}
};

void BM_CalcularVolumenesDesordenados(benchmark::State& state) {
  const int orden = static_cast<int>(state.range(0));
  const int n = static_cast<int>(state.range(1));
  double tramos = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    auto e = std::make_unique<EjeDesordenado>(n, orden);
    state.ResumeTiming();
    e->Calcular();
    state.PauseTiming();
    tramos =
        static_cast<double>(e->eje->GetPerfilesDesmonte().size() + e->eje->GetPerfilesTerraplen().size());
    e.reset();
    state.ResumeTiming();
  }
  state.counters["tramos"] = tramos;
}
BENCHMARK(BM_CalcularVolumenesDesordenados)
    ->ArgNames({"orden", "perfiles"})
    ->ArgsProduct({{kAscendente, kUnParCambiado, kBarajado}, {5000, 20000}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// For each order, the time at 20 000 over the time at 5 000: the sizes timed in turns, each the best
// processor time of its turns.
void BM_RazonDesordenados(benchmark::State& state) {
  auto segundos = [](int n, int orden) {
    EjeDesordenado e(n, orden);
    const std::clock_t t0 = std::clock();
    e.Calcular();
    return static_cast<double>(std::clock() - t0) / CLOCKS_PER_SEC;
  };
  const char* kNombres[3] = {"razon_ascendente", "razon_un_par", "razon_barajado"};
  for (auto _ : state) {
    for (int orden = kAscendente; orden <= kBarajado; ++orden) {
      double mejor[2] = {0.0, 0.0};
      for (int i = 0; i < 5; ++i)
        for (int k = 0; k < 2; ++k) {
          const double t = segundos(k == 0 ? 5000 : 20000, orden);
          mejor[k] = i == 0 ? t : std::min(mejor[k], t);
        }
      state.counters[kNombres[orden]] = mejor[1] / mejor[0];
    }
  }
}
void BM_TerraplenesConDesmonteCercano(benchmark::State& state) {
  EjeDesordenado e(static_cast<int>(state.range(1)), static_cast<int>(state.range(0)));
  double cuantos = 0.0;
  for (auto _ : state) {
    std::vector<Perfil*> lista;
    cuantos = e.eje->ListarTerraplenesConDesmonteCercano(60.0, lista);
  }
  state.counters["terraplenes"] = cuantos;
}
BENCHMARK(BM_TerraplenesConDesmonteCercano)
    ->ArgNames({"orden", "perfiles"})
    ->ArgsProduct({{kAscendente, kUnParCambiado, kBarajado}, {5000, 20000}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_GenerarTareasAcarreoLibreDesordenadas(benchmark::State& state) {
  double tareas = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    auto e =
        std::make_unique<EjeDesordenado>(static_cast<int>(state.range(1)), static_cast<int>(state.range(0)));
    e->proyecto->SetDistanciaAcarreoLibre(60);
    e->Calcular();
    state.ResumeTiming();
    e->eje->GenerarTareasAcarreoLibre(*e->proyecto, -1, -1);
    state.PauseTiming();
    tareas = static_cast<double>(e->proyecto->GetTareas().size());
    e.reset();
    state.ResumeTiming();
  }
  state.counters["tareas"] = tareas;
}
BENCHMARK(BM_GenerarTareasAcarreoLibreDesordenadas)
    ->ArgNames({"orden", "perfiles"})
    ->ArgsProduct({{kAscendente, kUnParCambiado, kBarajado}, {5000, 20000}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

BENCHMARK(BM_RazonDesordenados)->Unit(benchmark::kMillisecond)->Iterations(1);

// Runs longer than one profile: the profiles at stations 0, 10, 20, ... take cut and fill in runs
// of `largo` profiles by station, and are added ascending or shuffled. Each profile belongs to one
// stretch whatever the order; the counter "referencias" is the number of profiles the stretches
// hold (the number of profiles when each is counted once).
struct EjeTramosLargos : EstudioAlterno {
  static std::vector<double> Estaciones(int n, int orden) {
    std::vector<double> estaciones = EstacionesCada10(n);
    if (orden == kBarajado) std::shuffle(estaciones.begin(), estaciones.end(), std::mt19937(109));
    return estaciones;
  }
  // The runs follow the stations, not the order of addition: the kind of each station is set from
  // its own place on the axis.
  EjeTramosLargos(int n, int orden, std::size_t largo)
      : EstudioAlterno(std::vector<double>{}, "TramosLargos") {
    for (const double estacion : Estaciones(n, orden)) {
      auto p = std::make_shared<Perfil>();
      p->SetEstacion(estacion);
      p->SetLongitud(10.0);
      if ((static_cast<std::size_t>(estacion / 10.0) / largo) % 2 == 0) {
        p->SetVolumenDesmonte("M1", 30.0);
        p->SetNombresMateriales({"M1"});
      } else {
        p->SetVolumenTerraplen(25.0);
      }
      eje->GetPerfiles().push_back(p);
    }
  }
};

void BM_CalcularVolumenesTramosLargos(benchmark::State& state) {
  const int orden = static_cast<int>(state.range(0));
  const auto largo = static_cast<std::size_t>(state.range(1));
  const int n = static_cast<int>(state.range(2));
  double referencias = 0.0;
  double desmonte = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    auto e = std::make_unique<EjeTramosLargos>(n, orden, largo);
    state.ResumeTiming();
    e->Calcular();
    state.PauseTiming();
    referencias = 0.0;
    for (const auto& t : e->eje->GetPerfilesDesmonte())
      referencias += static_cast<double>(t.GetPerfiles().size());
    for (const auto& t : e->eje->GetPerfilesTerraplen())
      referencias += static_cast<double>(t.GetPerfiles().size());
    desmonte = 0.0;
    for (const auto& d : e->eje->GetDesmontes()) desmonte += d->GetVolumen();
    e.reset();
    state.ResumeTiming();
  }
  state.counters["referencias"] = referencias;
  state.counters["desmonte"] = desmonte;
}
BENCHMARK(BM_CalcularVolumenesTramosLargos)
    ->ArgNames({"orden", "largo", "perfiles"})
    ->ArgsProduct({{kAscendente, kBarajado}, {2, 8}, {5000, 20000}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// For runs of 2 and of 8 over shuffled stations, the time at 20 000 over the time at 5 000: the
// sizes timed in turns, each the best processor time of its turns.
void BM_RazonTramosLargos(benchmark::State& state) {
  auto segundos = [](int n, std::size_t largo) {
    EjeTramosLargos e(n, kBarajado, largo);
    const std::clock_t t0 = std::clock();
    e.Calcular();
    return static_cast<double>(std::clock() - t0) / CLOCKS_PER_SEC;
  };
  for (auto _ : state) {
    for (const std::size_t largo : {std::size_t{2}, std::size_t{8}}) {
      double mejor[2] = {0.0, 0.0};
      for (int i = 0; i < 5; ++i)
        for (int k = 0; k < 2; ++k) {
          const double t = segundos(k == 0 ? 5000 : 20000, largo);
          mejor[k] = i == 0 ? t : std::min(mejor[k], t);
        }
      state.counters["razon_barajado_largo" + std::to_string(largo)] = mejor[1] / mejor[0];
    }
  }
}
BENCHMARK(BM_RazonTramosLargos)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
