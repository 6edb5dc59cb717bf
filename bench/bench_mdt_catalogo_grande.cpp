// Reading a text model whose catalogue is as long as its movement list: m materials and m movements
// whose one layer names the last material, at m = 4 000 and 16 000 (a file four times as long), and
// the ratio of the two reading times (about 4 when the reading grows with the file, 16 when every
// layer searches the catalogue from its start). The file is made in memory by the benchmark.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <sstream>
#include <string>

#include "mdt/modelo_texto.h"

namespace {

std::string ModeloCatalogoGrande(int m) {
  ModeloTextoMT modelo;
  for (int i = 0; i < m; ++i) {
    MaterialMT material;
    material.SetCodigo("MAT" + std::to_string(100000 + i));
    material.SetClase(1 + i % 8);
    material.SetCoeficiente(4, 1.0);
    material.SetNumero(i);
    modelo.AnadirMaterial(material);
  }
  const MaterialMT ultimo = modelo.GetMateriales().back();
  for (int i = 0; i < m; ++i) {
    MovimientoMT movimiento;
    movimiento.SetEstacionOrigen(10.0 * i);
    movimiento.SetEstacionDestino(10.0 * i + 5.0);
    NodoMT nodo;
    nodo.SetNombre("TR");
    movimiento.SetCamino(CaminoMT{100.0, {nodo}});
    CapaMT capa(&movimiento);
    capa.SetMaterial(ultimo);
    capa.SetVolumen(50.0);
    movimiento.AnadirCapa(capa);
    modelo.AnadirMovimiento(movimiento);
  }
  std::ostringstream salida;
  EscribirModeloMT(salida, modelo);
  return salida.str();
}

const std::string& Texto(int m) {
  static const std::string pequeno = ModeloCatalogoGrande(4000);
  static const std::string grande = ModeloCatalogoGrande(16000);
  return m == 4000 ? pequeno : grande;
}

std::size_t Leer(const std::string& texto) {
  ModeloTextoMT modelo;
  std::istringstream entrada(texto);
  LeerModeloMT(entrada, modelo);
  return modelo.NumeroMovimientos();
}

void BM_LeerCatalogoGrande(benchmark::State& state) {
  const std::string& texto = Texto(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(Leer(texto));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(texto.size()));
  state.counters["bytes"] = static_cast<double>(texto.size());
}
BENCHMARK(BM_LeerCatalogoGrande)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

// The time at 16 000 over the time at 4 000, the two sizes read in turns, each the best processor
// time of its turns.
void BM_RazonCatalogoGrande(benchmark::State& state) {
  auto segundos = [](const std::string& texto) {
    const std::clock_t t0 = std::clock();
    benchmark::DoNotOptimize(Leer(texto));
    return static_cast<double>(std::clock() - t0) / CLOCKS_PER_SEC;
  };
  for (auto _ : state) {
    double mejor[2] = {0.0, 0.0};
    for (int i = 0; i < 5; ++i)
      for (int k = 0; k < 2; ++k) {
        const double t = segundos(Texto(k == 0 ? 4000 : 16000));
        mejor[k] = i == 0 ? t : std::min(mejor[k], t);
      }
    state.counters["razon"] = mejor[1] / mejor[0];
  }
}
BENCHMARK(BM_RazonCatalogoGrande)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
