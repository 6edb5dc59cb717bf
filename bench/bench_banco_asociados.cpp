// Associated concepts on a large database: loading 100 000 of them (their component is resolved
// only when asked for), and the same load when each is asked for the element its code names.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "bank/banco.h"
#include "bank/companeros_banco.h"
#include "bench/almacen_bench.h"

namespace {

constexpr int kConceptos = 100000;
constexpr int kElementos = 1000;  // the concepts' codes name these elements

struct Datos : AlmacenBench {
  Datos() : AlmacenBench("bench_asociados") {
    PonerBanco(kMonedaEuro);
    base->BeginTransaction();
    for (int n = 0; n < kElementos; ++n) {
      auto* e = new Elemento();
      e->AsignarCodigo(("E" + std::to_string(n)).c_str());
      e->Assign(base);
      e->Store(0);
      e->Forget();
    }
    for (int n = 0; n < kConceptos; ++n) {
      auto* c = new ConceptoAsociado();
      c->AsignarCodigo(("E" + std::to_string(n % kElementos)).c_str());
      c->Assign(base);
      c->Store(0);
      c->Forget();
    }
    if (base->CommitTransaction() != 0) std::abort();
  }
};

Datos& Compartidos() {
  static Datos datos;
  return datos;
}

// Loads every concept of the extent (each load activates it) and gives it up.
template <class Cada>
void Cargar(benchmark::State& state, Cada cada) {
  Datos& d = Compartidos();
  while (state.KeepRunning()) {
    ConceptoAsociadoAllSet todos(d.base);
    int cargados = 0;
    for (int k = 0; k < todos.GetNum(); ++k) {
      ConceptoAsociado* c = nullptr;
      if (todos.Get(c, k) < 0 || !c) continue;
      cada(*c);
      todos.Unget(c);
      ++cargados;
    }
    if (cargados != kConceptos) state.SkipWithError("wrong number of concepts");
  }
  state.SetItemsProcessed(state.iterations() * kConceptos);
}

void BM_CargarConceptosAsociados(benchmark::State& state) {
  Cargar(state, [](ConceptoAsociado&) {});
}
BENCHMARK(BM_CargarConceptosAsociados)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CargarConceptosAsociadosYResolver(benchmark::State& state) {
  Cargar(state, [](ConceptoAsociado& c) {
    if (Elemento* e = c.Elemento()) e->Forget();
  });
}
BENCHMARK(BM_CargarConceptosAsociadosYResolver)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
