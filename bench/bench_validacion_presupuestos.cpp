// Whole validation runs of budget files made of many budget concepts (lump sums to be justified,
// type "PA"), each stated at 100: n of them in one chapter, and n chapters with one each. Each at
// 2 500 and 10 000, a factor 4 apart: the run's time and memory should grow with n, which the
// complexity line of each benchmark reports beside the peak resident memory. The run of one file
// alone in a process, to measure under a profiler: `--validar-una-vez <forma> <n>`, the shape
// "capitulo" or "capitulos".
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <string>

#include "bench/carpeta_trabajo.h"
#include "bench/entorno_validacion.h"
#include "validator/validar_fiebdc.h"

namespace {

constexpr const char* kCabecera = "~V|EMPRESA|FIEBDC-3/2016|PROGRAMA 1.0|cabecera|ANSI||2|||\r\n";
constexpr const char* kFichero = "presupuestos.bc3";

std::string Alzada(int i) { return "~C|P" + std::to_string(i) + "|ud|Alzada|100|010116|PA|\r\n"; }

// n lump sums, each once in the one chapter C1 (and the root and C1 stating their sum).
std::string EnUnCapitulo(int n) {
  const std::string total = std::to_string(100 * n);
  std::string texto = kCabecera;
  texto += "~C|R##||Obra|" + total + "|010116|0|\r\n~C|C1#||Uno|" + total + "|010116|0|\r\n";
  for (int i = 0; i < n; ++i) texto += Alzada(i);
  texto += "~D|R##|C1#\\1\\1\\|\r\n~D|C1#|";
  for (int i = 0; i < n; ++i) texto += "P" + std::to_string(i) + "\\1\\1\\";
  texto += "|\r\n";
  return texto;
}

// n chapters of the root, chapter Ci holding the lump sum Pi alone.
std::string UnoPorCapitulo(int n) {
  std::string texto = kCabecera;
  texto += "~C|R##||Obra|" + std::to_string(100 * n) + "|010116|0|\r\n";
  for (int i = 0; i < n; ++i)
    texto += "~C|C" + std::to_string(i) + "#||Capitulo|100|010116|0|\r\n" + Alzada(i);
  texto += "~D|R##|";
  for (int i = 0; i < n; ++i) texto += "C" + std::to_string(i) + "#\\1\\1\\";
  texto += "|\r\n";
  for (int i = 0; i < n; ++i)
    texto += "~D|C" + std::to_string(i) + "#|P" + std::to_string(i) + "\\1\\1\\|\r\n";
  return texto;
}

void Medir(benchmark::State& state, std::string (*generar)(int)) {
  CarpetaTrabajo carpeta("kalvio-bench-");
  EscribirFicheroValidacion(kFichero, generar(static_cast<int>(state.range(0))));
  {
    VentanaValidacion entorno;
    for (auto _ : state) entorno.Validar(kFichero);
  }
  rusage uso{};
  getrusage(RUSAGE_SELF, &uso);
  state.counters["memoria_pico_MB"] = static_cast<double>(uso.ru_maxrss) / 1024.0;
  state.SetComplexityN(state.range(0));
}

void BM_AlzadasEnUnCapitulo(benchmark::State& state) { Medir(state, EnUnCapitulo); }
void BM_AlzadaPorCapitulo(benchmark::State& state) { Medir(state, UnoPorCapitulo); }

// The peak is the process's, the largest of every run before it: a size's own is read from that
// benchmark and size run alone (`--benchmark_filter=BM_AlzadaPorCapitulo/2500`).
BENCHMARK(BM_AlzadasEnUnCapitulo)->Arg(2500)->Arg(10000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AlzadaPorCapitulo)->Arg(2500)->Arg(10000)->Complexity()->Unit(benchmark::kMillisecond);

constexpr const char* kValidarUnaVez = "--validar-una-vez";

// One validation of the shape's file of n budget concepts, written into a scratch folder.
int ValidarUnaVez(const std::string& forma, int n) {
  if (forma != "capitulo" && forma != "capitulos") return 2;
  CarpetaTrabajo carpeta("kalvio-bench-");
  EscribirFicheroValidacion(kFichero, forma == "capitulo" ? EnUnCapitulo(n) : UnoPorCapitulo(n));
  VentanaValidacion entorno;
  entorno.Validar(kFichero);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == kValidarUnaVez) return ValidarUnaVez(argv[2], std::stoi(argv[3]));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
