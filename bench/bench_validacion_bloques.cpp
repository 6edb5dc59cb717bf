// Whole validation runs of files whose records could be copied into one another's report blocks:
// n records glued one to the next without their bar, each after a text that holds a line end
// (2 000 and 8 000), and a valid header followed by n KiB of random bytes of a fixed seed (512 and
// 2 048). Each at two sizes a factor 4 apart: the run's time and the report's bytes (the counter
// informe_bytes) should grow with n, which the complexity line of each benchmark reports. The run
// of one file alone in a process, to count its instructions under callgrind:
// `--validar-una-vez <forma> <n>`, the shape "pegados" or "aleatorios"; it prints the file's and
// the report's bytes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>

#include "bench/carpeta_trabajo.h"
#include "bench/entorno_validacion.h"
#include "validator/informe_fiebdc.h"
#include "validator/validar_fiebdc.h"

namespace {

constexpr const char* kCabecera =
    "~V|EMPRESA|FIEBDC-3/2016|PROGRAMA 1.0|cabecera|ANSI||2|||\r\n~C|R##||Raiz|2|010116|0|\r\n";
constexpr const char* kFichero = "bloques.bc3";

// n text records without their bar, each glued to the word after the line end of the one before;
// they name a concept the file does not hold, so a record read as one draws a message.
std::string Pegados(int n) {
  std::string texto = kCabecera;
  for (int i = 0; i < n; ++i) texto += "~T|X|uno " + std::to_string(i) + "\r\nsigue";
  return texto + "|\r\n";
}

// The header and n KiB of random bytes.
std::string Aleatorios(int n) {
  std::mt19937 azar(2016);
  std::string texto = kCabecera;
  const std::size_t inicio = texto.size();
  texto.resize(inicio + (static_cast<std::size_t>(n) << 10));
  for (std::size_t k = inicio; k < texto.size(); ++k) texto[k] = static_cast<char>(azar());
  return texto;
}

void Medir(benchmark::State& state, std::string (*generar)(int)) {
  CarpetaTrabajo carpeta("kalvio-bench-");
  const std::size_t bytes = EscribirFicheroValidacion(kFichero, generar(static_cast<int>(state.range(0))));
  long long informe = 0;
  {
    VentanaValidacion entorno;
    for (auto _ : state) {
      entorno.Validar(kFichero);
      informe = TamanoInforme();
    }
  }
  state.counters["fichero_bytes"] = static_cast<double>(bytes);
  state.counters["informe_bytes"] = static_cast<double>(informe);
  state.SetComplexityN(state.range(0));
}

void BM_RegistrosPegados(benchmark::State& state) { Medir(state, Pegados); }
void BM_AleatoriosTrasCabecera(benchmark::State& state) { Medir(state, Aleatorios); }

BENCHMARK(BM_RegistrosPegados)->Arg(2000)->Arg(8000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AleatoriosTrasCabecera)->Arg(512)->Arg(2048)->Complexity()->Unit(benchmark::kMillisecond);

constexpr const char* kValidarUnaVez = "--validar-una-vez";

// One validation of the shape's file of size n, written into a scratch folder.
int ValidarUnaVez(const std::string& forma, int n) {
  if (forma != "pegados" && forma != "aleatorios") return 2;
  CarpetaTrabajo carpeta("kalvio-bench-");
  const std::size_t bytes =
      EscribirFicheroValidacion(kFichero, forma == "pegados" ? Pegados(n) : Aleatorios(n));
  VentanaValidacion entorno;
  entorno.Validar(kFichero);
  const long long informe = TamanoInforme();
  std::printf("fichero %zu bytes, informe %lld bytes\n", bytes, informe);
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
