// What the working folder's hold costs a start: taking the hold of a folder and letting it go (the
// lock file there already, as after the first start), and taking it again while this process
// holds it (the run's start inside its window).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/carpeta_trabajo.h"
#include "platform/os/files.h"
#include "platform/os/folder_lock.h"

namespace {

constexpr const char* kCandado = "kalvio.lock";

std::shared_ptr<os::FolderLock> Tomar(const std::string& carpeta) {
  os::FolderLockStatus estado{};
  int error = 0;
  return os::FolderLock::Acquire(carpeta, kCandado, estado, error);
}

void BM_TomarYSoltarCarpeta(benchmark::State& state) {
  const CarpetaTrabajo scratch("kalvio-bench-carpeta-");
  const std::string carpeta = os::CurrentDirectory().value_or(".");
  if (!Tomar(carpeta)) state.SkipWithError("the folder cannot be held");
  for (auto _ : state) benchmark::DoNotOptimize(Tomar(carpeta));
}
BENCHMARK(BM_TomarYSoltarCarpeta);

void BM_TomarCarpetaRetenida(benchmark::State& state) {
  const CarpetaTrabajo scratch("kalvio-bench-carpeta-");
  const std::string carpeta = os::CurrentDirectory().value_or(".");
  const auto hold = Tomar(carpeta);
  if (!hold) state.SkipWithError("the folder cannot be held");
  for (auto _ : state) benchmark::DoNotOptimize(Tomar(carpeta));
}
BENCHMARK(BM_TomarCarpetaRetenida);

}  // namespace
