// The whole validation run of the real budget file tests/data/budget-2016-large.bc3 on the headless
// toolkit, as the program runs it: every pass, the working database, the report and the final
// notice. Reports runs per second, wall time per run and the peak resident memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "bank/registro_clases_modelos.h"
#include "core/gestor_errores.h"
#include "core/literales.h"
#include "platform/objectdb/objectdb.h"
#include "platform/toolkit/dialog.h"
#include "platform/toolkit/event.h"
#include "validator/validar_fiebdc.h"

namespace {

constexpr const char* kFichero = KALVIO_SOURCE_DIR "/tests/data/budget-2016-large.bc3";

// A fresh working directory for the benchmark's runs, removed afterwards.
class Carpeta {
 public:
  Carpeta() : anterior_(std::filesystem::current_path()) {
    std::random_device azar;
    ruta_ = std::filesystem::temp_directory_path() / ("kalvio-bench-" + std::to_string(azar()));
    std::filesystem::create_directories(ruta_);
    std::filesystem::current_path(ruta_);
  }
  ~Carpeta() {
    std::error_code ignorado;
    std::filesystem::current_path(anterior_, ignorado);
    std::filesystem::remove_all(ruta_, ignorado);
  }
  Carpeta(const Carpeta&) = delete;
  Carpeta& operator=(const Carpeta&) = delete;

 private:
  std::filesystem::path anterior_;
  std::filesystem::path ruta_;
};

void BM_ValidacionCompleta(benchmark::State& state) {
  Carpeta carpeta;
  CargarLiterales("es", "ES");
  RegistrarClasesModelos();
  InitPOET();
  const auto gestor = CrearGestorErroresPrincipal();
  const ZafModalHook anterior = zafModalHook;
  zafModalHook = [](ZafDialogWindow& dialogo) {
    zafEventManager->Put(ZafEventStruct(ZAF_DIALOG_OK, &dialogo), Q_BEGIN);
  };
  {
    ValidarFiebdc ventana;
    ventana.PonerAbrirVisor([](const std::string&) {});
    while (state.KeepRunning()) ventana.ValidarFichero(kFichero);
  }
  zafModalHook = anterior;
  DeinitPOET();
  rusage uso{};
  getrusage(RUSAGE_SELF, &uso);
  state.counters["ejecuciones/s"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["memoria_pico_MB"] = static_cast<double>(uso.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_ValidacionCompleta)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
