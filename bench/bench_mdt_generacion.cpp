// Earthworks task generation on a trunk axis of 20 000 profiles: runs of cut and fill in three
// flagged materials, some profiles with both, a free-haul distance of 60 over profiles 10 apart.
// Times the stretch computation, the free-haul and hillside drivers and the whole regeneration,
// and reports the tasks each leaves in the project; then the single searches by station asked
// once per profile (reach ahead and behind, a contribution) and a marked profile every 20.
// Then axes whose profiles alternate cut and fill one at a time (a stretch per profile): the
// stretch computation and the queries over one task location per profile, at 10^4 and 2*10^4
// profiles, with the ratio of the two times.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/eje_alterno_bench.h"
#include "mdt/eje.h"
#include "mdt/elemento.h"
#include "mdt/proyecto.h"

namespace {

constexpr int kPerfiles = 20000;

struct Estudio {
  std::unique_ptr<mdt::Proyecto> proyecto = std::make_unique<mdt::Proyecto>("Estudio", "");
  std::shared_ptr<mdt::Eje> eje = std::make_shared<mdt::Eje>("TR", "Troncal", 0, 10.0 * kPerfiles, true);

  Estudio() {
    const std::string materiales[3] = {"M1", "M2", "M3"};
    for (const auto& m : materiales) proyecto->AgregarElemento(mdt::Elemento(m, proyecto.get(), true));
    proyecto->SetDistanciaAcarreoLibre(60);
    proyecto->AgregarArea(eje);
    for (int i = 0; i < kPerfiles; ++i) {
      auto p = std::make_shared<Perfil>();
      p->SetEstacion(10.0 * i);
      p->SetLongitud(10.0);
      const int tramo = i / 8;
      if (tramo % 2 == 0) {
        p->SetVolumenDesmonte(materiales[(tramo / 2) % 3], 30.0);
        if (i % 5 == 0) p->SetVolumenTerraplen(5.0);
      } else {
        p->SetVolumenTerraplen(25.0);
      }
      eje->GetPerfiles().push_back(p);
    }
  }
  void Calcular() { eje->CalcularVolumenes(proyecto.get(), proyecto->GetValorGeneral1()); }
  double Tareas() const { return static_cast<double>(proyecto->GetTareas().size()); }
};

// Each iteration runs on a fresh study; building and destroying it is not timed.
template <typename Preparar, typename Medir>
void Medida(benchmark::State& state, Preparar preparar, Medir medir) {
  double tareas = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    auto estudio = std::make_unique<Estudio>();
    preparar(*estudio);
    state.ResumeTiming();
    medir(*estudio);
    state.PauseTiming();
    tareas = estudio->Tareas();
    estudio.reset();
    state.ResumeTiming();
  }
  state.counters["tareas"] = tareas;
}

void BM_CalcularVolumenes(benchmark::State& state) {
  Medida(
      state, [](Estudio&) {}, [](Estudio& e) { e.Calcular(); });
}
BENCHMARK(BM_CalcularVolumenes)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GenerarTareasAcarreoLibre(benchmark::State& state) {
  Medida(
      state, [](Estudio& e) { e.Calcular(); },
      [](Estudio& e) { e.eje->GenerarTareasAcarreoLibre(*e.proyecto, -1, -1); });
}
BENCHMARK(BM_GenerarTareasAcarreoLibre)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GenerarTareasMediaLadera(benchmark::State& state) {
  Medida(
      state, [](Estudio& e) { e.Calcular(); },
      [](Estudio& e) { e.eje->GenerarTareasMediaLadera(*e.proyecto, -1, -1); });
}
BENCHMARK(BM_GenerarTareasMediaLadera)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RegenerarTareas(benchmark::State& state) {
  Medida(
      state,
      [](Estudio& e) {
        e.Calcular();
        e.eje->GenerarTareasMediaLadera(*e.proyecto, -1, -1);
        e.eje->GenerarTareasAcarreoLibre(*e.proyecto, -1, -1);
        e.proyecto->GenerarTareas(false);
      },
      [](Estudio& e) { e.proyecto->RegenerarTareas(); });
}
BENCHMARK(BM_RegenerarTareas)->Unit(benchmark::kMillisecond)->Iterations(3);

// One reach search ahead and one behind from every profile, free-haul distance 60.
void BM_BuscarPerfilDesmonte(benchmark::State& state) {
  Estudio e;
  const auto& perfiles = e.eje->GetPerfiles();
  double encontrados = 0.0;
  for (auto _ : state) {
    encontrados = 0.0;
    for (const auto& p : perfiles) {
      encontrados += e.eje->BuscarPerfilDesmonteSiguiente(60.0, p.get()) != nullptr;
      encontrados += e.eje->BuscarPerfilDesmonteAnterior(60.0, p.get()) != nullptr;
    }
  }
  state.counters["encontrados"] = encontrados;
}
BENCHMARK(BM_BuscarPerfilDesmonte)->Unit(benchmark::kMillisecond)->Iterations(3);

// A contribution halfway between every two profiles.
void BM_AgregarAportacion(benchmark::State& state) {
  Estudio e;
  for (auto _ : state)
    for (int i = 0; i < kPerfiles; ++i) e.eje->AgregarAportacion(10.0 * i + 5.0, 1.0, "A");
  state.counters["perfiles"] = static_cast<double>(e.eje->GetPerfiles().size());
}
BENCHMARK(BM_AgregarAportacion)->Unit(benchmark::kMillisecond)->Iterations(3);

// A marked profile before every 20th profile, on a fresh study each time.
void BM_InsertarPerfilMarcado(benchmark::State& state) {
  double perfiles = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    auto e = std::make_unique<Estudio>();
    state.ResumeTiming();
    for (int i = 0; i < kPerfiles; i += 20) e->eje->InsertarPerfilMarcado(10 * i + 5, 1);
    state.PauseTiming();
    perfiles = static_cast<double>(e->eje->GetPerfiles().size());
    e.reset();
    state.ResumeTiming();
  }
  state.counters["perfiles"] = perfiles;
}
BENCHMARK(BM_InsertarPerfilMarcado)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CalcularVolumenesAlternos(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  double tramos = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    auto e = std::make_unique<EstudioAlterno>(n);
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
BENCHMARK(BM_CalcularVolumenesAlternos)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The three queries over the tasks on the axis, each asked once on a generated study.
const std::function<double(EstudioAlterno&)> kConsultas[3] = {
    [](EstudioAlterno& e) { return e.eje->AcumularVolumenesActuales(); },
    [](EstudioAlterno& e) { return e.eje->GetCantidadActualDesmontes(); },
    [](EstudioAlterno& e) { return e.eje->SumarCantidadActualMaterial("M1"); },
};

void BM_ConsultaTareasEje(benchmark::State& state) {
  EstudioAlterno e(static_cast<int>(state.range(1)));
  e.Generar();
  const auto& consulta = kConsultas[state.range(0)];
  double valor = 0.0;
  for (auto _ : state) benchmark::DoNotOptimize(valor = consulta(e));
  state.counters["ubicaciones"] = static_cast<double>(e.eje->GetUbicaciones().size());
  state.counters["valor"] = valor;
}
// Query 0 AcumularVolumenesActuales, 1 GetCantidadActualDesmontes, 2 SumarCantidadActualMaterial.
BENCHMARK(BM_ConsultaTareasEje)
    ->ArgNames({"consulta", "perfiles"})
    ->ArgsProduct({{0, 1, 2}, {10000, 20000}})
    ->Unit(benchmark::kMillisecond);

// The time at 2*10^4 over the time at 10^4, for the stretch computation and each query (a linear
// or n log n cost gives about 2; a quadratic one about 4). The two sizes are timed in turns, each
// against the state the other left, and each time is the best processor time of its turns, so that
// other work on the machine and its drift over the run weigh less.
void BM_RazonAlternos(benchmark::State& state) {
  auto segundos = [](const std::function<void()>& f) {
    const std::clock_t t0 = std::clock();
    f();
    return static_cast<double>(std::clock() - t0) / CLOCKS_PER_SEC;
  };
  constexpr int kTamanos[2] = {10000, 20000};
  // The best time of each size over turns that alternate the two.
  auto razon = [&](int turnos, const std::function<double(int)>& tiempo) {
    double mejor[2] = {0.0, 0.0};
    for (int i = 0; i < turnos; ++i)
      for (int k = 0; k < 2; ++k) {
        const double t = tiempo(k);
        mejor[k] = i == 0 ? t : std::min(mejor[k], t);
      }
    return mejor[1] / mejor[0];
  };
  for (auto _ : state) {
    state.counters["razon_calculo"] = razon(15, [&](int k) {
      EstudioAlterno e(kTamanos[k]);
      return segundos([&] { e.Calcular(); });
    });
    // Both studies stay built while their queries are timed in turns.
    EstudioAlterno estudios[2] = {EstudioAlterno(kTamanos[0]), EstudioAlterno(kTamanos[1])};
    for (auto& e : estudios) e.Generar();
    const char* kNombres[3] = {"razon_acumular", "razon_desmontes", "razon_material"};
    for (int c = 0; c < 3; ++c)
      state.counters[kNombres[c]] = razon(
          31, [&](int k) { return segundos([&] { benchmark::DoNotOptimize(kConsultas[c](estudios[k])); }); });
  }
}
BENCHMARK(BM_RazonAlternos)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
