// The bank's concepts on large databases: the users query of a component with 2 000 users among
// 100 000 lines, a find by code among 100 000 units, and the append of one line to a process (what
// the validator does for every decomposition line).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "bank/acceso_banco.h"
#include "bank/banco.h"
#include "bank/companeros_banco.h"
#include "bench/almacen_bench.h"

namespace {

// Builds one database on first use with two held elements and 100 000 units of one line each, the
// first 2 000 lines on the shared element and the rest on the other. Three benchmarks time the
// users query of the shared element, finds of unit codes across all units, and line appends to a
// new unit's process. The elements stay held until the data is destroyed.
constexpr int kUnidades = 100000;  // each with one line: 100 000 lines
constexpr int kUsuarios = 2000;    // of them, on the shared element

struct Datos : AlmacenBench {
  Elemento* comun = nullptr;
  Elemento* otro = nullptr;
  Datos() : AlmacenBench("bench_conceptos") {
    PonerBanco(kMonedaEuro);
    base->BeginTransaction();
    comun = Nuevo("COMUN");
    otro = Nuevo("OTRO");
    for (int n = 0; n < kUnidades; ++n) {
      auto* unidad = new UnidadDeObra(6, 2, base);
      // 7919 shares no factor with 100 000, so the codes U0..U99999 each appear once but are
      // stored out of order (n = 1 gives U7919).
      unidad->AsignarCodigo(("U" + std::to_string((n * 7919) % kUnidades)).c_str());
      unidad->Store(0);
      Proceso* proceso = unidad->ProcesoActual();
      auto* linea = new Consumo(proceso, n < kUsuarios ? comun : otro);
      linea->Assign(base);
      proceso->AnadirConsumo(linea);
      linea->Store(0);
      proceso->Store(0);
      linea->Forget();
      proceso->Forget();
      unidad->Forget();
    }
    if (base->CommitTransaction() != 0) std::abort();
  }
  // The element is returned still held; the destructor forgets it.
  Elemento* Nuevo(const char* codigo) {
    auto* e = new Elemento();
    e->AsignarCodigo(codigo);
    e->Assign(base);
    e->Store(0);
    return e;
  }
  ~Datos() {
    comun->Forget();
    otro->Forget();
  }
};

Datos& Compartidos() {
  static Datos datos;
  return datos;
}

void BM_UsuariosPorConsulta(benchmark::State& state) {
  Datos& d = Compartidos();
  while (state.KeepRunning()) {
    ProcesoOnDemandLSet usuarios(d.base);
    d.comun->ReunirProcesos(usuarios);
    // The query must find exactly the first 2 000 units' processes, the only lines on the shared
    // element.
    if (usuarios.GetNum() != kUsuarios) state.SkipWithError("wrong number of users");
  }
}
BENCHMARK(BM_UsuariosPorConsulta)->Unit(benchmark::kMillisecond);

void BM_BuscarUnidadPorCodigo(benchmark::State& state) {
  Datos& d = Compartidos();
  Banco* banco = ObtenerBanco(d.base);
  int n = 0;
  while (state.KeepRunning()) {
    // The counter wraps at kUnidades, so every code asked for exists.
    UnidadDeObra* u = banco->BuscarUnidadDeObraPorCodigo(("U" + std::to_string(n++ % kUnidades)).c_str());
    if (!u)
      state.SkipWithError("not found");
    else
      u->Forget();
  }
  banco->Forget();
}
BENCHMARK(BM_BuscarUnidadPorCodigo)->Unit(benchmark::kMicrosecond);

void BM_AnadirLinea(benchmark::State& state) {
  Datos& d = Compartidos();
  auto* unidad = new UnidadDeObra(6, 2, d.base);
  unidad->AsignarCodigo("NUEVA");
  unidad->Store(0);
  Proceso* proceso = unidad->ProcesoActual();
  // Each iteration appends one more line to the same process, so it grows as the run goes on.
  while (state.KeepRunning()) {
    auto* linea = new Consumo(proceso, d.otro);
    linea->Assign(d.base);
    proceso->AnadirConsumo(linea);
    linea->AsignarRendimiento(1.5);
    linea->Store(0);
    linea->Forget();
  }
  proceso->Store(0);
  proceso->Forget();
  unidad->Forget();
}
// The fixed count bounds that growth at 2 000 lines.
BENCHMARK(BM_AnadirLinea)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace
