// The whole validation run of the real budget file tests/data/budget-2016-large.bc3 on the headless
// toolkit, as the program runs it: every pass, the working database, the report and the final
// notice and the recalculation, once for the file, once for a file ten times larger made from it
// and once for the file with its indirect costs at 13 % (the adjustment then runs over every
// unit). Reports runs per second, wall time per run and the peak resident memory. Beside these
// runs, one after another in one process, the run a user meets: one validation in a process
// started for it (the file, ten and a hundred times larger), with that process's CPU time, peak
// resident memory and page faults.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "bench/carpeta_trabajo.h"
#include "bench/entorno_validacion.h"
#include "bench/nombres_copias.h"
#include "validator/validar_fiebdc.h"

namespace {

constexpr const char* kFichero = KALVIO_SOURCE_DIR "/tests/data/budget-2016-large.bc3";

// The records of a file: each starts at a "~" at the start of a line and runs to the next one.
std::vector<std::string> Registros(const std::string& texto) {
  std::vector<std::string> registros;
  std::size_t inicio = 0;
  for (std::size_t i = 1; i < texto.size(); ++i) {
    if (texto[i] == '~' && (texto[i - 1] == '\n' || texto[i - 1] == '\r')) {
      registros.push_back(texto.substr(inicio, i - inicio));
      inicio = i;
    }
  }
  registros.push_back(texto.substr(inicio));
  return registros;
}

std::string SinMarcas(std::string codigo) {
  while (!codigo.empty() && codigo.back() == '#') codigo.pop_back();
  return codigo;
}

// What a record becomes in copy `copia`: every concept code made distinct wherever a field or
// sub-field names it (copy 0 stays as it is). `primero` gets the record's first field, without its
// marks, as the original names it.
std::string Copiar(const std::string& r, int copia,
                   const std::unordered_map<std::string, std::string>& nombres, std::string& primero) {
  std::string nuevo;
  std::string campo;
  primero.clear();
  int numeroCampo = 0;
  auto cerrar = [&](char separador) {
    const std::string base = SinMarcas(campo);
    const auto nombre = copia > 0 ? nombres.find(base) : nombres.end();
    if (numeroCampo == 1 && primero.empty()) primero = base;
    nuevo += nombre != nombres.end() ? nombre->second + campo.substr(base.size()) : campo;
    if (separador != 0) nuevo += separador;
    campo.clear();
  };
  for (const char c : r) {
    if (c == '|' || c == '\\') {
      cerrar(c);
      if (c == '|') ++numeroCampo;
    } else {
      campo += c;
    }
  }
  cerrar(0);
  return nuevo;
}

// Where the second field of a record ends (its "|"), and where it starts.
std::size_t FinSegundoCampo(const std::string& r) { return r.find('|', r.find('|', 3) + 1); }
std::size_t InicioSegundoCampo(const std::string& r) { return r.find('|', 3) + 1; }

// Writes the file made of `copias` copies of the real one: its header and coefficients once, one
// root whose decomposition lists every copy's chapters, and every other concept code made distinct
// per copy wherever a field or sub-field names it. One record at a time: the hundred-times file is
// never held whole.
void EscribirRepetido(const std::string& original, int copias, std::ostream& salida) {
  const std::vector<std::string> registros = Registros(original);
  std::unordered_set<std::string> codigos;
  std::string raiz;
  for (const std::string& r : registros) {
    if (r.size() < 3 || r[1] != 'C') continue;
    const std::size_t fin = r.find_first_of("|\\", 3);
    const std::string codigo = r.substr(3, fin - 3);
    codigos.insert(SinMarcas(codigo));
    if (codigo.size() > 2 && codigo.ends_with("##")) raiz = SinMarcas(codigo);
  }
  std::string primero;
  // The other copies' chapters, which join the root's decomposition.
  std::string capitulos;
  for (int copia = 1; copia < copias; ++copia) {
    const auto nombres = NombresEnCopia({codigos.begin(), codigos.end()}, copia);
    for (const std::string& r : registros) {
      if (r.size() < 3 || r[1] != 'D') continue;
      const std::string nuevo = Copiar(r, copia, nombres, primero);
      if (primero != raiz) continue;
      const std::size_t a = InicioSegundoCampo(nuevo);
      capitulos += nuevo.substr(a, FinSegundoCampo(nuevo) - a);
    }
  }
  for (const std::string& r : registros)
    if (r.size() >= 3 && (r[1] == 'V' || r[1] == 'K' || r[1] == 'E')) salida << r;
  for (int copia = 0; copia < copias; ++copia) {
    const auto nombres = copia > 0 ? NombresEnCopia({codigos.begin(), codigos.end()}, copia)
                                   : std::unordered_map<std::string, std::string>();
    for (const std::string& r : registros) {
      if (r.size() < 3 || r[1] == 'V' || r[1] == 'K' || r[1] == 'E') continue;
      std::string nuevo = Copiar(r, copia, nombres, primero);
      if (primero == raiz) {
        if (copia > 0) continue;
        if (r[1] == 'D') nuevo.insert(FinSegundoCampo(nuevo), capitulos);
      }
      salida << nuevo;
    }
  }
}

// A stream's bytes handed on to another in pieces of 4 MiB.
class EnBloques : public std::streambuf {
 public:
  explicit EnBloques(std::ostream& destino) : destino_(destino) { bloque_.reserve(kBloque); }
  EnBloques(const EnBloques&) = delete;
  EnBloques& operator=(const EnBloques&) = delete;
  ~EnBloques() override { Vaciar(); }

 protected:
  std::streamsize xsputn(const char* bytes, std::streamsize cuantos) override {
    bloque_.append(bytes, static_cast<std::size_t>(cuantos));
    if (bloque_.size() >= kBloque) Vaciar();
    return cuantos;
  }
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char byte = traits_type::to_char_type(c);
    xsputn(&byte, 1);
    return c;
  }
  int sync() override {
    Vaciar();
    destino_.flush();
    return destino_ ? 0 : -1;
  }

 private:
  static constexpr std::size_t kBloque = std::size_t{4} << 20;
  void Vaciar() {
    destino_.write(bloque_.data(), static_cast<std::streamsize>(bloque_.size()));
    bloque_.clear();
  }
  std::ostream& destino_;
  std::string bloque_;
};

// Writes the file of `copias` copies of the real one at `ruta` in writes of 4 MiB: written a record
// at a time through the stream's own buffer (a record of 1 KB or more written at once), the system
// kept the larger files' bytes in pages of 4 KB, and each pass of a run read them back about five
// times dearer than a file written in large pieces, as one copied or read from disk lies (on the
// hundred-times file about 0.3 s of the run's system time, none of it the program's). False when
// the file could not be written whole.
bool EscribirRepetido(const std::string& original, int copias, const std::string& ruta) {
  std::ofstream fichero(ruta, std::ios::binary);
  {
    EnBloques bloques(fichero);
    std::ostream salida(&bloques);
    EscribirRepetido(original, copias, salida);
    salida.flush();
  }
  fichero.close();
  return static_cast<bool>(fichero);
}

std::string LeerFichero(const std::string& ruta) {
  std::ifstream entrada(ruta, std::ios::binary);
  return {std::istreambuf_iterator<char>(entrada), std::istreambuf_iterator<char>()};
}

void EscribirFichero(const std::string& ruta, const std::string& texto) {
  std::ofstream salida(ruta, std::ios::binary);
  salida << texto;
}

// The file with the indirect costs of its ~K record (the first value of its second field) at 13.
std::string ConCostesIndirectos13(std::string texto) {
  const std::size_t k = texto.find("~K|");
  if (k == std::string::npos) return texto;
  const std::size_t inicio = texto.find('|', k + 3) + 1;
  const std::size_t fin = texto.find('\\', inicio);
  texto.replace(inicio, fin - inicio, "13");
  return texto;
}

using Entorno = EntornoValidacion;

double MegabytesPico(const rusage& uso) { return static_cast<double>(uso.ru_maxrss) / 1024.0; }
double Segundos(const timeval& t) {
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

// Validates the file (in the working folder) once per iteration and adds the counters.
void Medir(benchmark::State& state, const std::string& fichero) {
  {
    const Entorno entorno;
    ValidarFiebdc ventana;
    Entorno::Preparar(ventana);
    while (state.KeepRunning()) ventana.ValidarFichero(fichero);
  }
  rusage uso{};
  getrusage(RUSAGE_SELF, &uso);
  state.counters["ejecuciones/s"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["memoria_pico_MB"] = MegabytesPico(uso);
}

// Writes the file of `copias` copies of the real one into the working folder (the real file itself
// for one copy); answers its name and labels the case with its size.
std::string PrepararFichero(benchmark::State& state, int copias) {
  if (copias <= 1) return kFichero;
  const std::string fichero = "repetido.bc3";
  EscribirRepetido(LeerFichero(kFichero), copias, fichero);
  state.SetLabel(std::to_string(std::filesystem::file_size(fichero) / 1024) + " KB");
  return fichero;
}

void BM_ValidacionCompleta(benchmark::State& state) {
  CarpetaTrabajo carpeta("kalvio-bench-");
  Medir(state, PrepararFichero(state, static_cast<int>(state.range(0))));
}
BENCHMARK(BM_ValidacionCompleta)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();

// The real file with its indirect costs at 13 %, written into the working folder.
void BM_ValidacionCostesIndirectos(benchmark::State& state) {
  CarpetaTrabajo carpeta("kalvio-bench-");
  const std::string fichero = "costes13.bc3";
  EscribirFichero(fichero, ConCostesIndirectos13(LeerFichero(kFichero)));
  Medir(state, fichero);
}
BENCHMARK(BM_ValidacionCostesIndirectos)->Unit(benchmark::kMillisecond)->UseRealTime();

// The run as a user meets it: the program started, one validation, the program ended. Each
// iteration starts this benchmark again as a new process that validates the file once (see main);
// the figures are the new process's own: wall time from its start to its end, its CPU time in the
// program and in the system, its peak resident memory and its page faults.
constexpr const char* kValidarUnaVez = "--validar-una-vez";

void BM_ValidacionProcesoNuevo(benchmark::State& state) {
  CarpetaTrabajo carpeta("kalvio-bench-");
  const std::string fichero = PrepararFichero(state, static_cast<int>(state.range(0)));
  std::string programa = std::filesystem::read_symlink("/proc/self/exe").string();
  std::string opcion = kValidarUnaVez;
  std::string argumento = fichero;
  double usuario = 0, sistema = 0, pico = 0, fallos = 0;
  for (auto _ : state) {
    (void)_;
    std::array<char*, 4> argumentos{programa.data(), opcion.data(), argumento.data(), nullptr};
    const auto inicio = std::chrono::steady_clock::now();
    pid_t hijo = 0;
    if (posix_spawn(&hijo, programa.c_str(), nullptr, nullptr, argumentos.data(), environ) != 0) {
      state.SkipWithError("no se pudo iniciar el proceso");
      break;
    }
    int estado = 0;
    rusage uso{};
    if (wait4(hijo, &estado, 0, &uso) != hijo || !WIFEXITED(estado) || WEXITSTATUS(estado) != 0) {
      state.SkipWithError("el proceso no termino bien");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count());
    usuario += Segundos(uso.ru_utime);
    sistema += Segundos(uso.ru_stime);
    pico = std::max(pico, MegabytesPico(uso));
    fallos += static_cast<double>(uso.ru_minflt + uso.ru_majflt);
  }
  const auto media = benchmark::Counter::kAvgIterations;
  state.counters["cpu_programa_s"] = benchmark::Counter(usuario, media);
  state.counters["cpu_sistema_s"] = benchmark::Counter(sistema, media);
  state.counters["fallos_pagina"] = benchmark::Counter(fallos, media);
  state.counters["memoria_pico_MB"] = pico;
}
// The hundred-times file (about 380 MB, written into the temporary folder and removed after) runs
// once.
BENCHMARK(BM_ValidacionProcesoNuevo)->Arg(1)->Arg(10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ValidacionProcesoNuevo)->Arg(100)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// One validation of the file in this process: what each iteration of the fresh-process case runs.
int ValidarUnaVez(const std::string& fichero) {
  const Entorno entorno;
  ValidarFiebdc ventana;
  Entorno::Preparar(ventana);
  ventana.ValidarFichero(fichero);
  return 0;
}

// Writes the file of `copias` copies of the real one at `ruta`, to profile a run of it outside the
// benchmark (`--validar-una-vez <ruta>`).
constexpr const char* kEscribirRepetido = "--escribir-repetido";

int EscribirRepetido(int copias, const std::string& ruta) {
  return EscribirRepetido(LeerFichero(kFichero), copias, ruta) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == kValidarUnaVez) return ValidarUnaVez(argv[2]);
  if (argc == 4 && std::string(argv[1]) == kEscribirRepetido)
    return EscribirRepetido(std::stoi(argv[2]), argv[3]);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
