// The chapter tree of a budget of 4 400 priced items (the corpus budget's count) in 300 chapters -
// 20 first-level chapters of 14 leaf chapters each, every leaf ending in a percentage item of
// general expenses on what comes before it - and the same shape ten times as large, in a real
// store reopened before each timing: the recomputation of the whole tree from its root chapter.
// Each item's amount is computed once per recomputation, so the time grows with the items.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bank/banco.h"
#include "bank/porcentaje.h"
#include "bank/unidad_de_obra.h"
#include "bench/almacen_bench.h"

namespace {

constexpr int kPrimerNivel = 20;
constexpr int kHojas = 14;
constexpr int kPartidas = 4400;
constexpr int kUnidades = 500;

// A euro bank, units with a stored price, the percentage "%GG" (13) and the root chapter "R" with
// `escala` times the shape above; one transaction.
void Construir(PtBase* base, int escala) {
  base->BeginTransaction();
  std::vector<UnidadDeObra*> unidades = BancoYUnidadesConPrecio(base, kUnidades);
  auto* porcentaje = new Porcentaje();
  porcentaje->Assign(base);
  porcentaje->AsignarCodigo(PtString("%GG"));
  porcentaje->AnadirValor(13.0);
  porcentaje->Store(0);
  auto* raiz = new CapituloPresupuesto(PtString("R"));
  raiz->Assign(base);
  const int hojas = kPrimerNivel * kHojas * escala;
  const int total = kPartidas * escala;
  int partidas = 0;
  int hoja = 0;
  for (int a = 0; a < kPrimerNivel * escala; ++a) {
    auto* primero = new CapituloPresupuesto(PtString(std::to_string(a)));
    primero->Assign(base);
    for (int b = 0; b < kHojas; ++b) {
      auto* capitulo = new CapituloPresupuesto(PtString(std::to_string(a) + "." + std::to_string(b)));
      capitulo->Assign(base);
      primero->AnadirSubcapitulo(capitulo);
      ++hoja;
      const int hasta = static_cast<int>(static_cast<int64_t>(total) * hoja / hojas);
      for (; partidas < hasta; ++partidas) {
        auto* partida = new PartidaPrecio(capitulo);
        partida->Assign(base);
        partida->PonerUnidad(unidades[static_cast<size_t>(partidas % kUnidades)]);
        partida->PonerCantidad1(1.0 + partidas % 7);
        partida->Store(0);
        capitulo->AnadirPartida(partida);
        partida->Forget();
      }
      auto* gastos = new PartidaPorcentaje(capitulo);
      gastos->PonerPorcentaje(porcentaje);
      gastos->Store(0);
      capitulo->AnadirPartida(gastos);
      gastos->Forget();
      capitulo->Store(0);
      capitulo->Forget();
    }
    primero->Store(0);
    raiz->AnadirSubcapitulo(primero);
    primero->Forget();
  }
  raiz->Store(0);
  raiz->Forget();
  porcentaje->Forget();
  for (UnidadDeObra* u : unidades) u->Forget();
  base->CommitTransaction();
}

CapituloPresupuesto* Raiz(PtBase* base) {
  CapituloPresupuestoAllSet capitulos(base);
  for (int i = 0; i < capitulos.GetNum(); ++i) {
    CapituloPresupuesto* capitulo = nullptr;
    capitulos.Get(capitulo, i);
    if (capitulo->ObtenerCodigo() == PtString("R")) return capitulo;
    capitulo->Forget();
  }
  return nullptr;
}

void ImporteDelArbol(benchmark::State& state) {
  const int escala = static_cast<int>(state.range(0));
  AlmacenBench almacen("bench_arbol_importes");
  Construir(almacen.base, escala);
  double importe = 0;
  double segundos = 0;
  for (auto _ : state) {
    (void)_;
    almacen.Reabrir();
    CapituloPresupuesto* raiz = Raiz(almacen.base);
    if (raiz == nullptr) {
      state.SkipWithError("no root chapter");
      break;
    }
    const auto inicio = std::chrono::steady_clock::now();
    importe = raiz->Importe().Valor();
    segundos = SegundosDesde(inicio);
    if (importe <= 0.0) state.SkipWithError("no amount");
    raiz->Forget();
    state.SetIterationTime(segundos);
  }
  state.counters["capitulos"] = (kPrimerNivel * (1 + kHojas)) * escala;
  state.counters["partidas"] = kPartidas * escala + kPrimerNivel * kHojas * escala;
  state.counters["importe"] = importe;
  state.counters["recalcular_ms"] = segundos * 1000;
}

BENCHMARK(ImporteDelArbol)->Arg(1)->Arg(10)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
