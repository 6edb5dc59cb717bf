// The bank root's by-database accessors on a database holding N = 100 000 other objects and a bank:
// nanoseconds per call once the root is cached, and the cost of a call that finds the root again
// (the first call for a base, and every call without the cache).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "bank/acceso_banco.h"
#include "bank/banco.h"
#include "bank/cache_banco.h"
#include "models/registro_clases_modelos.h"
#include "persistence/ambito_geografico.h"

namespace {

constexpr int kN = 100000;

struct Datos {
  PtBase* base = nullptr;
  AmbitoGeografico* objeto = nullptr;  // an object of the base, for Turno::ObtenerDecimales
  std::filesystem::path carpeta;
  Datos() {
    carpeta =
        std::filesystem::temp_directory_path() / ("bench_banco_" + std::to_string(std::random_device()()));
    RegistrarClasesModelos();
    InitPOET();
    PtDictionary* diccionario = nullptr;
    PtBase::POET()->GetDictionary("LOCAL", "dict", diccionario);
    const std::string ruta = (carpeta / "banco").string();
    if (diccionario->CreateBase(ruta.c_str()) != 0) std::abort();
    PtBase::POET()->GetBase("LOCAL", ruta.c_str(), base, 2);
    base->BeginTransaction();
    for (int n = 0; n < kN; ++n) {
      auto* a = new AmbitoGeografico();
      a->AsignarCodigo(std::to_string(n));
      a->Assign(base);
      if (a->Store(0) != 0) std::abort();
      if (n == kN / 2) {
        objeto = a;  // kept held
      } else {
        a->Forget();
      }
    }
    auto* banco = new Banco();
    banco->AsignarCodigo("BANCO");
    banco->Assign(base);
    if (banco->Store(0) != 0) std::abort();
    banco->Activate();
    banco->Forget();
    if (base->CommitTransaction() != 0) std::abort();
  }
  ~Datos() {
    objeto->Forget();
    DeinitPOET();
    std::filesystem::remove_all(carpeta);
  }
};

Datos& D() {
  static Datos datos;
  return datos;
}

template <class Llamada>
void Medir(benchmark::State& state, Llamada llamada) {
  PtBase* base = D().base;
  benchmark::DoNotOptimize(llamada(base));  // the first call finds and keeps the root
  for (auto _ : state) benchmark::DoNotOptimize(llamada(base));
  state.SetItemsProcessed(state.iterations());
}

void BM_ObtenerPrecioActual(benchmark::State& state) { Medir(state, ObtenerPrecioActual); }
BENCHMARK(BM_ObtenerPrecioActual);

void BM_MonedaBancoTipoEuro(benchmark::State& state) { Medir(state, MonedaBancoTipoEuro); }
BENCHMARK(BM_MonedaBancoTipoEuro);

void BM_DecimalesBancoModificados(benchmark::State& state) { Medir(state, DecimalesBancoModificados); }
BENCHMARK(BM_DecimalesBancoModificados);

void BM_TurnoObtenerDecimales(benchmark::State& state) {
  Medir(state, [](PtBase*) { return D().objeto->ObtenerDecimales(); });
}
BENCHMARK(BM_TurnoObtenerDecimales);

// ObtenerBanco with its release, as callers that need the bank itself use it.
void BM_ObtenerBancoYLiberar(benchmark::State& state) {
  Medir(state, [](PtBase* base) {
    Banco* banco = ObtenerBanco(base);
    const int precio = banco->PrecioActual();
    banco->Forget();
    return precio;
  });
}
BENCHMARK(BM_ObtenerBancoYLiberar);

// A call that must find the root again: the extent read and the hold (the bank stays in memory).
void BM_PrimeraLlamadaDeUnaBase(benchmark::State& state) {
  PtBase* base = D().base;
  Banco* retenido = ObtenerBanco(base);  // keeps the bank loaded, as any caller holding it would
  for (auto _ : state) {
    OlvidarBancoEnCache(base);
    benchmark::DoNotOptimize(ObtenerPrecioActual(base));
  }
  retenido->Forget();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrimeraLlamadaDeUnaBase);

// What every call would cost if the root were found and released each time with nobody else
// holding it: the extent read, the load of the stored bank and its activation.
void BM_SinCache(benchmark::State& state) {
  PtBase* base = D().base;
  for (auto _ : state) {
    OlvidarBancoEnCache(base);
    benchmark::DoNotOptimize(ObtenerPrecioActual(base));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SinCache);

}  // namespace
