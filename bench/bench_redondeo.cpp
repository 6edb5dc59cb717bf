// Throughput of the rounding applied to nearly every stored amount, and of money arithmetic.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/dinero.h"
#include "core/redondeo.h"

namespace {

// Amounts with up to four decimals, a quarter of them negative, some on a decimal half.
std::vector<double> Importes(std::size_t n) {
  std::vector<double> v;
  v.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double x = static_cast<double>((i * 7919) % 1000003) / 1000.0 + (i % 8 == 0 ? 0.005 : 0.0);
    v.push_back(i % 4 == 0 ? -x : x);
  }
  return v;
}

void BM_RedondearDecimales(benchmark::State& state) {
  const std::vector<double> importes = Importes(4096);
  const int decimales = static_cast<int>(state.range(0));
  for (auto _ : state) {
    double suma = 0.0;
    for (double x : importes) suma += RedondearDecimales(x, decimales);
    benchmark::DoNotOptimize(suma);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(importes.size()));
}
BENCHMARK(BM_RedondearDecimales)->Arg(2)->Arg(0)->Arg(-2);

void BM_RedondearDecimalesFino(benchmark::State& state) {
  const std::vector<double> importes = Importes(4096);
  for (auto _ : state) {
    double suma = 0.0;
    for (double x : importes) suma += RedondearDecimalesFino(x, 2);
    benchmark::DoNotOptimize(suma);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(importes.size()));
}
BENCHMARK(BM_RedondearDecimalesFino);

// A decomposition line's amount: quantity × price accumulated into a total, each step rounded.
void BM_DineroProductoYSuma(benchmark::State& state) {
  const std::vector<double> importes = Importes(4096);
  for (auto _ : state) {
    Dinero total = Dinero::DineroRedondeado(0.0, 2);
    for (double x : importes) total += Dinero::DineroRedondeado(x, 3) * 1.0725;
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(importes.size()));
}
BENCHMARK(BM_DineroProductoYSuma);

void BM_DineroSumaDiferenciaCociente(benchmark::State& state) {
  const std::vector<double> importes = Importes(4096);
  for (auto _ : state) {
    Dinero a = Dinero::DineroRedondeado(1.0, 2);
    for (double x : importes) {
      const Dinero b = Dinero::DineroRedondeado(x, 2);
      a = (a + b) - b / 3.0;
    }
    benchmark::DoNotOptimize(a);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(importes.size()));
}
BENCHMARK(BM_DineroSumaDiferenciaCociente);

}  // namespace
