// Persistence layer over N = 100 000 geographic scopes stored in shuffled order: find by code with a
// cursor (through the code index), a walk of the extent in code order, and recording plus undoing
// one journal entry with 1 and with 10 000 snapshots in the snapshot database.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "persistence/ambito_geografico.h"
#include "persistence/operacion.h"
#include "persistence/registro_clases.h"

namespace {

constexpr int kN = 100000;

std::string Codigo(int n) {
  char texto[16];
  std::snprintf(texto, sizeof texto, "R%06d", n);
  return texto;
}

struct Bases {
  PtBase* obras = nullptr;
  std::map<int, PtBase*> copias;  // snapshot databases by the number of snapshots an undo finds there
  std::filesystem::path carpeta;
  Bases() {
    carpeta = std::filesystem::temp_directory_path() /
              ("bench_persistence_" + std::to_string(std::random_device()()));
    RegistrarClasesPersistencia();
    InitPOET();
    PtDictionary* diccionario = nullptr;
    PtBase::POET()->GetDictionary("LOCAL", "dict", diccionario);
    const std::string obras_ruta = (carpeta / "obras").string();
    if (diccionario->CreateBase(obras_ruta.c_str()) != 0) std::abort();
    PtBase::POET()->GetBase("LOCAL", obras_ruta.c_str(), obras, 2);
    std::vector<int> orden(kN);
    for (int k = 0; k < kN; ++k) orden[k] = k;
    std::shuffle(orden.begin(), orden.end(), std::mt19937(7));
    obras->BeginTransaction();
    for (int n : orden) {
      auto* a = new AmbitoGeografico();
      a->AsignarCodigo(Codigo(n));
      a->AsignarTexto("Region");
      a->Assign(obras);
      if (a->Store(0) != 0) std::abort();
      a->Forget();
    }
    if (obras->CommitTransaction() != 0) std::abort();
  }
  ~Bases() {
    DeinitPOET();
    std::filesystem::remove_all(carpeta);
  }

  // A snapshot database holding `instantaneas` - 1 snapshots of other scopes, so that an undo finds
  // its own among `instantaneas`; made on first use.
  PtBase* Copias(int instantaneas) {
    PtBase*& copia = copias[instantaneas];
    if (copia) return copia;
    const std::string ruta = (carpeta / ("copias" + std::to_string(instantaneas))).string();
    PtDictionary* diccionario = nullptr;
    PtBase::POET()->GetDictionary("LOCAL", "dict", diccionario);
    if (diccionario->CreateBase(ruta.c_str()) != 0) std::abort();
    PtBase::POET()->GetBase("LOCAL", ruta.c_str(), copia, 2);
    AmbitoGeograficoAllSet extension(obras);
    copia->BeginTransaction();
    for (int k = 1; k < instantaneas; ++k) {
      AmbitoGeografico* ambito = nullptr;
      if (extension.Get(ambito, k, 0) < 0) std::abort();
      ambito->CopiarEnBaseRegistrando(copia, kOperacionModificacion)->Forget();
      ambito->Forget();
    }
    if (copia->CommitTransaction() != 0) std::abort();
    return copia;
  }
};

Bases& Datos() {
  static Bases bases;
  return bases;
}

void BM_BuscarPorCodigo(benchmark::State& state) {
  AmbitoGeograficoAllSet extension(Datos().obras);
  IteradorAmbitoGeografico cursor(&extension);
  std::mt19937 azar(11);
  for (auto _ : state) {
    PtObject* a = cursor.Buscar(Codigo(static_cast<int>(azar() % kN)).c_str());
    if (!a) state.SkipWithError("not found");
    benchmark::DoNotOptimize(a);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BuscarPorCodigo);

void BM_RecorrerEnOrdenDeCodigo(benchmark::State& state) {
  AmbitoGeograficoAllSet extension(Datos().obras);
  extension.SortByIndex("codigoAmbitoGeograficoIX_");
  for (auto _ : state) {
    IteradorAmbitoGeografico cursor(&extension);
    const int total = cursor.Numero();
    for (int k = 0; k < total; ++k) benchmark::DoNotOptimize(k == 0 ? cursor.Primero() : cursor.Siguiente());
  }
  state.SetItemsProcessed(state.iterations() * kN);
}
BENCHMARK(BM_RecorrerEnOrdenDeCodigo)->Unit(benchmark::kMillisecond);

// Recording a kind-1 entry, changing the object and undoing the entry; state.range(0) is the number
// of snapshots in the snapshot database when the undo looks for its own.
void BM_RegistrarYDeshacer(benchmark::State& state) {
  PtBase* copias = Datos().Copias(static_cast<int>(state.range(0)));
  AmbitoGeograficoAllSet extension(Datos().obras);
  IteradorAmbitoGeografico cursor(&extension);
  auto* objeto = static_cast<Turno*>(cursor.Buscar(Codigo(42).c_str()));
  if (!objeto) {
    state.SkipWithError("not found");
    return;
  }
  objeto->Remember();
  for (auto _ : state) {
    auto* entrada = new OperacionBase(objeto, copias, kOperacionModificacion);
    objeto->AsignarCadena2("cambiado");
    objeto->Store(0);
    PtObject* devuelto = entrada->Deshacer(copias);
    if (devuelto) devuelto->Forget();
    entrada->Borrar();
    entrada->Forget();
  }
  objeto->Forget();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RegistrarYDeshacer)->Arg(1)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
