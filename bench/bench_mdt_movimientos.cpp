// The project's work over its movements on a large study: 5 000 tasks and 20 000 routed movements
// on a trunk axis with 40 secondary axes. Carrying every movement out, two totals, one collection
// and writing every movement's lines of the text model file.
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "mdt/conexion.h"
#include "mdt/eje.h"
#include "mdt/elemento.h"
#include "mdt/indice_tareas.h"
#include "mdt/movimiento.h"
#include "mdt/perfil.h"
#include "mdt/proyecto.h"
#include "mdt/tarea.h"
#include "mdt/ubicacion.h"

namespace {

constexpr int kEjes = 41;  // the trunk and 40 secondary axes
constexpr int kTareas = 5000;
constexpr int kMovimientos = 20000;

// One study is built and shared by every benchmark in this file. Its movements belong to the cut
// tasks. After each run, DeshacerTodo brings the study back to the same state.
struct Estudio {
  mdt::Proyecto proyecto{"P", ""};
  std::vector<std::shared_ptr<mdt::Tarea>> cortes;
  std::vector<std::string> destinos;

  Estudio() {
    std::vector<std::shared_ptr<mdt::Eje>> ejes;
    for (int e = 0; e < kEjes; ++e) {
      const std::string codigo = e == 0 ? "TR" : "E" + std::to_string(e);
      auto eje = std::make_shared<mdt::Eje>(codigo, codigo, 0, 20000, e == 0);
      proyecto.AgregarArea(eje);
      ejes.push_back(eje);
    }
    // Profiles go only on the trunk, every 40 from 0 to 20 000: 501 profiles.
    for (int s = 0; s <= 20000; s += 40) {
      auto perfil = std::make_shared<Perfil>();
      perfil->SetEstacion(s);
      ejes[0]->GetPerfiles().push_back(perfil);
    }
    auto acopio = std::make_shared<mdt::Area>("A1", "A1", false, false, false, true);
    proyecto.AgregarArea(acopio);
    mdt::Elemento material("M", &proyecto, false);
    material.SetNombre("Tierra");
    // Task i sits on axis i % 41. When i % 50 == 49 (100 tasks, all odd), the task is a spoil tip
    // on the stockpile area. Any other even i is a cut with a positive quantity (2 500 cuts). Any
    // other odd i is a plain task with a negative quantity (2 400 fills).
    for (int i = 0; i < kTareas; ++i) {
      const auto& eje = ejes[i % kEjes];
      // Stretches start 160 apart along each axis. The last task, 4999, starts at 121 × 160 = 19
      // 360, so its range of 100 stays within the axis length of 20 000.
      const int inicial = (i / kEjes) * 160;
      std::shared_ptr<mdt::Tarea> t;
      std::string codigo;
      if (i % 50 == 49) {
        codigo = "AC" + std::to_string(i);
        t = std::make_shared<mdt::Vertedero>(codigo, "", "m3", 1e9, 1e9, 0, 0, true);
      } else if (i % 2 == 0) {
        codigo = "D" + std::to_string(i) + "_" + eje->GetCodigo();
        t = std::make_shared<mdt::TareaConAcarreos>(codigo, "", "m3", 1e9, 1e9, material);
      } else {
        codigo = "T" + std::to_string(i) + "_" + eje->GetCodigo();
        t = std::make_shared<mdt::Tarea>(codigo, "", "m3", -1e9, -1e9);
      }
      proyecto.AgregarTarea(t);
      const std::shared_ptr<mdt::Area> area = i % 50 == 49 ? acopio : std::shared_ptr<mdt::Area>(eje);
      auto u = std::make_shared<Ubicacion>(t, area, inicial, inicial + 100, t->GetCantidadInicial());
      t->SetUbicacion(u);
      // The list of destinations holds the location names of all 2 500 fills and spoil tips.
      if (i % 2 == 0 && i % 50 != 49)
        cortes.push_back(t);
      else
        destinos.push_back(u->GetNombre());
    }
    for (int m = 0; m < kMovimientos; ++m) {
      // Only cut tasks go into cortes, so the reference cast holds. Movement m runs from cut m %
      // 2500 to destination (7m) % 2500.
      auto& corte = dynamic_cast<mdt::TareaConAcarreos&>(*cortes[m % cortes.size()]);
      mdt::Movimiento movimiento(corte.GetUbicacion()->GetNombre(), destinos[(m * 7) % destinos.size()],
                                 &proyecto);
      // The quantity lies in 1 to 40 and the distance in 50 to 3049.
      movimiento.SetCantidad(1 + m % 40);
      movimiento.SetDistancia(50 + (m * 37) % 3000);
      // The route is a secondary axis, the trunk twice, then another secondary axis. The names E1
      // to E40 match the axes created above.
      movimiento.AgregarNodo(mdt::Nodo("E" + std::to_string(1 + m % 40), m % 1000));
      movimiento.AgregarNodo(mdt::Nodo("TR", (m * 13) % 20000));
      movimiento.AgregarNodo(mdt::Nodo("TR", (m * 17) % 20000));
      movimiento.AgregarNodo(mdt::Nodo("E" + std::to_string(1 + (m * 3) % 40), m % 700));
      corte.AgregarMovimiento(movimiento);
    }
  }

  // The project's movement list is taken once. An open task index then stays alive while every
  // movement is undone, as it does while the writer runs.
  void DeshacerTodo() {
    std::vector<std::shared_ptr<mdt::Movimiento>> todos;
    proyecto.ListarMovimientos(todos);
    const mdt::IndiceTareasAbierto indice(proyecto);
    for (const auto& m : todos) m->Deshacer();
  }
};

Estudio& EstudioCompartido() {
  static Estudio estudio;
  return estudio;
}

// Undoing all movements is not timed, and it lets each iteration start from the unexecuted study.
void BM_EjecutarMovimientos(benchmark::State& state) {
  Estudio& e = EstudioCompartido();
  for (auto _ : state) {
    benchmark::DoNotOptimize(e.proyecto.EjecutarMovimientos());
    state.PauseTiming();
    e.DeshacerTodo();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_EjecutarMovimientos)->Unit(benchmark::kMillisecond);

void BM_TotalMovidoInterno(benchmark::State& state) {
  Estudio& e = EstudioCompartido();
  for (auto _ : state) benchmark::DoNotOptimize(e.proyecto.TotalMovidoInterno());
}
BENCHMARK(BM_TotalMovidoInterno)->Unit(benchmark::kMillisecond);

void BM_DistanciaMediaAAcopios(benchmark::State& state) {
  Estudio& e = EstudioCompartido();
  for (auto _ : state) benchmark::DoNotOptimize(e.proyecto.DistanciaMediaAAcopios());
}
BENCHMARK(BM_DistanciaMediaAAcopios)->Unit(benchmark::kMillisecond);

void BM_ListarMovimientosNoExplanada(benchmark::State& state) {
  Estudio& e = EstudioCompartido();
  for (auto _ : state) {
    std::vector<std::shared_ptr<mdt::Movimiento>> lista;
    benchmark::DoNotOptimize(e.proyecto.ListarMovimientosNoExplanada(lista));
  }
}
BENCHMARK(BM_ListarMovimientosNoExplanada)->Unit(benchmark::kMillisecond);

// What the text model writer does: every routed movement's lines, under one open index.
void BM_EscribirMovimientos(benchmark::State& state) {
  Estudio& e = EstudioCompartido();
  std::vector<std::shared_ptr<mdt::Movimiento>> conRuta;
  e.proyecto.ListarMovimientosConRuta(conRuta);
  for (auto _ : state) {
    std::ostringstream salida;
    // The index is built inside the timed loop, so its cost is part of each write.
    const mdt::IndiceTareasAbierto indice(e.proyecto);
    for (const auto& m : conRuta) m->EscribirTexto(salida);
    benchmark::DoNotOptimize(salida.str().size());
  }
}
BENCHMARK(BM_EscribirMovimientos)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
