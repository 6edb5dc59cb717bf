// The lump-sum conversion of a work in a real store of the corpus file's size (4 400 items in 200
// chapters, one in ten a lump sum, each with a certified measurement of two measurements), and of
// ten times as many: every lump-sum item replaced in its chapter by an item priced by a new unit;
// a chapter of lump sums only, at three sizes; and the emptying of a work, at two.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench/almacen_bench.h"
#include "works/obra.h"

namespace {

constexpr int kPartidas = 4400;
constexpr int kPorCapitulo = 22;
constexpr int kCadaAlzada = 10;  // one lump sum in ten items
constexpr int kUnidades = 500;

struct Almacen : AlmacenBench {
  Almacen() : AlmacenBench("bench_conversiones_obra") {}
};

Medicion* NuevaMedicion(PtBase* base, int n) {
  auto* medicion = new Medicion();
  medicion->Assign(base);
  medicion->PonerTipo(1);
  auto* linea = new LineaMedicion();
  linea->Assign(base);
  linea->AnadirValor(1 + n % 7, 3);
  medicion->AnadirLinea(linea);
  linea->Store(0);
  linea->Forget();
  medicion->Store(0);
  return medicion;
}

// The work, a euro bank with 500 priced units, and `numero` items in chapters of `porCapitulo`:
// one in `cadaAlzada` a lump sum, the rest priced by one of the units. Answers the number of lump
// sums.
int Construir(PtBase* base, int numero, int porCapitulo = kPorCapitulo, int cadaAlzada = kCadaAlzada) {
  base->BeginTransaction();
  auto* obra = new Obra();
  obra->Assign(base);
  obra->Store(0);
  obra->Forget();
  std::vector<UnidadDeObra*> unidades = BancoYUnidadesConPrecio(base, kUnidades);
  int alzadas = 0;
  CapituloPresupuesto* capitulo = nullptr;
  for (int n = 0; n < numero; ++n) {
    if (n % porCapitulo == 0) {
      if (capitulo) {
        capitulo->Store(0);
        capitulo->Forget();
      }
      capitulo = new CapituloPresupuesto(PtString("C" + std::to_string(n / porCapitulo)));
      capitulo->Assign(base);
      capitulo->Store(0);
    }
    if (n % cadaAlzada == cadaAlzada - 1) {
      auto* alzada = new PartidaAlzada(capitulo);
      alzada->Assign(base);
      alzada->AsignarCodigo(PtString("A" + std::to_string(n)));
      alzada->AsignarResumen(PtString("Partida alzada"));
      alzada->PonerPrecio(Dinero(100.0 + n, 2));
      alzada->PonerCantidad1(1 + n % 3);
      auto* certificada = new MedicionCertificacion();
      certificada->Assign(base);
      for (int m = 0; m < 2; ++m) {
        Medicion* medicion = NuevaMedicion(base, n + m);
        certificada->AnadirMedicion(medicion);
        medicion->Forget();
      }
      certificada->Store(0);
      alzada->ConjuntoMedicionesCertificacion().Append(certificada);
      certificada->Forget();
      alzada->Store(0);
      capitulo->AnadirPartida(alzada);
      alzada->Forget();
      ++alzadas;
    } else {
      auto* partida = new PartidaPrecio(capitulo, unidades[static_cast<size_t>(n) % unidades.size()]);
      partida->Assign(base);
      partida->PonerCantidad1(1 + n % 5);
      partida->Store(0);
      capitulo->AnadirPartida(partida);
      partida->Forget();
    }
  }
  if (capitulo) {
    capitulo->Store(0);
    capitulo->Forget();
  }
  for (UnidadDeObra* u : unidades) u->Forget();
  base->CommitTransaction();
  return alzadas;
}

// Builds the work (as `Construir`), reopens it and times one pass of `pasada` over its work;
// `T` is the class the pass leaves no object of.
template <class T, class Pasada>
void MedirPasada(benchmark::State& state, int numero, int porCapitulo, int cadaAlzada, Pasada pasada) {
  Almacen almacen;
  const int alzadas = Construir(almacen.base, numero, porCapitulo, cadaAlzada);
  almacen.Reabrir();
  for (auto _ : state) {
    (void)_;
    const auto inicio = std::chrono::steady_clock::now();
    PtAllSetOf<Obra> obras(almacen.base);
    Obra* obra = nullptr;
    obras.Get(obra, 0);
    pasada(*obra);
    obra->Forget();
    state.SetIterationTime(SegundosDesde(inicio));
  }
  state.counters["partidas"] = numero;
  state.counters["alzadas"] = alzadas;
  state.counters["partidas_por_s"] = benchmark::Counter(
      static_cast<double>(numero) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  if (PtAllSetOf<T>(almacen.base).GetNum() != 0) state.SkipWithError("objects left");
}

void ConvertirPartidasAlzadas(benchmark::State& state) {
  MedirPasada<PartidaAlzada>(state, kPartidas * static_cast<int>(state.range(0)), kPorCapitulo, kCadaAlzada,
                             [](Obra& obra) { obra.ConvertirPartidasAlzadas(); });
}

BENCHMARK(ConvertirPartidasAlzadas)
    ->Arg(1)
    ->Arg(10)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Every item of one chapter a lump sum: 100, 400 and 1 600 of them, each size four times the one
// before, so that the times show how the conversion grows with the chapter.
void ConvertirPartidasAlzadasUnCapitulo(benchmark::State& state) {
  const int numero = static_cast<int>(state.range(0));
  MedirPasada<PartidaAlzada>(state, numero, numero, 1, [](Obra& obra) { obra.ConvertirPartidasAlzadas(); });
}

BENCHMARK(ConvertirPartidasAlzadasUnCapitulo)
    ->Arg(100)
    ->Arg(400)
    ->Arg(1600)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The emptying of a work of the corpus file's size and of four times as many items.
void VaciarObra(benchmark::State& state) {
  MedirPasada<CapituloPresupuesto>(state, kPartidas * static_cast<int>(state.range(0)), kPorCapitulo,
                                   kCadaAlzada, [](Obra& obra) { obra.Vaciar(); });
}

BENCHMARK(VaciarObra)->Arg(1)->Arg(4)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
