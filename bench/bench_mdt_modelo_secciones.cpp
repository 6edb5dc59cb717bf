// Reading an earthworks text model file made of one block repeated until the file reaches 4 or 16
// MB: a materials catalogue, an axis and fifty movements of two layers (earth and rock), so that
// every axes section comes after movements already read. The reading should grow with the file.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <sstream>
#include <string>

#include "mdt/modelo_texto.h"

namespace {

std::string Bloque() {
  std::string bloque =
      "*CatalogoMateriales|2\n|T1|1|1|0|0|0|1.25|0|0|1\n|R1|18|3|0|0|0|1|0|0|2\n|\n"
      "*Ejes|1|**EJE1|Ejes|EJE1|0|0|0|0|0|0|0|0|0|0|***TRAMOS|0|***VOLINFOS|****TERRAPLENES|1|0|1|1|F|50|"
      "*****Capas|0|****DESMONTES|1|0|1|1|D|1250.75|*****Capas|2|T1|60|R1|40\n||\n"
      "*Movimientos|50\n";
  for (int i = 0; i < 50; ++i) {
    bloque +=
        "|0|100.000000|0.000000|1200.000000|1300.000000|1250.750000|0.000000|100.000000|50.000000|"
        "1250.000000|50.000000|\n**CAMINO|100.000000|2|\n***NODOS|EJE1|50.000000|EJE1|1250.750000|\n"
        "**CAPAS|2|T1|60.000000|R1|40.000000\n";
  }
  return bloque + "|\n|\n";
}

std::string Fichero(std::size_t megas) {
  const std::string bloque = Bloque();
  std::string texto = "*ModeloMT|\n*Version|1|1|0|\n*DatosGenerales|Valores|0|0|0|0|0|0|0|0|0|\n";
  while (texto.size() < megas << 20U) texto += bloque;
  return texto + "*AcarreoDistancias|0|\n*FIN\n";
}

void BM_LeerModeloSeccionesRepetidas(benchmark::State& estado) {
  const std::string texto = Fichero(static_cast<std::size_t>(estado.range(0)));
  std::size_t movimientos = 0;
  for (auto _ : estado) {
    ModeloTextoMT modelo;
    std::istringstream entrada(texto);
    LeerModeloMT(entrada, modelo);
    movimientos = modelo.NumeroMovimientos();
    benchmark::DoNotOptimize(movimientos);
  }
  estado.counters["MB"] = static_cast<double>(texto.size()) / (1U << 20U);
  estado.counters["movimientos"] = static_cast<double>(movimientos);
  estado.SetBytesProcessed(static_cast<std::int64_t>(estado.iterations() * texto.size()));
}
BENCHMARK(BM_LeerModeloSeccionesRepetidas)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
