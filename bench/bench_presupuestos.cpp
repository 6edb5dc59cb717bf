// A budget of 1 000 chapters in three levels (10 first-level chapters, 9 below each, 10 below
// those) and 20 000 priced items spread over the leaf chapters, in a real store reopened before
// timing, and the same shape ten times as large: the pre-order listing of the chapters, the parent
// and the budget of every chapter, and the collection of the priced items.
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
#include "works/obras.h"

namespace {

constexpr int kPrimerNivel = 10;
constexpr int kSegundoNivel = 9;
constexpr int kTercerNivel = 10;
constexpr int kPartidas = 20000;
constexpr int kUnidades = 500;

// Each benchmark builds its own store under this name; `Reabrir` closes and reopens it, which the
// benchmark calls once after building.
struct Almacen : AlmacenBench {
  Almacen() : AlmacenBench("bench_presupuestos") {}
};

// Returns the chapter attached to the base but not yet stored; the caller stores it once its
// subchapters or items are added.
CapituloPresupuesto* NuevoCapitulo(PtBase* base, const std::string& codigo) {
  auto* capitulo = new CapituloPresupuesto(PtString(codigo));
  capitulo->Assign(base);
  return capitulo;
}

// The budget "P" with `escala` times the shape above; everything stored in one transaction.
void Construir(PtBase* base, int escala) {
  base->BeginTransaction();
  std::vector<UnidadDeObra*> unidades;
  for (int u = 0; u < kUnidades; ++u) {
    auto* unidad = new UnidadDeObra();
    unidad->Assign(base);
    unidad->AsignarCodigo(PtString("U" + std::to_string(u)));
    unidad->Store(0);
    unidades.push_back(unidad);
  }
  auto* presupuesto = new Presupuesto();
  presupuesto->Assign(base);
  presupuesto->PonerCodigo("P");
  // Leaf chapters (the third level) number 900 × escala, since only the first level grows with the
  // scale.
  const int hojas = kPrimerNivel * kSegundoNivel * kTercerNivel * escala;
  const int total = kPartidas * escala;
  int partidas = 0;
  int hoja = 0;
  for (int a = 0; a < kPrimerNivel * escala; ++a) {
    CapituloPresupuesto* primero = NuevoCapitulo(base, std::to_string(a));
    primero->PonerNivel(1);
    for (int b = 0; b < kSegundoNivel; ++b) {
      CapituloPresupuesto* segundo = NuevoCapitulo(base, std::to_string(a) + "." + std::to_string(b));
      primero->AnadirSubcapitulo(segundo);
      for (int c = 0; c < kTercerNivel; ++c) {
        // A third-level code extends its parent's code, e.g. "3.4" gives "3.4.0" to "3.4.9".
        CapituloPresupuesto* tercero =
            NuevoCapitulo(base, segundo->ObtenerCodigo().Narrow() + "." + std::to_string(c));
        segundo->AnadirSubcapitulo(tercero);
        ++hoja;
        // Running share of the items owed after this leaf, taken in 64 bits because total × hoja
        // reaches 1.8e9 at scale 10. At scale 1 (20 000 items, 900 leaves) leaf 1 ends at 22 and
        // leaf 2 at 44, so each leaf gets 22 or 23 items, and the last leaf (hoja = hojas) ends
        // exactly at total.
        const int hasta = static_cast<int>(static_cast<int64_t>(total) * hoja / hojas);
        for (; partidas < hasta; ++partidas) {
          auto* partida = new PartidaPrecio(tercero);
          partida->Assign(base);
          // Units are reused cyclically, 40 items per unit at scale 1.
          partida->PonerUnidad(unidades[static_cast<size_t>(partidas % kUnidades)]);
          partida->Store(0);
          tercero->AnadirPartida(partida);
          partida->Forget();
        }
        tercero->Store(0);
        tercero->Forget();
      }
      segundo->Store(0);
      segundo->Forget();
    }
    primero->Store(0);
    // The first-level chapter is stored with its whole subtree before the budget takes it.
    presupuesto->AnadirCapitulo(primero);
    primero->Forget();
  }
  presupuesto->Store(0);
  presupuesto->Forget();
  for (UnidadDeObra* u : unidades) u->Forget();
  base->CommitTransaction();
}

double Segundos(std::chrono::steady_clock::time_point desde) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - desde).count();
}

void ListadosDelPresupuesto(benchmark::State& state) {
  const int escala = static_cast<int>(state.range(0));
  Almacen almacen;
  Construir(almacen.base, escala);
  // Building happens untimed; after reopening, each iteration times only the three phases below.
  almacen.Reabrir();
  double listar = 0;
  double padres = 0;
  double reunir = 0;
  for (auto _ : state) {
    (void)_;
    PresupuestoAllSet presupuestos(almacen.base);
    Presupuesto* presupuesto = nullptr;
    presupuestos.Get(presupuesto, 0);
    auto inicio = std::chrono::steady_clock::now();
    CapituloPresupuestoOnDemandLSet lista(almacen.base);
    presupuesto->ListarCapitulos(lista);
    listar = Segundos(inicio);
    inicio = std::chrono::steady_clock::now();
    int conPresupuesto = 0;
    for (int i = 0; i < lista.GetNum(); ++i) {
      CapituloPresupuesto* capitulo = nullptr;
      lista.Get(capitulo, i);
      // First-level chapters may have no parent, so each result is checked before it is released.
      if (CapituloPresupuesto* padre = capitulo->CapituloPadre()) padre->Forget();
      if (Presupuesto* suyo = capitulo->ObtenerPresupuesto()) {
        ++conPresupuesto;
        suyo->Forget();
      }
      capitulo->Forget();
    }
    padres = Segundos(inicio);
    inicio = std::chrono::steady_clock::now();
    PartidaOnDemandLSet partidas(almacen.base);
    presupuesto->ReunirPartidas(partidas);
    reunir = Segundos(inicio);
    // At scale 1 the chapter count is 10 × (1 + 9 × 11) = 1 000. Every listed chapter must report
    // its budget.
    if (lista.GetNum() != kPrimerNivel * escala * (1 + kSegundoNivel * (1 + kTercerNivel)) ||
        conPresupuesto != lista.GetNum() || partidas.GetNum() != kPartidas * escala)
      state.SkipWithError("unexpected counts");
    presupuesto->Forget();
    // Manual time is the sum of the three phases; fetching the budget itself is left out.
    state.SetIterationTime(listar + padres + reunir);
  }
  state.counters["capitulos"] = kPrimerNivel * escala * (1 + kSegundoNivel * (1 + kTercerNivel));
  state.counters["partidas"] = kPartidas * escala;
  state.counters["listar_ms"] = listar * 1000;
  state.counters["padre_y_presupuesto_ms"] = padres * 1000;
  state.counters["reunir_partidas_ms"] = reunir * 1000;
}

// One iteration per scale, because each scale builds its store once and the build is costly.
BENCHMARK(ListadosDelPresupuesto)
    ->Arg(1)
    ->Arg(10)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
