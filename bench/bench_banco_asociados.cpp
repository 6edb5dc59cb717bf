// Associated concepts on a large database: loading 100 000 of them (their component is resolved
// only when asked for), and the same load when each is asked for the element its code names.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "bank/banco.h"
#include "bank/companeros_banco.h"
#include "bank/registro_clases_modelos.h"

namespace {

constexpr int kConceptos = 100000;
constexpr int kElementos = 1000;  // the concepts' codes name these elements

struct Datos {
  PtBase* base = nullptr;
  std::filesystem::path carpeta;
  Datos() {
    carpeta = std::filesystem::temp_directory_path() /
              ("bench_asociados_" + std::to_string(std::random_device()()));
    RegistrarClasesModelos();
    InitPOET();
    PtDictionary* diccionario = nullptr;
    PtBase::POET()->GetDictionary("LOCAL", "dict", diccionario);
    const std::string ruta = (carpeta / "banco").string();
    if (diccionario->CreateBase(ruta.c_str()) != 0) std::abort();
    PtBase::POET()->GetBase("LOCAL", ruta.c_str(), base, 2);
    auto* banco = new Banco();
    banco->Assign(base);
    banco->Store(0);
    banco->Forget();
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
  ~Datos() {
    PtBase::POET()->UngetBase(base);
    DeinitPOET();
    std::filesystem::remove_all(carpeta);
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
