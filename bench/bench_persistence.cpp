// Persistence layer over N = 100 000 geographic scopes stored in shuffled order: find by code with a
// cursor (through the code index), a walk of the extent in code order, and recording plus undoing
// one journal entry.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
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
  PtBase* copias = nullptr;
  std::filesystem::path carpeta;
  Bases() {
    carpeta = std::filesystem::temp_directory_path() /
              ("bench_persistence_" + std::to_string(std::random_device()()));
    RegistrarClasesPersistencia();
    InitPOET();
    PtDictionary* diccionario = nullptr;
    PtBase::POET()->GetDictionary("LOCAL", "dict", diccionario);
    const std::string obras_ruta = (carpeta / "obras").string(), copias_ruta = (carpeta / "copias").string();
    if (diccionario->CreateBase(obras_ruta.c_str()) != 0 || diccionario->CreateBase(copias_ruta.c_str()) != 0)
      std::abort();
    PtBase::POET()->GetBase("LOCAL", obras_ruta.c_str(), obras, 2);
    PtBase::POET()->GetBase("LOCAL", copias_ruta.c_str(), copias, 2);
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

void BM_RegistrarYDeshacer(benchmark::State& state) {
  AmbitoGeograficoAllSet extension(Datos().obras);
  IteradorAmbitoGeografico cursor(&extension);
  auto* objeto = static_cast<Turno*>(cursor.Buscar(Codigo(42).c_str()));
  if (!objeto) {
    state.SkipWithError("not found");
    return;
  }
  objeto->Remember();
  for (auto _ : state) {
    auto* entrada = new OperacionBase(objeto, Datos().copias, kOperacionModificacion);
    objeto->AsignarCadena2("cambiado");
    objeto->Store(0);
    PtObject* devuelto = entrada->Deshacer(Datos().copias);
    if (devuelto) devuelto->Forget();
    entrada->Borrar();
    entrada->Forget();
  }
  objeto->Forget();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RegistrarYDeshacer)->Unit(benchmark::kMicrosecond);

}  // namespace
