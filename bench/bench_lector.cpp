// Reading the real budget file tests/data/budget-2016-large.bc3 through the FIEBDC-3 reader:
// records, fields and bytes per second of a pass that cuts every field, of the same pass with
// the DOS conversion on, of a pass that skips every record, of a bare character scan, and of a
// whole run's reading with every field cut (open, five passes).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "fiebdc/busqueda_registro.h"
#include "fiebdc/lector_fiebdc.h"

namespace {

const std::string kFichero = KALVIO_SOURCE_DIR "/tests/data/budget-2016-large.bc3";

// One pass as the record checks read it: every record found, its letter, and every field and
// sub-field cut. Answers the number of records; counts the fields and their bytes.
int64_t LeerPasada(LectorFiebdc& lector, int64_t& bytesCampos, int64_t& campos) {
  int64_t registros = 0;
  lector.Rebobinar();
  lector.LeerCaracter();
  while (BuscarInicioRegistro(lector)) {
    ++registros;
    lector.LeerCaracter();
    do {
      bytesCampos += static_cast<int64_t>(lector.LeerCampo("\\|", RecorteAmbos).size());
      ++campos;
    } while (lector.CaracterActual() == '|' || lector.CaracterActual() == '\\');
  }
  return registros;
}

void Contadores(benchmark::State& state, int64_t registros, int64_t bytes, int64_t campos = 0) {
  state.counters["registros/s"] =
      benchmark::Counter(static_cast<double>(registros), benchmark::Counter::kIsRate);
  if (campos > 0)
    state.counters["campos/s"] = benchmark::Counter(static_cast<double>(campos), benchmark::Counter::kIsRate);
  state.SetBytesProcessed(bytes);
}

void BM_PasadaConCampos(benchmark::State& state) {
  LectorFiebdc lector(state.range(0) != 0);
  lector.Abrir(kFichero, 4);
  int64_t registros = 0;
  int64_t bytesCampos = 0;
  int64_t campos = 0;
  for (auto _ : state) registros += LeerPasada(lector, bytesCampos, campos);
  benchmark::DoNotOptimize(bytesCampos);
  Contadores(state, registros, static_cast<int64_t>(state.iterations()) * lector.TamanoTotal(), campos);
  state.SetLabel(state.range(0) != 0 ? "ANSI" : "DOS 850");
}
BENCHMARK(BM_PasadaConCampos)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// A pass that skips every record, as the run passes over the records no check of the pass reads:
// each record found, its letter and its letter's field.
void BM_PasadaSaltandoRegistros(benchmark::State& state) {
  LectorFiebdc lector(true);
  lector.Abrir(kFichero, 4);
  int64_t registros = 0;
  for (auto _ : state) {
    lector.Rebobinar();
    lector.LeerCaracter();
    while (BuscarInicioRegistro(lector)) {
      ++registros;
      lector.LeerCaracter();
      lector.LeerCampo("|", RecorteAmbos);
    }
  }
  Contadores(state, registros, static_cast<int64_t>(state.iterations()) * lector.TamanoTotal());
}
BENCHMARK(BM_PasadaSaltandoRegistros)->Unit(benchmark::kMillisecond);

void BM_PasadaDeCaracteres(benchmark::State& state) {
  LectorFiebdc lector(true);
  lector.Abrir(kFichero, 4);
  int64_t tildes = 0;
  for (auto _ : state) {
    lector.Rebobinar();
    for (char c = lector.LeerCaracter(); c != 0; c = lector.LeerCaracter()) tildes += c == '~';
  }
  benchmark::DoNotOptimize(tildes);
  Contadores(state, 0, static_cast<int64_t>(state.iterations()) * lector.TamanoTotal());
}
BENCHMARK(BM_PasadaDeCaracteres)->Unit(benchmark::kMillisecond);

// What a budget run reads: the file opened (read whole), passes 0 to 4, the progress window
// following passes 1 to 4.
void BM_AbrirYCincoPasadas(benchmark::State& state) {
  int64_t registros = 0;
  int64_t bytes = 0;
  int64_t bytesCampos = 0;
  int64_t campos = 0;
  for (auto _ : state) {
    LectorFiebdc lector(true);
    lector.Abrir(kFichero, 4);
    for (int pasada = 0; pasada <= 4; ++pasada) registros += LeerPasada(lector, bytesCampos, campos);
    bytes += 5 * lector.TamanoTotal();
    lector.Cerrar();
  }
  benchmark::DoNotOptimize(bytesCampos);
  Contadores(state, registros, bytes, campos);
}
BENCHMARK(BM_AbrirYCincoPasadas)->Unit(benchmark::kMillisecond);

}  // namespace
