// A chain of auxiliary units, each decomposed into the one below (yield 1) down to one element, on
// the program's own stack: a new price of the element marks its users (`marcar_ms`), then the unit
// over it is priced and the price carried up every level to the top (`precio_ms`). At 10^3, 10^4
// and 10^5 levels the times grow linearly; a walk that recursed once per level would overflow the
// stack at the deepest.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <string>

#include "bank/consumo.h"
#include "bank/elemento.h"
#include "bank/proceso.h"
#include "bank/unidad_de_obra.h"
#include "bench/almacen_bench.h"

namespace {

struct Cadena : AlmacenBench {
  Elemento* fondo = nullptr;
  UnidadDeObra* primera = nullptr;  // the unit over the element
  UnidadDeObra* cima = nullptr;

  explicit Cadena(int niveles) : AlmacenBench("bench_cadena") {
    auto* banco = new Banco();
    banco->AsignarCodigo("BANCO");
    banco->Assign(base);
    banco->AsignarVersion("11.0");
    banco->Store(0);
    banco->Activate();
    banco->Forget();
    base->BeginTransaction();
    fondo = new Elemento();
    fondo->AsignarCodigo("E");
    fondo->AsignarTipo(1);
    fondo->Assign(base);
    fondo->AnadirPrecio(Precio(Dinero(3.0, 2)));
    fondo->Store(0);
    Turno* abajo = fondo;
    fondo->Remember();
    for (int k = 1; k <= niveles; ++k) {
      auto* unidad = new UnidadDeObra(UnidadDeObra::kPreciosNuevos, UnidadDeObra::kProcesosNuevos, base);
      unidad->AsignarCodigo(PtString("N" + std::to_string(k)));
      unidad->Store(0);
      Proceso* proceso = nullptr;
      if (unidad->Procesos().Get(proceso, 0) < 0 || !proceso) std::abort();
      auto* linea =
          k == 1 ? new Consumo(proceso, fondo) : new Consumo(proceso, static_cast<UnidadDeObra*>(abajo));
      linea->Assign(base);
      proceso->AnadirConsumo(linea);
      linea->AsignarRendimiento(1.0);
      linea->Store(0);
      proceso->Store(0);
      linea->Forget();
      proceso->Forget();
      if (k == 1) {
        primera = unidad;
        primera->Remember();
      }
      abajo->Forget();
      abajo = unidad;
    }
    cima = static_cast<UnidadDeObra*>(abajo);
    if (base->CommitTransaction() != 0) std::abort();
  }
  ~Cadena() {
    cima->Forget();
    primera->Forget();
    fondo->Forget();
  }
  Cadena(const Cadena&) = delete;
  Cadena& operator=(const Cadena&) = delete;
};

void BM_CadenaUnidadesAuxiliares(benchmark::State& state) {
  const int niveles = static_cast<int>(state.range(0));
  Cadena cadena(niveles);
  double precio = 3.0;
  for (auto _ : state) {
    (void)_;
    precio += 1.0;
    const auto inicio = std::chrono::steady_clock::now();
    cadena.base->BeginTransaction();
    cadena.fondo->AsignarPrecioRecalculando(0, Precio(Dinero(precio, 2)), false, false);
    const auto medio = std::chrono::steady_clock::now();
    Dinero primera;
    cadena.primera->ObtenerPrecio(primera, 2);
    Dinero total;
    cadena.cima->ObtenerPrecio(total, 1);
    if (cadena.base->CommitTransaction() != 0) state.SkipWithError("commit failed");
    const auto fin = std::chrono::steady_clock::now();
    if (std::abs(total.Valor() - precio) > 1e-9) state.SkipWithError("wrong price at the top");
    state.counters["marcar_ms"] = std::chrono::duration<double, std::milli>(medio - inicio).count();
    state.counters["precio_ms"] = std::chrono::duration<double, std::milli>(fin - medio).count();
    state.SetIterationTime(std::chrono::duration<double>(fin - inicio).count());
  }
  state.counters["niveles"] = niveles;
}
BENCHMARK(BM_CadenaUnidadesAuxiliares)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
