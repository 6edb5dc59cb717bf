// The haul network of a large study: a trunk axis of 50 km with 2 500 cut and 2 500 fill locations,
// 40 secondary axes of 50 locations joined to it, 30 borrow pits and 30 spoil tips. Rebuilding the
// network, one route from a cut, and balancing the whole project (stopped searches, and searches
// run to the end for comparison).
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

#include "mdt/eje.h"
#include "mdt/elemento.h"
#include "mdt/movimiento.h"
#include "mdt/proyecto.h"
#include "mdt/red_acarreo.h"
#include "mdt/tarea.h"
#include "mdt/ubicacion.h"

namespace {

struct Estudio {
  mdt::Proyecto proyecto{"P", ""};
  std::shared_ptr<mdt::Elemento> material = std::make_shared<mdt::Elemento>("M", &proyecto, false);
  std::mt19937 azar{7};

  void Ubicar(const std::shared_ptr<mdt::Area>& area, const std::string& codigo, int estacion) {
    const double q = std::uniform_int_distribution<int>(50, 500)(azar);
    std::shared_ptr<mdt::Tarea> t;
    if (codigo[0] == 'D')
      t = std::make_shared<mdt::TareaConAcarreos>(codigo, "", "m3", q, q, material);
    else
      t = std::make_shared<mdt::Tarea>(codigo, "", "m3", -q, -q);
    proyecto.AgregarTarea(t);
    t->SetUbicacion(std::make_shared<Ubicacion>(t, area, estacion, estacion + 10, t->GetCantidadInicial()));
  }

  Estudio() {
    auto troncal = std::make_shared<mdt::Eje>("TR", "TR", 0, 50000, true);
    proyecto.AgregarArea(troncal);
    for (int i = 0; i < 5000; ++i)
      Ubicar(troncal, (i % 2 == 0 ? "D" : "T") + std::to_string(i) + "_TR", i * 10);
    for (int e = 1; e <= 40; ++e) {
      const std::string codigo = "E" + std::to_string(e);
      auto eje = std::make_shared<mdt::Eje>(codigo, codigo, 0, 2500, false);
      proyecto.AgregarArea(eje);
      for (int i = 0; i < 50; ++i)
        Ubicar(eje, ((i + e) % 2 == 0 ? "D" : "T") + std::to_string(i) + "_" + codigo, i * 50);
      proyecto.AgregarConexion("TR", codigo, "c" + codigo, "", e * 1200 + 5, 0, 150, true);
    }
    for (int k = 0; k < 30; ++k) {
      proyecto.AgregarPrestamo("TR", 5000, "Pozo", 1, 0, "M", k * 1650 + 800, 300, false, {});
      proyecto.AgregarVertedero("TR", 5000, "Vertedero", 1, 0, k * 1650 + 100, 200, false, {});
    }
  }
};

void BM_RecalcularRed(benchmark::State& state) {
  Estudio estudio;
  for (auto _ : state) estudio.proyecto.RecalcularRed(4, false, false);
  const auto& g = estudio.proyecto.GetRedAcarreo().GetGrafo();
  state.counters["vertices"] = static_cast<double>(boost::num_vertices(g));
  state.counters["aristas"] = static_cast<double>(boost::num_edges(g));
}
BENCHMARK(BM_RecalcularRed)->Unit(benchmark::kMillisecond);

void BM_RutaDesde(benchmark::State& state) {
  Estudio estudio;
  estudio.proyecto.RecalcularRed(4, false, false);
  int n = 0;
  for (auto _ : state) {
    // Each route takes from the balances: a fresh cut every time.
    const auto m = estudio.proyecto.RutaDesde("D" + std::to_string(2 * (n++ % 2500)) + "_TR");
    benchmark::DoNotOptimize(m.get());
  }
}
BENCHMARK(BM_RutaDesde)->Unit(benchmark::kMicrosecond);

// Argument 1: every search run to the end.
void BM_RepartirMovimientos(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto estudio = std::make_unique<Estudio>();
    estudio->proyecto.RecalcularRed(4, false, false);
    estudio->proyecto.GetRedAcarreo().SetBusquedaCompleta(state.range(0) == 1);
    state.ResumeTiming();
    estudio->proyecto.RepartirMovimientos();
    state.PauseTiming();
    state.counters["movimientos"] = estudio->proyecto.ContarMovimientosConRuta();
    estudio.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RepartirMovimientos)->Arg(0)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepartirMovimientos)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
