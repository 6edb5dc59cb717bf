// Copies between databases: every unit of the corpus bank copied into an empty database (its
// elements, percentages and auxiliary units made there once), and the same from a bank four times
// as large: units per second should stay about the same.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bank/acceso_banco.h"
#include "bank/banco.h"
#include "bank/companeros_banco.h"
#include "models/registro_clases_modelos.h"
#include "tests/bank/cargador_corpus.h"

namespace {

constexpr const char* kCorpus = KALVIO_SOURCE_DIR "/tests/data/budget-2016-large.bc3";

class Copias {
 public:
  explicit Copias(int veces) {
    carpeta_ =
        std::filesystem::temp_directory_path() / ("bench_copias_" + std::to_string(std::random_device()()));
    RegistrarClasesModelos();
    InitPOET();
    PtBase::POET()->GetDictionary("LOCAL", "dict", diccionario_);
    origen_ = NuevaBase("origen");
    for (int n = 0; n < veces; ++n)
      CargarCorpus(kCorpus, origen_, veces == 1 ? std::string() : "_" + std::to_string(n));
  }
  ~Copias() {
    PtBase::POET()->UngetBase(origen_);
    DeinitPOET();
    std::filesystem::remove_all(carpeta_);
  }
  Copias(const Copias&) = delete;
  Copias& operator=(const Copias&) = delete;

  // A new database whose bank keeps amounts as the source's does.
  PtBase* NuevaBase(const std::string& nombre) {
    const std::string ruta = (carpeta_ / nombre).string();
    if (diccionario_->CreateBase(ruta.c_str()) != 0) std::abort();
    PtBase* base = nullptr;
    PtBase::POET()->GetBase("LOCAL", ruta.c_str(), base, 2);
    auto* banco = new Banco();
    banco->Assign(base);
    if (origen_) {
      Banco* fuente = ObtenerBanco(origen_);
      banco->PonerTipoMoneda(fuente->TipoMonedaGuardado());
      banco->AsignarRegistroK(fuente->RegistroK());
      fuente->Forget();
    }
    banco->Store(0);
    banco->Activate();
    banco->Forget();
    return base;
  }
  // Copies every unit of the source into the base, in one transaction; answers the count.
  int64_t CopiarTodas(PtBase* destino) {
    PtTransaction lote(destino);
    PtAllSetOf<UnidadDeObra> todas(origen_);
    const int total = todas.GetNum();
    for (int k = 0; k < total; ++k) {
      UnidadDeObra* unidad = nullptr;
      if (todas.Get(unidad, k) < 0) std::abort();
      unidad->CopiarABase(destino, false)->Forget();
      todas.Unget(unidad);
    }
    lote.Commit();
    return total;
  }

 private:
  std::filesystem::path carpeta_;
  PtDictionary* diccionario_ = nullptr;
  PtBase* origen_ = nullptr;
};

void CopiarBanco(benchmark::State& state, int veces) {
  Copias copias(veces);
  int64_t unidades = 0;
  int n = 0;
  for (auto _ : state) {
    (void)_;
    state.PauseTiming();
    PtBase* destino = copias.NuevaBase("destino" + std::to_string(n++));
    state.ResumeTiming();
    unidades += copias.CopiarTodas(destino);
    state.PauseTiming();
    PtBase::POET()->UngetBase(destino);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(unidades);
}

// Units copied per second (items_per_second): the corpus bank into an empty database.
void BM_CopiarBancoCorpus(benchmark::State& state) { CopiarBanco(state, 1); }
BENCHMARK(BM_CopiarBancoCorpus)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same from four copies of it (codes suffixed).
void BM_CopiarBancoCorpusPorCuatro(benchmark::State& state) { CopiarBanco(state, 4); }
BENCHMARK(BM_CopiarBancoCorpusPorCuatro)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
