// Measurements of the corpus file's shape in a real store: 4 349 measurements and 31 904 lines
// (one measurement of 2 072 lines; kinds 1 and 2; subtotal and percentage lines) built and then
// totalled, and ten times as many; and the column formulas of the validator on one calculator per
// measurement against a fresh calculator per line.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/almacen_bench.h"
#include "models/registro_clases_modelos.h"
#include "works/obras.h"

namespace {

constexpr int kMediciones = 4349;
constexpr int kLineasGrande = 2072;
constexpr int kLineas = 31904;

struct Almacen : AlmacenBench {
  Almacen() : AlmacenBench("bench_mediciones") {}
};

// The line counts of the measurements: one of 2 072, the rest sharing what is left.
std::vector<int> Reparto(int copias) {
  std::vector<int> cuentas;
  for (int c = 0; c < copias; ++c) {
    cuentas.push_back(kLineasGrande);
    const int resto = kLineas - kLineasGrande;
    const int n = kMediciones - 1;
    for (int i = 0; i < n; ++i) cuentas.push_back(resto / n + (i < resto % n ? 1 : 0));
  }
  return cuentas;
}

// Builds the measurements as the validator does (values with 3 decimals, every seventh line a
// subtotal of the lines above it, every 50th a percentage of them); answers them, held.
std::vector<Medicion*> Construir(PtBase* base, const std::vector<int>& cuentas, bool columnas) {
  std::mt19937 azar(7);
  std::uniform_int_distribution<int> milesimas(1, 20000);
  std::vector<Medicion*> mediciones;
  base->BeginTransaction();
  for (size_t m = 0; m < cuentas.size(); ++m) {
    auto* medicion = new Medicion();
    medicion->Assign(base);
    medicion->PonerTipo(columnas ? 0 : (m % 10 == 9 ? 2 : 1));
    if (columnas) {
      for (const char* t : {"Unidades", "Largo", "Alto", "Ancho", "Parcial"})
        medicion->AnadirTituloColumna(t);
      for (const char* v : {"unidades", "largo", "alto", "ancho", "parcial", "parcial1", "parcial2"})
        medicion->AnadirVariableColumna(v);
      for (const char* f : {"valores(1)", "valores(2)", "valores(3)", "valores(4)",
                            "(ancho=0)?parcial2:((parcial2=0)?ancho:(ancho*parcial2))",
                            "(largo=0)?unidades:((unidades=0)?largo:(largo*unidades))",
                            "(alto=0)?parcial1:((parcial1=0)?alto:(alto*parcial1))"})
        medicion->AnadirFormulaColumna(f);
    }
    for (int i = 0; i < cuentas[m]; ++i) {
      auto* linea = new LineaMedicion();
      linea->Assign(base);
      if (i % 7 == 6) {
        linea->ActivarBandera2000();
      } else if (i % 50 == 49) {
        linea->ActivarBandera1000();
        linea->AnadirValor(10, 3);
      } else {
        linea->ActivarBandera200();
        linea->ActivarBandera100();
        for (int v = 0; v < 4; ++v) linea->AnadirValor(v == 3 ? 0 : milesimas(azar) / 1000.0, 3);
      }
      medicion->AnadirLinea(linea);
      linea->Store(0);
      linea->Forget();
    }
    medicion->Store(0);
    mediciones.push_back(medicion);
  }
  base->CommitTransaction();
  return mediciones;
}

double Segundos(std::chrono::steady_clock::time_point desde) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - desde).count();
}

void ConstruirYTotalizar(benchmark::State& state) {
  const int copias = static_cast<int>(state.range(0));
  double construir = 0, totalizar = 0;
  long lineas = 0;
  for (auto _ : state) {
    (void)_;
    Almacen almacen;
    const auto cuentas = Reparto(copias);
    auto inicio = std::chrono::steady_clock::now();
    std::vector<Medicion*> mediciones = Construir(almacen.base, cuentas, false);
    construir = Segundos(inicio);
    inicio = std::chrono::steady_clock::now();
    // One transaction per thousand measurements, as a long run commits its steps.
    double suma = 0;
    for (size_t i = 0; i < mediciones.size(); ++i) {
      if (i % 1000 == 0) almacen.base->BeginTransaction();
      suma += mediciones[i]->CalcularTotal();
      mediciones[i]->Store(0);
      if (i % 1000 == 999 || i + 1 == mediciones.size()) almacen.base->CommitTransaction();
    }
    totalizar = Segundos(inicio);
    benchmark::DoNotOptimize(suma);
    state.SetIterationTime(construir + totalizar);
    for (Medicion* m : mediciones) m->Forget();
    lineas = 0;
    for (int c : cuentas) lineas += c;
  }
  state.counters["mediciones"] = static_cast<double>(kMediciones) * copias;
  state.counters["lineas"] = static_cast<double>(lineas);
  state.counters["construir_s"] = construir;
  state.counters["totalizar_s"] = totalizar;
  state.counters["lineas_totalizadas_por_s"] = static_cast<double>(lineas) / totalizar;
}

BENCHMARK(ConstruirYTotalizar)
    ->Arg(1)
    ->Arg(10)
    ->Arg(100)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The validator's column formulas over 300 measurements of 7 lines: totals on one calculator per
// measurement (what CalcularTotal does) and the same lines each recalculated alone (a fresh
// calculator per line).
void Columnas(benchmark::State& state) {
  const bool solas = state.range(0) != 0;
  Almacen almacen;
  std::vector<int> cuentas(300, 7);
  std::vector<Medicion*> mediciones = Construir(almacen.base, cuentas, true);
  long lineas = 0;
  almacen.base->BeginTransaction();
  for (auto _ : state) {
    (void)_;
    for (Medicion* m : mediciones) {
      if (!solas) {
        m->CalcularTotal();
        continue;
      }
      for (int i = 0; i < m->Lineas().GetNum(); ++i) {
        LineaMedicion* l = nullptr;
        m->Lineas().Get(l, i);
        l->Recalcular();
        l->Forget();
      }
    }
    lineas += 300 * 7;
  }
  almacen.base->CommitTransaction();
  for (Medicion* m : mediciones) m->Forget();
  state.counters["lineas_por_s"] =
      benchmark::Counter(static_cast<double>(lineas), benchmark::Counter::kIsRate);
}

BENCHMARK(Columnas)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
