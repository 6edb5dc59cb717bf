// The work plan's schedule over a real store: a plan of 2 000 activities in 40 chapters with 3 000
// precedence links. Timed: the planned schedule with the backward pass, the actual schedule, the
// slacks computed again by every activity, and every activity asked its start after one schedule.
// Each schedule runs after a change of one duration, so that it is really computed.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bank/registro_clases_modelos.h"
#include "bench/carpeta_trabajo.h"
#include "persistence/retenido.h"
#include "plan/capitulo_actividades.h"
#include "plan/plan.h"
#include "plan/tarea.h"
#include "platform/objectdb/objectdb.h"

namespace {

constexpr int kCapitulos = 40;
constexpr int kPorCapitulo = 50;
constexpr int kActividades = kCapitulos * kPorCapitulo;

// Activity i follows i - 1 (finish to start, i > 0) and, for every odd i from 3 on and for 2 and 4,
// i - 2 with a lag (start to start): 1 999 + 1 001 links = 3 000.
struct PlanBench {
  CarpetaTrabajo carpeta{"kalvio-bench-plan-"};
  PtBase* base = nullptr;
  Plan* plan = nullptr;
  Tarea* primera = nullptr;
  int enlaces = 0;

  PlanBench() {
    RegistrarClasesModelos();
    InitPOET();
    PtDictionary* diccionario = nullptr;
    PtBase::POET()->GetDictionary("LOCAL", "dict", diccionario);
    if (diccionario->CreateBase("plan") != 0) std::abort();
    if (PtBase::POET()->GetBase("LOCAL", "plan", base, 2) != 0) std::abort();
    PtTransaction lote(base);
    plan = new Plan();
    plan->Assign(base);
    plan->Store(0);
    std::vector<Tarea*> tareas;
    for (int c = 0; c < kCapitulos; ++c) {
      auto* capitulo = new CapituloActividades();
      capitulo->Assign(base);
      capitulo->AsignarCodigo(PtString("C" + std::to_string(c) + "."));
      capitulo->Store(0);
      plan->AnadirCapitulo(capitulo);
      for (int i = 0; i < kPorCapitulo; ++i) {
        auto* tarea = new Tarea();
        tarea->Assign(base);
        tarea->AsignarDuracion(static_cast<float>(1 + (c * kPorCapitulo + i) % 9));
        tarea->Store(0);
        capitulo->AnadirTarea(tarea);
        tareas.push_back(tarea);
      }
      capitulo->NumerarTareas();
      capitulo->Store(0);
      capitulo->Forget();
    }
    plan->Store(0);
    for (int i = 1; i < kActividades; ++i) {
      tareas[i]->AnadirPredecesora(tareas[i - 1], Tarea::kFinComienzo, 0.0F);
      ++enlaces;
      if ((i >= 3 && i % 2 == 1) || i == 2 || i == 4) {
        tareas[i]->AnadirPredecesora(tareas[i - 2], Tarea::kComienzoComienzo, 1.0F);
        ++enlaces;
      }
    }
    primera = tareas[0];
    for (size_t i = 1; i < tareas.size(); ++i) tareas[i]->Forget();
    if (lote.Commit() != 0) std::abort();
  }
  ~PlanBench() {
    primera->Forget();
    plan->Forget();
    PtBase::POET()->UngetBase(base);
    DeinitPOET();
  }
  PlanBench(const PlanBench&) = delete;
  PlanBench& operator=(const PlanBench&) = delete;

  // A change the schedule depends on.
  void Cambiar(int n) { primera->AsignarDuracion(static_cast<float>(1 + n % 2)); }
};

PlanBench& Datos() {
  static PlanBench datos;
  return datos;
}

void Contadores(benchmark::State& state) {
  state.counters["actividades"] = kActividades;
  state.counters["enlaces"] = Datos().enlaces;
}

void BM_CalcularDuracionConPasadaTardia(benchmark::State& state) {
  PlanBench& d = Datos();
  d.plan->AsignarPasadaTardia(1);
  int n = 0;
  for (auto _ : state) {
    (void)_;
    d.Cambiar(++n);
    benchmark::DoNotOptimize(d.plan->CalcularDuracion());
  }
  Contadores(state);
}
BENCHMARK(BM_CalcularDuracionConPasadaTardia)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CalcularDuracionReal(benchmark::State& state) {
  PlanBench& d = Datos();
  int n = 0;
  for (auto _ : state) {
    (void)_;
    d.Cambiar(++n);
    benchmark::DoNotOptimize(d.plan->CalcularDuracionReal());
  }
  Contadores(state);
}
BENCHMARK(BM_CalcularDuracionReal)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CalcularHolguras(benchmark::State& state) {
  PlanBench& d = Datos();
  d.plan->AsignarPasadaTardia(1);
  int n = 0;
  for (auto _ : state) {
    (void)_;
    d.Cambiar(++n);
    d.plan->CalcularHolguras();
  }
  Contadores(state);
}
BENCHMARK(BM_CalcularHolguras)->Unit(benchmark::kMillisecond)->Iterations(3);

// Every activity asked its start once the plan computed its schedule: no further schedule runs.
void BM_InicioDeCadaActividad(benchmark::State& state) {
  PlanBench& d = Datos();
  d.plan->AsignarPasadaTardia(0);
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    d.Cambiar(++n);
    d.plan->CalcularDuracion();
    state.ResumeTiming();
    double suma = 0.0;
    TareaAllSet tareas(d.base);
    for (int i = 0; i < tareas.GetNum(); ++i) {
      Retenido<Tarea> tarea;
      if (tareas.Get(tarea.Recibir(), i) < 0) std::abort();
      suma += tarea->ObtenerInicio();
    }
    benchmark::DoNotOptimize(suma);
  }
  Contadores(state);
}
BENCHMARK(BM_InicioDeCadaActividad)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
