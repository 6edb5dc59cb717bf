// Evaluations per second of typical measurement formulas with variables: on a calculator whose
// variables are already computed, and for a whole measurement line (new calculator, its variables
// declared, one formula evaluated).
#include <benchmark/benchmark.h>

#include <string>

#include "calculator/calculadora.h"

namespace {

// Twenty comma-separated values, the table assigned to the variable declared as peso(10, 2) in
// Declarar.
const wchar_t* const kPesos = L"6,.22,8,.4,10,.62,12,.89,14,1.21,16,1.58,20,2.47,25,3.85,32,6.31,40,9.87";
// Every name here (UDS, LARGO, ANCHO, ALTO and peso) is defined by Declarar, so the timed
// evaluation resolves variables on each call.
const wchar_t* const kFormula = L"UDS*(LARGO+2*0.15)*ANCHO*ALTO+peso(3,2)*LARGO";
const wchar_t* const kComprobacion = L"(largo=0)?unidades:((unidades=0)?largo:(largo*unidades))";

// Six variables go in: four constants, ALTO computed with ROUND and UNIDADES written in terms of
// UDS, so some values are themselves formulas.
void Declarar(Calculadora& calculadora) {
  calculadora.DefinirVariable(L"peso(10, 2)", kPesos);
  calculadora.DefinirVariable(L"UDS", L"4");
  calculadora.DefinirVariable(L"LARGO", L"12.35");
  calculadora.DefinirVariable(L"ANCHO", L"0.40");
  calculadora.DefinirVariable(L"ALTO", L"ROUND(2.75/3, 2)");
  calculadora.DefinirVariable(L"UNIDADES", L"UDS*2");
}

// The calculator is built and given its variables once, outside the loop, so only Evaluar is
// timed.
void BM_FormulaConVariables(benchmark::State& state) {
  Calculadora calculadora;
  Declarar(calculadora);
  for (auto _ : state) benchmark::DoNotOptimize(calculadora.Evaluar(kFormula));
  // kIsRate divides the iteration count by the elapsed time, giving evaluations per second.
  state.counters["evaluaciones/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FormulaConVariables);

void BM_ComprobacionDeLinea(benchmark::State& state) {
  Calculadora calculadora;
  Declarar(calculadora);
  for (auto _ : state) benchmark::DoNotOptimize(calculadora.ComprobarExpresion(kComprobacion));
  state.counters["evaluaciones/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ComprobacionDeLinea);

// Building the calculator and declaring all six variables happen inside the loop, so each
// iteration costs a whole measurement line.
void BM_LineaDeMedicionCompleta(benchmark::State& state) {
  for (auto _ : state) {
    Calculadora calculadora;
    Declarar(calculadora);
    benchmark::DoNotOptimize(calculadora.Evaluar(kFormula));
  }
  state.counters["evaluaciones/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LineaDeMedicionCompleta);

}  // namespace
