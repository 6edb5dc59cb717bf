// The code tables (core/tabla_codigos.h) as the run asks them, at one, ten and a hundred times the
// real budget file tests/data/budget-2016-large.bc3: the table holds every ~C record's code and is
// asked for the code of every ~D record's line, record after record in the file's order. The larger
// files are the real one's copies as bench_validacion writes them: every code of copy k named anew
// with "x<k>" after it, cut to 20 characters. Reports the time per find (`ns_por_busqueda`), the
// longest and the mean walk of the slots (`sondeo_max`, `sondeo_medio`) and the table's bytes
// (the label).
// Each case is run with the finds made one after another (`anticipar:0`) and with each record's
// finds asked for ahead (`anticipar:1`: the slots of all its codes, then the entries, then the
// finds), as the ~D check makes them. The times are CPU times (a find waiting for memory counts),
// steadier than wall times on a shared machine. The table is read by nothing else here: in the
// run, the work between two records pushes it out of the caches, and each find waits longer.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "bench/nombres_copias.h"
#include "core/tabla_codigos.h"

namespace {

const std::string kFichero = KALVIO_SOURCE_DIR "/tests/data/budget-2016-large.bc3";

std::string SinMarcas(std::string_view codigo) {
  while (!codigo.empty() && codigo.back() == '#') codigo.remove_suffix(1);
  return std::string(codigo);
}

// The fields of a record (its letter's field first), split at "|".
std::vector<std::string_view> Campos(std::string_view registro) {
  std::vector<std::string_view> campos;
  std::size_t inicio = 0;
  for (std::size_t fin; (fin = registro.find('|', inicio)) != std::string_view::npos; inicio = fin + 1)
    campos.push_back(registro.substr(inicio, fin - inicio));
  campos.push_back(registro.substr(inicio));
  return campos;
}

struct Fichero {
  std::vector<std::string> conceptos;            // every ~C record's code, in the file's order
  std::vector<std::vector<std::string>> lineas;  // each ~D record's line codes
};

Fichero Leer() {
  std::ifstream entrada(kFichero, std::ios::binary);
  const std::string texto{std::istreambuf_iterator<char>(entrada), std::istreambuf_iterator<char>()};
  Fichero fichero;
  std::size_t inicio = 0;
  while (inicio < texto.size()) {
    std::size_t fin = inicio + 1;
    while (fin < texto.size() && !(texto[fin] == '~' && (texto[fin - 1] == '\n' || texto[fin - 1] == '\r')))
      ++fin;
    const std::string_view registro(texto.data() + inicio, fin - inicio);
    inicio = fin;
    if (registro.size() < 3 || registro[0] != '~') continue;
    const std::vector<std::string_view> campos = Campos(registro);
    if (campos.size() < 2) continue;
    const std::string_view codigo = campos[1].substr(0, campos[1].find('\\'));
    if (registro[1] == 'C') fichero.conceptos.push_back(SinMarcas(codigo));
    if (registro[1] != 'D' || campos.size() < 3) continue;
    // The second field: code\factor\yield\ for each line.
    std::vector<std::string> codigos;
    std::string_view resto = campos[2];
    for (int parte = 0; !resto.empty(); ++parte) {
      const std::size_t barra = resto.find('\\');
      const std::string_view trozo = resto.substr(0, barra);
      if (parte % 3 == 0 && !trozo.empty()) codigos.push_back(SinMarcas(trozo));
      resto = barra == std::string_view::npos ? std::string_view() : resto.substr(barra + 1);
    }
    fichero.lineas.push_back(std::move(codigos));
  }
  return fichero;
}

// The file `copias` times over: the concepts to add and the records' finds, copy after copy.
struct Caso {
  std::vector<std::string> conceptos;
  std::vector<std::vector<std::string>> registros;
};

Caso Repetido(const Fichero& fichero, int copias) {
  Caso caso;
  for (int copia = 0; copia < copias; ++copia) {
    const auto nombres =
        copia > 0 ? NombresEnCopia(fichero.conceptos, copia) : std::unordered_map<std::string, std::string>();
    const auto nombre = [&](const std::string& codigo) {
      const auto hallado = nombres.find(codigo);
      return hallado == nombres.end() ? codigo : hallado->second;
    };
    for (const std::string& codigo : fichero.conceptos) caso.conceptos.push_back(nombre(codigo));
    for (const auto& lineas : fichero.lineas) {
      std::vector<std::string> registro;
      for (const std::string& codigo : lineas) registro.push_back(nombre(codigo));
      caso.registros.push_back(std::move(registro));
    }
  }
  return caso;
}

// The bytes of a table of that many codes made with Reservar: its slots (8 bytes each, twice the
// codes rounded up to a power of two) and its entries (a std::string, the value and a flag; codes
// of over 15 bytes add their own block).
std::size_t TamanoTabla(std::size_t codigos) {
  std::size_t huecos = 16;
  while (huecos < codigos * 2) huecos *= 2;
  return huecos * 8 + codigos * (sizeof(std::string) + 2 * sizeof(int));
}

const Fichero& FicheroReal() {
  static const Fichero fichero = Leer();
  return fichero;
}

void BM_BuscarCodigosDescomposicion(benchmark::State& state) {
  const int copias = static_cast<int>(state.range(0));
  const bool anticipar = state.range(1) != 0;
  const Caso caso = Repetido(FicheroReal(), copias);
  TablaCodigos<int> tabla;
  tabla.Reservar(caso.conceptos.size());
  for (std::size_t k = 0; k < caso.conceptos.size(); ++k)
    tabla.Insertar(caso.conceptos[k], static_cast<int>(k));

  // The walk of the slots each code's find makes: its place in the table counted from its home.
  std::size_t huecos = 16;
  while (huecos < caso.conceptos.size() * 2) huecos *= 2;
  std::vector<bool> ocupado(huecos);
  std::size_t sondeoMax = 0;
  double sondeoSuma = 0;
  for (const std::string& codigo : caso.conceptos) {
    std::size_t i = static_cast<uint32_t>(HashCodigo(codigo)) & (huecos - 1);
    std::size_t sondeo = 1;
    for (; ocupado[i]; i = (i + 1) & (huecos - 1)) ++sondeo;
    ocupado[i] = true;
    sondeoMax = std::max(sondeoMax, sondeo);
    sondeoSuma += static_cast<double>(sondeo);
  }

  std::vector<uint64_t> hashes;
  int64_t busquedas = 0;
  int64_t suma = 0;
  for (auto _ : state) {
    for (const auto& registro : caso.registros) {
      if (anticipar) {
        hashes.clear();
        for (const std::string& codigo : registro) {
          hashes.push_back(HashCodigo(codigo));
          tabla.AnticiparHueco(hashes.back());
        }
        for (const uint64_t hash : hashes) tabla.AnticiparEntrada(hash);
        for (std::size_t j = 0; j < registro.size(); ++j)
          if (const int* posicion = tabla.Buscar(registro[j], hashes[j])) suma += *posicion;
      } else {
        for (const std::string& codigo : registro)
          if (const int* posicion = tabla.Buscar(codigo)) suma += *posicion;
      }
      busquedas += static_cast<int64_t>(registro.size());
    }
  }
  benchmark::DoNotOptimize(suma);
  state.SetItemsProcessed(busquedas);
  state.counters["ns_por_busqueda"] = benchmark::Counter(
      static_cast<double>(busquedas) * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.SetLabel(std::to_string(TamanoTabla(caso.conceptos.size()) >> 10) + " KB de tabla");
  state.counters["codigos"] = static_cast<double>(caso.conceptos.size());
  state.counters["sondeo_max"] = static_cast<double>(sondeoMax);
  state.counters["sondeo_medio"] = sondeoSuma / static_cast<double>(caso.conceptos.size());
}
BENCHMARK(BM_BuscarCodigosDescomposicion)
    ->ArgNames({"copias", "anticipar"})
    ->ArgsProduct({{1, 10, 100}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
