// Parametric concepts: combinations enumerated per second over a description of 4 parameters of 6
// options, 10 definitions and 3 error statements; and the find of a parametric concept by code
// among N = 10 000 through the code index (target under 20 us); and the parametric generator asked
// for a code of no family in a store of 1 000 parametric concepts, as the import asks for every
// missing decomposition code (target under 100 us).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "models/registro_clases_modelos.h"
#include "specs/concepto_parametrico.h"
#include "specs/generador_parametrico.h"

namespace {

constexpr int kN = 10000;

void Describir(ConceptoParametrico& c) {
  for (const char* etiqueta : {"TIPO", "ACABADO", "CEMENTO", "ARIDO"}) {
    c.AnadirParametro(etiqueta);
    c.AnadirOpciones("uno\\dos\\tres\\cuatro\\cinco\\seis\\");
  }
  const char* definiciones[] = {
      "BASE=100+10*%A",  "FACTOR=1+%B/4",  "PRECIO=BASE*FACTOR", "ANCHO=%C*0.25",      "ALTO=%D*0.5",
      "AREA=ANCHO*ALTO", "PESO=AREA*2500", "COSTE=PESO*0.12",    "TOTAL=COSTE+PRECIO", "LIMITE=500"};
  for (const char* d : definiciones) c.AnadirDefinicion(d);
  c.AnadirLineaError("$E=\"Demasiado pesado\"");
  c.AnadirLineaError("%E=TOTAL>LIMITE*4");
  c.AnadirLineaError("%E=(%A=6)*(%D=6)");
}

void BM_GenerarCombinaciones(benchmark::State& state) {
  ConceptoParametrico c("BENCH0$");
  Describir(c);
  int64_t combinaciones = 0;
  for (auto _ : state) {
    c.GenerarCombinaciones();
    combinaciones += c.TotalCombinaciones();
  }
  state.counters["validas"] = c.NumeroCombinacionesGeneradas();
  state.counters["combinaciones/s"] =
      benchmark::Counter(static_cast<double>(combinaciones), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GenerarCombinaciones)->Unit(benchmark::kMillisecond);

std::string Codigo(int n) { return "P" + std::to_string(100000 + n) + "$"; }

struct Datos {
  PtBase* base = nullptr;
  std::filesystem::path carpeta;
  explicit Datos(int numero = kN) {
    carpeta = std::filesystem::temp_directory_path() /
              ("bench_parametricos_" + std::to_string(std::random_device()()));
    RegistrarClasesModelos();
    InitPOET();
    PtDictionary* diccionario = nullptr;
    PtBase::POET()->GetDictionary("LOCAL", "dict", diccionario);
    const std::string ruta = (carpeta / "banco").string();
    if (diccionario->CreateBase(ruta.c_str()) != 0) std::abort();
    PtBase::POET()->GetBase("LOCAL", ruta.c_str(), base, 2);
    std::vector<int> orden(static_cast<size_t>(numero));
    for (int n = 0; n < numero; ++n) orden[static_cast<size_t>(n)] = n;
    std::shuffle(orden.begin(), orden.end(), std::mt19937(7));
    base->BeginTransaction();
    for (int n : orden) {
      auto* c = new ConceptoParametrico(Codigo(n).c_str());
      c->AsignarResumenConcepto("Concepto parametrico");
      c->Assign(base);
      if (c->Store(0) != 0) std::abort();
      c->Forget();
    }
    if (base->CommitTransaction() != 0) std::abort();
  }
  ~Datos() {
    DeinitPOET();
    std::filesystem::remove_all(carpeta);
  }
};

Datos& Base() {
  static Datos datos;
  return datos;
}

void BM_BuscarPorCodigo(benchmark::State& state) {
  Datos& datos = Base();
  ConceptoParametricoAllSet conceptos(datos.base);
  IteradorConceptoParametrico cursor(&conceptos);
  std::mt19937 azar(11);
  std::uniform_int_distribution<int> cual(0, kN - 1);
  for (auto _ : state) {
    const PtString codigo(Codigo(cual(azar)));
    if (!cursor.BuscarCodigo(codigo)) std::abort();
  }
}
BENCHMARK(BM_BuscarPorCodigo)->Unit(benchmark::kMicrosecond);

void BM_GenerarSinFamilia(benchmark::State& state) {
  static Datos datos(1000);
  GeneradorParametrico generador(datos.base, datos.base);
  int n = 0;
  for (auto _ : state) {
    // Codes whose six-character prefix names no family.
    generador.Generar(PtString(("Q" + std::to_string(100000 + (n++ % 1000)) + "ab").c_str()));
  }
}
BENCHMARK(BM_GenerarSinFamilia)->Unit(benchmark::kMicrosecond);

}  // namespace
