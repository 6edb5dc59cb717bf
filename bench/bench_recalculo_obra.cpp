// The work's full recalculation over a works database of the corpus file's size - every decomposed
// unit of the file, a PREEJEMAT budget of 44 chapters holding 4 400 priced items priced by them -
// and over one ten times as large built from it (codes suffixed).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/almacen_bench.h"
#include "persistence/retenido.h"
#include "tests/bank/cargador_corpus.h"
#include "works/obra.h"

namespace {

constexpr const char* kCorpus = KALVIO_SOURCE_DIR "/tests/data/budget-2016-large.bc3";
constexpr int kCapitulos = 44;
constexpr int kPartidasPorCapitulo = 100;

struct ObraCorpus {
  AlmacenBench almacen{"bench_recalculo"};
  Obra* obra = nullptr;
  int unidades = 0;
  int partidas = 0;

  explicit ObraCorpus(int copias) {
    PtBase* base = almacen.base;
    almacen.PonerBanco(kMonedaEuro);
    PtTransaction lote(base);
    obra = new Obra();
    obra->Assign(base);
    auto* pem = new Presupuesto();
    pem->Assign(base);
    pem->PonerCodigo("PREEJEMAT");
    pem->Store(0);
    obra->PonerPresupuestoEjecucionMaterial(pem);
    obra->Store(0);
    for (int n = 0; n < copias; ++n) {
      const std::string sufijo = copias == 1 ? std::string() : "_" + std::to_string(n);
      const auto ds = CargarCorpus(kCorpus, base, sufijo);
      std::vector<UnidadDeObra*> usadas;
      UnidadDeObraAllSet todas(base);
      IteradorUnidadDeObra cursor(&todas);
      for (const auto& d : ds) {
        auto* u = dynamic_cast<UnidadDeObra*>(cursor.Buscar(d.unidad.c_str()));
        if (!u) continue;
        u->Remember();
        usadas.push_back(u);
      }
      unidades += static_cast<int>(usadas.size());
      for (int c = 0; c < kCapitulos; ++c) {
        auto* capitulo = new CapituloPresupuesto(PtString("C" + std::to_string(c) + sufijo));
        capitulo->Assign(base);
        capitulo->Store(0);
        for (int i = 0; i < kPartidasPorCapitulo; ++i) {
          UnidadDeObra* u = usadas[static_cast<size_t>(c * kPartidasPorCapitulo + i) % usadas.size()];
          auto* partida = new PartidaPrecio(capitulo, u);
          partida->Assign(base);
          partida->PonerCantidad1(1.0 + i % 7);
          partida->Store(0);
          capitulo->AnadirPartida(partida);
          partida->Forget();
          ++partidas;
        }
        capitulo->Store(0);
        pem->AnadirCapitulo(capitulo);
        capitulo->Forget();
      }
      for (UnidadDeObra* u : usadas) u->Forget();
    }
    pem->Store(0);
    pem->Forget();
    lote.Commit();
  }
  ~ObraCorpus() { obra->Forget(); }
  ObraCorpus(const ObraCorpus&) = delete;
  ObraCorpus& operator=(const ObraCorpus&) = delete;
};

void Recalcular(benchmark::State& state, int copias) {
  ObraCorpus corpus(copias);
  for (auto _ : state) {
    (void)_;
    PtTransaction lote(corpus.almacen.base);
    corpus.obra->Recalcular();
    lote.Commit();
  }
  state.counters["unidades"] = corpus.unidades;
  state.counters["partidas"] = corpus.partidas;
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(corpus.partidas));
}

// Every unit and every item of the corpus-sized work recomputed, in one transaction. One run, as for
// the ten copies: the first recalculation of a fresh database costs more than the later ones, so
// both sizes are timed on their first.
void BM_RecalcularObraCorpus(benchmark::State& state) { Recalcular(state, 1); }
BENCHMARK(BM_RecalcularObraCorpus)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same over ten copies of it: at most eleven times as long.
void BM_RecalcularObraCorpusPorDiez(benchmark::State& state) { Recalcular(state, 10); }
BENCHMARK(BM_RecalcularObraCorpusPorDiez)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
