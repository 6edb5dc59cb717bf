// Indirect costs applied unit by unit, as a validation run does: every unit of the corpus bank
// separates its indirect costs, with one priced budget item per measurement record of the file; and
// the same with one item more for every unit, so that every compound unit is wrapped in a new one.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bank/acceso_banco.h"
#include "bank/banco.h"
#include "bank/porcentaje.h"
#include "bank/unidad_de_obra.h"
#include "models/registro_clases_modelos.h"
#include "tests/bank/cargador_corpus.h"
#include "works/capitulo_presupuesto.h"
#include "works/partida_precio.h"

namespace {

constexpr const char* kCorpus = KALVIO_SOURCE_DIR "/tests/data/budget-2016-large.bc3";

// The chapter and concept codes of the file's ~M records ("~M|chapter\concept|...").
std::vector<std::pair<std::string, std::string>> MedicionesFichero(const std::string& ruta) {
  std::ifstream entrada(ruta, std::ios::binary);
  const std::string texto((std::istreambuf_iterator<char>(entrada)), std::istreambuf_iterator<char>());
  std::vector<std::pair<std::string, std::string>> r;
  for (size_t p = texto.find("~M|"); p != std::string::npos; p = texto.find("~M|", p + 3)) {
    const size_t fin = texto.find('|', p + 3);
    const std::string campo = texto.substr(p + 3, fin - p - 3);
    const size_t barra = campo.find('\\');
    if (barra != std::string::npos) r.emplace_back(campo.substr(0, barra), campo.substr(barra + 1));
  }
  return r;
}

class BancoConPartidas {
 public:
  explicit BancoConPartidas(bool todasPrecian) {
    carpeta_ = std::filesystem::temp_directory_path() /
               ("bench_indirectos_" + std::to_string(std::random_device()()));
    RegistrarClasesModelos();
    InitPOET();
    PtDictionary* diccionario = nullptr;
    PtBase::POET()->GetDictionary("LOCAL", "dict", diccionario);
    const std::string ruta = (carpeta_ / "banco").string();
    if (diccionario->CreateBase(ruta.c_str()) != 0) std::abort();
    PtBase::POET()->GetBase("LOCAL", ruta.c_str(), base_, 2);
    auto* banco = new Banco();
    banco->Assign(base_);
    banco->Store(0);
    banco->Activate();
    for (const auto& d : CargarCorpus(kCorpus, base_))
      if (UnidadDeObra* u = banco->BuscarUnidadDeObraPorCodigo(d.unidad.c_str())) unidades_.push_back(u);
    PtTransaction lote(base_);
    std::map<std::string, CapituloPresupuesto*> capitulos;
    for (const auto& [capitulo, concepto] : MedicionesFichero(kCorpus)) {
      UnidadDeObra* u = banco->BuscarUnidadDeObraPorCodigo(concepto.c_str());
      if (!u) continue;
      CapituloPresupuesto*& c = capitulos[capitulo];
      if (!c) {
        c = new CapituloPresupuesto(PtString(capitulo.c_str()));
        c->Assign(base_);
        c->Store(0);
      }
      auto* partida = new PartidaPrecio(c, u);
      partida->Assign(base_);
      partida->Store(0);
      partida->Forget();
      u->Forget();
      ++partidas_;
    }
    if (todasPrecian) {
      CapituloPresupuesto*& c = capitulos["TODAS"];
      c = new CapituloPresupuesto(PtString("TODAS"));
      c->Assign(base_);
      c->Store(0);
      for (UnidadDeObra* u : unidades_) {
        auto* partida = new PartidaPrecio(c, u);
        partida->Assign(base_);
        partida->Store(0);
        partida->Forget();
        ++partidas_;
      }
    }
    for (auto& [codigo, c] : capitulos) c->Forget();
    ci_ = new Porcentaje();
    ci_->AsignarCodigo("%CI");
    ci_->AnadirValor(5.0);
    ci_->Assign(base_);
    ci_->Store(0);
    lote.Commit();
    banco->Forget();
  }
  ~BancoConPartidas() {
    for (UnidadDeObra* u : unidades_) u->Forget();
    ci_->Forget();
    PtBase::POET()->UngetBase(base_);
    DeinitPOET();
    std::filesystem::remove_all(carpeta_);
  }
  BancoConPartidas(const BancoConPartidas&) = delete;
  BancoConPartidas& operator=(const BancoConPartidas&) = delete;

  // Every unit separates its indirect costs, in one transaction; answers how many were wrapped.
  int64_t SepararTodas() {
    UnidadDeObraAllSet todas(base_);
    const int antes = todas.GetNum();
    PtTransaction lote(base_);
    for (UnidadDeObra* u : unidades_) u->SepararCostesIndirectos(ci_);
    lote.Commit();
    return todas.GetNum() - antes;
  }
  size_t Unidades() const { return unidades_.size(); }
  int64_t Partidas() const { return partidas_; }

 private:
  std::filesystem::path carpeta_;
  PtBase* base_ = nullptr;
  std::vector<UnidadDeObra*> unidades_;  // held, in file order
  Porcentaje* ci_ = nullptr;
  int64_t partidas_ = 0;
};

void SepararTodas(benchmark::State& state, bool todasPrecian) {
  int64_t unidades = 0;
  for (auto _ : state) {
    (void)_;
    state.PauseTiming();
    auto banco = std::make_unique<BancoConPartidas>(todasPrecian);
    state.ResumeTiming();
    const int64_t envueltas = banco->SepararTodas();
    state.PauseTiming();
    unidades += static_cast<int64_t>(banco->Unidades());
    state.counters["envueltas"] = static_cast<double>(envueltas);
    state.counters["partidas"] = static_cast<double>(banco->Partidas());
    state.counters["unidades"] = static_cast<double>(banco->Unidades());
    banco.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(unidades);
}

// Units per second (items_per_second) separating their indirect costs; a fresh bank each time, as
// the separation changes it for good.
void BM_SepararCostesIndirectosCorpus(benchmark::State& state) { SepararTodas(state, false); }
BENCHMARK(BM_SepararCostesIndirectosCorpus)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same with every unit priced by an item: every compound unit is wrapped.
void BM_SepararCostesIndirectosTodasPrecian(benchmark::State& state) { SepararTodas(state, true); }
BENCHMARK(BM_SepararCostesIndirectosTodasPrecian)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
