// Chapters and finds by code on large databases: the longest-prefix chapter of a ten-character
// unit code among 2 000 unit chapters, and the find of a code that only the last class of the
// order has (a parametric concept) among 100 000 concepts.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "bank/acceso_banco.h"
#include "bank/banco.h"
#include "bank/capitulo_unidades.h"
#include "bank/companeros_banco.h"
#include "bench/almacen_bench.h"
#include "specs/concepto_parametrico.h"

namespace {

constexpr int kCapitulos = 2000;
constexpr int kConceptos = 100000;

struct Datos : AlmacenBench {
  UnidadDeObra* unidad = nullptr;
  Banco* banco = nullptr;
  Datos() : AlmacenBench("bench_capitulos") {
    PonerBanco(kMonedaEuro);
    base->BeginTransaction();
    // Chapters "C0".."C1999" and below each one "Cn-x": codes of two to six characters.
    for (int n = 0; n < kCapitulos / 2; ++n) {
      for (const std::string& codigo : {"C" + std::to_string(n), "C" + std::to_string(n) + "-X"}) {
        auto* capitulo = new CapituloUnidades();
        capitulo->AsignarCodigo(codigo.c_str());
        capitulo->Assign(base);
        capitulo->Store(0);
        capitulo->Forget();
      }
    }
    for (int n = 0; n < kConceptos; ++n) {
      auto* elemento = new Elemento();
      elemento->AsignarCodigo(("E" + std::to_string(n)).c_str());
      elemento->Assign(base);
      elemento->Store(0);
      elemento->Forget();
    }
    auto* parametrico = new ConceptoParametrico();
    parametrico->AsignarCodigo("PARAM$");
    parametrico->Assign(base);
    parametrico->Store(0);
    parametrico->Forget();
    unidad = new UnidadDeObra(6, 2, base);
    unidad->AsignarCodigo("C999-XYZW9");  // ten characters; its chapter is "C999-X"
    unidad->Store(0);
    if (base->CommitTransaction() != 0) std::abort();
    banco = ObtenerBanco(base);
  }
};

Datos& Compartidos() {
  static Datos datos;
  return datos;
}

void BM_UnidadBuscarCapitulo(benchmark::State& state) {
  Datos& d = Compartidos();
  while (state.KeepRunning()) {
    CapituloUnidades* capitulo = d.unidad->BuscarCapitulo();
    if (!capitulo) state.SkipWithError("no chapter");
    benchmark::DoNotOptimize(capitulo);
    if (capitulo) capitulo->Forget();
  }
}
BENCHMARK(BM_UnidadBuscarCapitulo)->Unit(benchmark::kMicrosecond);

void BM_BancoBuscarConceptoPorCodigoUltimaClase(benchmark::State& state) {
  Datos& d = Compartidos();
  while (state.KeepRunning()) {
    PtObject* concepto = d.banco->BuscarConceptoPorCodigo("PARAM$");
    if (!concepto) state.SkipWithError("not found");
    benchmark::DoNotOptimize(concepto);
    if (concepto) concepto->Forget();
  }
}
BENCHMARK(BM_BancoBuscarConceptoPorCodigoUltimaClase)->Unit(benchmark::kMicrosecond);

}  // namespace
