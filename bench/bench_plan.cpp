// The work plan's schedule over a real store: a plan of 2 000 activities in 40 chapters with 3 000
// precedence links. Timed: the planned schedule with the backward pass, the actual schedule, the
// slacks computed again by every activity, and every activity asked its start after one schedule.
// Each schedule runs after a change of one duration, so that it is really computed. At two sizes
// each, in databases of their own: a chapter's delete, its numbering, and the actual schedule with
// the activities held in memory by the caller, and a plan of n loose activities that all carry the
// empty code (a new activity's default) copied into another database. Amounts: the
// plan's actual amount 1 over one month (every activity's start and end asked through the calendar
// walk), and the resource lines gathered from every activity, each executing one priced item whose
// unit of work has three element lines.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bank/companeros_banco.h"
#include "bench/carpeta_trabajo.h"
#include "models/registro_clases_modelos.h"
#include "persistence/retenido.h"
#include "plan/capitulo_actividades.h"
#include "plan/plan.h"
#include "plan/predecesora.h"
#include "plan/tarea.h"
#include "platform/objectdb/objectdb.h"
#include "works/obras.h"

namespace {

constexpr int kCapitulos = 40;
constexpr int kPorCapitulo = 50;
constexpr int kActividades = kCapitulos * kPorCapitulo;

// A stored activity of the base with that duration, held by the caller.
Tarea* NuevaTarea(PtBase* base, float duracion) {
  auto* tarea = new Tarea();
  tarea->Assign(base);
  tarea->AsignarDuracion(duracion);
  tarea->Store(0);
  return tarea;
}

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
        auto* tarea = NuevaTarea(base, static_cast<float>(1 + (c * kPorCapitulo + i) % 9));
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

// One priced item per activity, all of one unit of work with three element lines; made once.
void PrepararPartidas(PlanBench& d) {
  static bool hechas = false;
  if (hechas) return;
  hechas = true;
  PtTransaction lote(d.base);
  auto* unidad = new UnidadDeObra(UnidadDeObra::kPreciosNuevos, UnidadDeObra::kProcesosNuevos, d.base);
  unidad->AsignarCodigo("U");
  unidad->Store(0);
  Proceso* proceso = nullptr;
  if (unidad->Procesos().Get(proceso, 0) < 0) std::abort();
  for (int k = 0; k < 3; ++k) {
    auto* elemento = new Elemento();
    elemento->AsignarCodigo(PtString("E" + std::to_string(k)));
    elemento->AsignarTipo(k + 1);
    elemento->AnadirPrecio(Precio(Dinero(10.0 + k, 2)));
    elemento->Assign(d.base);
    elemento->Store(0);
    auto* linea = new Consumo(proceso, elemento);
    linea->Assign(d.base);
    proceso->AnadirConsumo(linea);
    linea->AsignarRendimiento(1.0 + k);
    linea->Store(0);
    linea->Forget();
    elemento->Forget();
  }
  proceso->Store(0);
  proceso->Forget();
  TareaAllSet tareas(d.base);
  for (int i = 0; i < tareas.GetNum(); ++i) {
    Retenido<Tarea> tarea;
    if (tareas.Get(tarea.Recibir(), i) < 0) std::abort();
    auto* partida = new PartidaPrecio();
    partida->Assign(d.base);
    partida->PonerUnidad(unidad);
    partida->PonerCantidad1(1.0 + i % 7);
    partida->Store(0);
    tarea->AnadirPartida(partida);
    tarea->Store(0);
    partida->Forget();
  }
  unidad->Forget();
  if (lote.Commit() != 0) std::abort();
}

// The plan's actual amount 1 over the first month of the plan: every activity's start and end
// asked, the schedule computed once.
void BM_Importe1RealEntreFechas(benchmark::State& state) {
  PlanBench& d = Datos();
  d.plan->AsignarPasadaTardia(0);
  d.Cambiar(1);
  const PtDate desde = d.plan->ObtenerFecha();
  PtDate hasta = desde;
  hasta += 30;
  for (auto _ : state) {
    (void)_;
    Dinero importe;
    benchmark::DoNotOptimize(d.plan->Importe1RealEntreFechas(importe, desde, hasta).Valor());
  }
  Contadores(state);
}
BENCHMARK(BM_Importe1RealEntreFechas)->Unit(benchmark::kMillisecond)->Iterations(3);

// Every activity's resource lines built again and gathered into one list (three lines).
void BM_ReunirRecursos(benchmark::State& state) {
  PlanBench& d = Datos();
  PrepararPartidas(d);
  for (auto _ : state) {
    (void)_;
    PtOnDemandSet recursos(d.base);
    d.plan->ReunirRecursos(&recursos, "");
    if (recursos.GetNum() != 3) std::abort();
  }
  Contadores(state);
}
BENCHMARK(BM_ReunirRecursos)->Unit(benchmark::kMillisecond)->Iterations(3);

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

// --- Sized cases: each size in a database of its own, so that the figures of two sizes compare. ---

// A database of its own with its plan, in the benchmarks' working folder (the database system is
// the one the shared plan started).
struct BaseAparte {
  PtBase* base = nullptr;
  Plan* plan = nullptr;

  BaseAparte() {
    Datos();
    static int numero = 0;
    const std::string nombre = "aparte" + std::to_string(++numero);
    PtDictionary* diccionario = nullptr;
    PtBase::POET()->GetDictionary("LOCAL", "dict", diccionario);
    if (diccionario->CreateBase(nombre.c_str()) != 0) std::abort();
    if (PtBase::POET()->GetBase("LOCAL", nombre.c_str(), base, 2) != 0) std::abort();
    plan = new Plan();
    plan->Assign(base);
    plan->Store(0);
  }
  ~BaseAparte() {
    plan->Forget();
    PtBase::POET()->UngetBase(base);
  }
  BaseAparte(const BaseAparte&) = delete;
  BaseAparte& operator=(const BaseAparte&) = delete;

  // A chapter of the plan with n activities, each after the one before (finish to start), stored
  // in one transaction; the chapter held, the activities given up unless `tareas` keeps them.
  CapituloActividades* Capitulo(int n, std::vector<Tarea*>* tareas = nullptr) {
    PtTransaction lote(base);
    auto* capitulo = new CapituloActividades();
    capitulo->Assign(base);
    capitulo->AsignarCodigo("C.");
    capitulo->Store(0);
    plan->AnadirCapitulo(capitulo);
    plan->Store(0);
    Tarea* anterior = nullptr;
    for (int i = 0; i < n; ++i) {
      auto* tarea = NuevaTarea(base, static_cast<float>(1 + i % 9));
      capitulo->AnadirTarea(tarea);
      if (anterior) {
        tarea->AnadirPredecesora(anterior, Tarea::kFinComienzo, 0.0F);
        if (!tareas) anterior->Forget();
      }
      if (tareas) tareas->push_back(tarea);
      anterior = tarea;
    }
    if (anterior && !tareas) anterior->Forget();
    capitulo->Store(0);
    if (lote.Commit() != 0) std::abort();
    return capitulo;
  }
};

// The time per activity beside the time of the whole: the same figure at two sizes is linear work.
void PorActividad(benchmark::State& state) {
  state.counters["actividades"] = static_cast<double>(state.range(0));
  state.counters["por_actividad"] =
      benchmark::Counter(static_cast<double>(state.range(0)),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// A chapter of n chained activities deleted with everything below it.
void BM_BorrarCapitulo(benchmark::State& state) {
  BaseAparte aparte;
  for (auto _ : state) {
    (void)_;
    state.PauseTiming();
    CapituloActividades* capitulo = aparte.Capitulo(static_cast<int>(state.range(0)));
    state.ResumeTiming();
    if (capitulo->Delete(0) != 0) std::abort();
    state.PauseTiming();
    capitulo->Forget();
    state.ResumeTiming();
  }
  PorActividad(state);
}
BENCHMARK(BM_BorrarCapitulo)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The n activities of a chapter numbered after its code.
void BM_NumerarTareas(benchmark::State& state) {
  BaseAparte aparte;
  CapituloActividades* capitulo = aparte.Capitulo(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    (void)_;
    capitulo->NumerarTareas();
  }
  capitulo->Forget();
  PorActividad(state);
}
BENCHMARK(BM_NumerarTareas)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The actual schedule of n chained activities that the caller holds in memory.
void BM_CalcularDuracionRealRetenidas(benchmark::State& state) {
  BaseAparte aparte;
  std::vector<Tarea*> tareas;
  CapituloActividades* capitulo = aparte.Capitulo(static_cast<int>(state.range(0)), &tareas);
  int n = 0;
  for (auto _ : state) {
    (void)_;
    tareas.front()->AsignarDuracion(static_cast<float>(1 + ++n % 2));
    benchmark::DoNotOptimize(aparte.plan->CalcularDuracionReal());
  }
  for (Tarea* tarea : tareas) tarea->Forget();
  capitulo->Forget();
  PorActividad(state);
}
BENCHMARK(BM_CalcularDuracionRealRetenidas)
    ->Arg(1000)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// A plan of n loose activities, all with the empty code, copied into the plan of another database.
void BM_CopiarPlanCodigosRepetidos(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  BaseAparte origen;
  {
    PtTransaction lote(origen.base);
    for (int i = 0; i < n; ++i) {
      auto* tarea = NuevaTarea(origen.base, static_cast<float>(1 + i % 9));
      origen.plan->AnadirTarea(tarea);
      tarea->Forget();
    }
    origen.plan->Store(0);
    if (lote.Commit() != 0) std::abort();
  }
  for (auto _ : state) {
    (void)_;
    state.PauseTiming();
    auto destino = std::make_unique<BaseAparte>();
    state.ResumeTiming();
    origen.plan->CopiarABase(destino->plan);
    state.PauseTiming();
    if (TareaAllSet(destino->base).GetNum() != n) std::abort();
    destino.reset();
    state.ResumeTiming();
  }
  PorActividad(state);
}
BENCHMARK(BM_CopiarPlanCodigosRepetidos)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond)->Iterations(1);

// A plan whose one chapter has a chain of n chapters below it, each with an activity, copied into
// the plan of another database: the copy hangs each chapter's copy once its own subtree is copied.
void BM_CopiarCapitulosEncadenados(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  BaseAparte origen;
  {
    PtTransaction lote(origen.base);
    CapituloActividades* padre = nullptr;
    for (int i = 0; i < n; ++i) {
      auto* capitulo = new CapituloActividades();
      capitulo->Assign(origen.base);
      capitulo->AsignarCodigo(PtString("N" + std::to_string(i)));
      capitulo->Store(0);
      auto* tarea = NuevaTarea(origen.base, static_cast<float>(1 + i % 9));
      capitulo->AnadirTarea(tarea);
      tarea->Forget();
      if (padre) {
        padre->AnadirSubcapitulo(capitulo);
        padre->Store(0);
        padre->Forget();
      } else {
        origen.plan->AnadirCapitulo(capitulo);
        origen.plan->Store(0);
      }
      capitulo->Store(0);
      padre = capitulo;
    }
    if (padre) padre->Forget();
    if (lote.Commit() != 0) std::abort();
  }
  for (auto _ : state) {
    (void)_;
    state.PauseTiming();
    auto destino = std::make_unique<BaseAparte>();
    state.ResumeTiming();
    origen.plan->CopiarABase(destino->plan);
    state.PauseTiming();
    if (CapituloActividadesAllSet(destino->base).GetNum() != n) std::abort();
    destino.reset();
    state.ResumeTiming();
  }
  PorActividad(state);
}
BENCHMARK(BM_CopiarCapitulosEncadenados)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1);

// A plan of n loose activities, all with the empty code, each after the one before it, copied into
// another database that holds its first copy already: every activity of the destination is a
// candidate, loose in the destination plan, so the second copy reads once what holds them, takes
// each for one source activity, finds its link there and adds nothing.
void BM_CopiarPlanSobreSuCopia(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  BaseAparte origen;
  {
    PtTransaction lote(origen.base);
    Tarea* anterior = nullptr;
    for (int i = 0; i < n; ++i) {
      auto* tarea = NuevaTarea(origen.base, static_cast<float>(1 + i % 9));
      origen.plan->AnadirTarea(tarea);
      if (anterior) {
        tarea->AnadirPredecesora(anterior, Tarea::kFinComienzo, 0.0F);
        anterior->Forget();
      }
      anterior = tarea;
    }
    if (anterior) anterior->Forget();
    origen.plan->Store(0);
    if (lote.Commit() != 0) std::abort();
  }
  for (auto _ : state) {
    (void)_;
    state.PauseTiming();
    auto destino = std::make_unique<BaseAparte>();
    origen.plan->CopiarABase(destino->plan);
    state.ResumeTiming();
    origen.plan->CopiarABase(destino->plan);
    state.PauseTiming();
    if (TareaAllSet(destino->base).GetNum() != n || PredecesoraAllSet(destino->base).GetNum() != n - 1)
      std::abort();
    destino.reset();
    state.ResumeTiming();
  }
  PorActividad(state);
}
BENCHMARK(BM_CopiarPlanSobreSuCopia)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
