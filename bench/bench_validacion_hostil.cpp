// Whole validation runs of files whose shape once made a run's time grow faster than the file: a
// chain of units each decomposed into the next, chapters nested each in the one before, and one
// measurement record with a great many sub-fields that do not make whole lines. Each at 10^3,
// 10^4 and 10^5; the time of a run should grow with n (n log n at most), which the complexity line
// of each benchmark reports.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "bench/carpeta_trabajo.h"
#include "core/gestor_errores.h"
#include "core/literales.h"
#include "models/registro_clases_modelos.h"
#include "platform/objectdb/objectdb.h"
#include "platform/toolkit/dialog.h"
#include "platform/toolkit/event.h"
#include "validator/validar_fiebdc.h"

namespace {

constexpr const char* kCabecera = "~V|EMPRESA|FIEBDC-3/2016|PROGRAMA 1.0|cabecera|ANSI||2|||\r\n";

// n units, U0 decomposed into U1 and so on down to an element: the decompositions come top down,
// so that each one is met when the chain above it is built already.
std::string CadenaUnidades(int n) {
  std::string texto = kCabecera;
  texto += "~C|E|m|Elemento|1|010116|3|\r\n";
  for (int i = 0; i < n; ++i) texto += "~C|U" + std::to_string(i) + "|m|Unidad|1|010116|0|\r\n";
  for (int i = 0; i < n; ++i) {
    const std::string hijo = i + 1 < n ? "U" + std::to_string(i + 1) : "E";
    texto += "~D|U" + std::to_string(i) + "|" + hijo + "\\1\\1\\|\r\n";
  }
  return texto;
}

// n chapters, each the only sub-chapter of the one before.
std::string CapitulosAnidados(int n) {
  std::string texto = kCabecera;
  texto += "~C|C0##||Obra|0|010116|0|\r\n";
  for (int i = 1; i < n; ++i) texto += "~C|C" + std::to_string(i) + "#||Capitulo|0|010116|0|\r\n";
  for (int i = 0; i + 1 < n; ++i)
    texto +=
        "~D|C" + std::to_string(i) + (i == 0 ? "##" : "#") + "|C" + std::to_string(i + 1) + "#\\1\\1\\|\r\n";
  return texto;
}

// An item and one measurement record of 6n backslashes after its first type: none of its fields
// ends where a line may end.
std::string MedicionLarga(int n) {
  std::string texto = kCabecera;
  texto += "~C|C01##||Obra|0|010116|0|\r\n~C|U001|m|Partida|1|010116|0|\r\n~D|C01##|U001\\1\\1\\|\r\n";
  texto += "~M|C01##\\U001||1|";
  texto.append(static_cast<std::size_t>(6) * static_cast<std::size_t>(n), '\\');
  return texto;
}

void Validar(benchmark::State& state, std::string (*generar)(int)) {
  CarpetaTrabajo carpeta("kalvio-bench-");
  {
    std::ofstream salida("hostil.bc3", std::ios::binary);
    salida << generar(static_cast<int>(state.range(0)));
  }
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
    ventana.PonerAbrirVisor([](const std::string&) { return true; });
    ventana.PonerConfirmarOpciones([](const ValidarFiebdc&, OpcionesValidacion&) { return true; });
    for (auto _ : state) ventana.ValidarFichero("hostil.bc3");
  }
  zafModalHook = anterior;
  DeinitPOET();
  state.SetComplexityN(state.range(0));
}

void BM_CadenaUnidades(benchmark::State& state) { Validar(state, CadenaUnidades); }
void BM_CapitulosAnidados(benchmark::State& state) { Validar(state, CapitulosAnidados); }
void BM_MedicionLarga(benchmark::State& state) { Validar(state, MedicionLarga); }

BENCHMARK(BM_CadenaUnidades)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_CapitulosAnidados)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_MedicionLarga)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
