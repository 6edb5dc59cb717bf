// Specification articles made from a parametric library in one batch: the articles of a unit of
// work and one article for each concept chapter above it, over a chain of N chapters (N = 5 000 and
// 20 000), each with its paragraph and its chapter of units. The time per article should stay
// flat: four times the articles at most 4.5 times the time. Also k batches one after another, and
// k rounds of a batch followed by reads of the whole document.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bank/banco.h"
#include "bench/carpeta_trabajo.h"
#include "core/fichero_configuracion.h"
#include "core/literales.h"
#include "models/registro_clases_modelos.h"
#include "platform/objectdb/testhooks.h"
#include "specs/articulo_pliego.h"
#include "specs/capitulo_conceptos.h"
#include "specs/concepto_parametrico.h"
#include "specs/pliego.h"
#include "specs/sesion_parametrica.h"

namespace {

void Exigir(bool condicion) {
  if (!condicion) std::abort();
}

void Guardar(PtBase* base, Turno* objeto) {
  Exigir(objeto->Assign(base) == 0);
  Exigir(objeto->Store(0) == 0);
}

// A bank naming the test library, with its document, the family "UNIDAD$" and the chain of concept
// chapters CAPPAR0 > CAPPAR1 > ... whose deepest one lists the family.
struct Datos {
  CarpetaTrabajo carpeta{"bench_pliego_articulos_"};
  PtBase* base = nullptr;
  Banco* banco = nullptr;

  explicit Datos(int capitulos) {
    CargarLiterales("es", "ES");
    RegistrarClasesModelos();
    Exigir(InitPOET() == 0);
    const std::filesystem::path bibliotecas = std::filesystem::current_path() / "PARAMETRICAS";
    std::filesystem::create_directories(bibliotecas);
    std::filesystem::copy_file(KALVIO_DLL_PRUEBA, bibliotecas / "completa.dll");
    LiberarConfiguracion();
    ObtenerConfiguracion()->PonerDirectorioDllParametricas(bibliotecas.string());
    PtDictionary* diccionario = nullptr;
    PtBase::POET()->GetDictionary("LOCAL", "dict", diccionario);
    Exigir(diccionario->CreateBase("banco") == 0);
    PtBase::POET()->GetBase("LOCAL", "banco", base, 2);
    banco = new Banco();
    banco->AsignarCodigo("BANCO");
    Exigir(banco->Assign(base) == 0);
    banco->AsignarVersion("11.0");
    Exigir(banco->Store(0) == 0);
    banco->Activate();
    auto* pliego = new Pliego();
    Guardar(base, pliego);
    pliego->Forget();
    auto* dll = new ConceptoParametrico("DLLDLL$");
    dll->AsignarComentario("C:\\DLL\\completa.dll");
    dll->AsignarTextoParametrico("completa.dll");
    Guardar(base, dll);
    dll->Forget();
    auto* familia = new ConceptoParametrico("UNIDAD$");
    familia->AsignarResumenConcepto("Familia unidad");
    Guardar(base, familia);
    PtTransaction transaccion(base);
    CapituloConceptos* arriba = nullptr;
    for (int k = 0; k < capitulos; ++k) {
      auto* capitulo = new CapituloConceptos();
      capitulo->AsignarCodigo(("CAPPAR" + std::to_string(k)).c_str());
      capitulo->AsignarTitulo(("Capitulo " + std::to_string(k)).c_str());
      Guardar(base, capitulo);
      if (arriba) {
        Exigir(arriba->AnadirSubcapitulo(capitulo) >= 0);
        Exigir(arriba->Store(0) == 0);
        arriba->Forget();
      }
      arriba = capitulo;
    }
    arriba->AnadirConceptoParametrico(familia);
    Exigir(arriba->Store(0) == 0);
    arriba->Forget();
    familia->Forget();
    Exigir(transaccion.Commit() == 0);
  }
  ~Datos() {
    banco->Forget();
    PtBase::POET()->UngetBase(base);
    LiberarConfiguracion();
    DeinitPOET();
  }
};

void BM_ArticulosDeUnaCadenaDeCapitulos(benchmark::State& state) {
  const int capitulos = static_cast<int>(state.range(0));
  int articulos = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto datos = std::make_unique<Datos>(capitulos);
    {
      SesionParametrica sesion(datos->banco);
      Exigir(sesion.AbrirConcepto("UNIDADaa"));
      state.ResumeTiming();
      ArticuloPliego* articulo = sesion.CrearArticulosPliego(datos->banco, datos->banco, false);
      state.PauseTiming();
      Exigir(articulo != nullptr);
      articulo->Forget();
    }
    PliegoAllSet pliegos(datos->base);
    Pliego* pliego = nullptr;
    Exigir(pliegos.Get(pliego, 0, 0) >= 0 && pliego);
    articulos = pliego->Articulos().GetNum();
    pliego->Forget();
    Exigir(articulos == capitulos + 2);
    datos.reset();
    state.ResumeTiming();
  }
  state.counters["articulos"] = articulos;
  state.counters["articulos/s"] = benchmark::Counter(
      static_cast<double>(articulos) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ArticulosDeUnaCadenaDeCapitulos)
    ->Arg(5000)
    ->Arg(20000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// One derived concept's batch in a session of its own, adding its article to the document; the
// article is then given the k-th title, so that the next batch makes a new one.
void ConceptoDerivado(Datos& datos, int k) {
  SesionParametrica sesion(datos.banco);
  Exigir(sesion.AbrirConcepto("UNIDADaa"));
  ArticuloPliego* articulo = sesion.CrearArticulosPliego(datos.banco, datos.banco, false);
  Exigir(articulo != nullptr);
  articulo->AsignarTitulo(("Derivado " + std::to_string(k)).c_str());
  Exigir(articulo->Store(0) == 0);
  articulo->Forget();
}

// k derived concepts one after another, each with its own session, each adding its article to the
// document (k = 2 000 and 8 000): the time per article should stay flat as the document grows. The
// derived article is given another title after each batch, so that the next batch makes a new one.
void BM_ArticulosDeConceptosSucesivos(benchmark::State& state) {
  const int conceptos = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto datos = std::make_unique<Datos>(1);
    state.ResumeTiming();
    for (int k = 0; k < conceptos; ++k) ConceptoDerivado(*datos, k);
    state.PauseTiming();
    PliegoAllSet pliegos(datos->base);
    Pliego* pliego = nullptr;
    Exigir(pliegos.Get(pliego, 0, 0) >= 0 && pliego);
    Exigir(pliego->Articulos().GetNum() == conceptos + 2);
    pliego->Forget();
    datos.reset();
    state.ResumeTiming();
  }
  state.counters["por_articulo"] =
      benchmark::Counter(static_cast<double>(conceptos),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ArticulosDeConceptosSucesivos)
    ->Arg(2000)
    ->Arg(8000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// k rounds (k = 1 000 and 4 000) of one derived concept's batch followed by reads of the whole
// document (its list, and the articles of the bank gathered in a transient document). The time
// measured is the batches' (the reads are timed apart: each reads every article, so they grow
// with the document): four times the rounds should take about four times the time and write about
// four times the bytes, since a read writes nothing and leaves the stretches to the next append.
// Counters: the record bytes written in all (reads included) and per round, the reads' time per
// round.
void BM_ArticuloYLectura(benchmark::State& state) {
  const int rondas = static_cast<int>(state.range(0));
  size_t escrito = 0;
  std::chrono::steady_clock::duration lectura{};
  for (auto _ : state) {
    state.PauseTiming();
    auto datos = std::make_unique<Datos>(1);
    PliegoAllSet pliegos(datos->base);
    Pliego* pliego = nullptr;
    Exigir(pliegos.Get(pliego, 0, 0) >= 0 && pliego);
    const size_t antes = pt::testing::RecordBytesWritten();
    lectura = {};
    state.ResumeTiming();
    for (int k = 0; k < rondas; ++k) {
      ConceptoDerivado(*datos, k);
      state.PauseTiming();
      const auto desde = std::chrono::steady_clock::now();
      Exigir(pliego->Articulos().GetNum() == k + 3);
      auto* resultado = new Pliego();
      pliego->ReunirArticulosBanco(datos->banco, *resultado);
      resultado->Forget();
      lectura += std::chrono::steady_clock::now() - desde;
      state.ResumeTiming();
    }
    state.PauseTiming();
    escrito = pt::testing::RecordBytesWritten() - antes;
    pliego->Forget();
    datos.reset();
    state.ResumeTiming();
  }
  state.counters["bytes"] = static_cast<double>(escrito);
  state.counters["bytes_por_ronda"] = static_cast<double>(escrito) / rondas;
  state.counters["lectura_por_ronda_us"] =
      std::chrono::duration<double, std::micro>(lectura).count() / static_cast<double>(rondas);
  state.counters["por_ronda"] =
      benchmark::Counter(static_cast<double>(rondas),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ArticuloYLectura)
    ->Arg(1000)
    ->Arg(4000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
