// The program's start-up as a user meets it: each iteration starts the program afresh (offscreen Qt
// display, in an empty working folder) and takes its figures at the moment its main thread first
// waits for events (the window shown, the file chooser open): the wall time from the start, its CPU
// time in the program and in the system, its resident memory then (anonymous and file-backed) and
// its peak, its page faults. The program stops itself there (KALVIO_STOP_AT_FIRST_WAIT, see
// docs/toolkit.md) and is ended after its figures are read from /proc. A first start, not measured,
// leaves the settings file in the folder, as a user's first start does. KALVIO_PROGRAMA names
// another build of the program to measure (old and new binaries alternated).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "bench/carpeta_trabajo.h"

extern char** environ;

namespace {

// The figures of a stopped process read from /proc.
struct Figuras {
  double usuario_s = 0, sistema_s = 0, fallos = 0;
  double residente_MB = 0, anonima_MB = 0, ficheros_MB = 0, pico_MB = 0;
};

// A "Name:   1234 kB" line of /proc/PID/status, in megabytes.
double MegabytesDe(const std::string& estado, const std::string& nombre) {
  const auto donde = estado.find("\n" + nombre + ":");
  if (donde == std::string::npos) return 0;
  return std::stod(estado.substr(donde + nombre.size() + 2)) / 1024.0;
}

bool Leer(pid_t proceso, Figuras& f) {
  const std::string carpeta = "/proc/" + std::to_string(proceso);
  std::ifstream stat(carpeta + "/stat");
  std::string linea;
  if (!std::getline(stat, linea)) return false;
  // The fields after the command name, which ends with the last ')': state is field 3.
  const auto fin = linea.rfind(')');
  if (fin == std::string::npos) return false;
  std::istringstream campos(linea.substr(fin + 2));
  const std::vector<std::string> valores{std::istream_iterator<std::string>(campos), {}};
  if (valores.size() < 13) return false;
  const double tic = static_cast<double>(sysconf(_SC_CLK_TCK));
  f.fallos = std::stod(valores[7]) + std::stod(valores[9]);  // minflt, majflt
  f.usuario_s = std::stod(valores[11]) / tic;
  f.sistema_s = std::stod(valores[12]) / tic;
  std::ifstream status(carpeta + "/status");
  const std::string estado = "\n" + std::string(std::istreambuf_iterator<char>(status), {});
  f.residente_MB = MegabytesDe(estado, "VmRSS");
  f.anonima_MB = MegabytesDe(estado, "RssAnon");
  f.ficheros_MB = MegabytesDe(estado, "RssFile");
  f.pico_MB = MegabytesDe(estado, "VmHWM");
  return true;
}

void BM_ArranqueHastaPrimeraEspera(benchmark::State& state) {
  const char* otro = std::getenv("KALVIO_PROGRAMA");
  std::string programa = std::filesystem::absolute(otro && *otro ? otro : KALVIO_PROGRAMA).string();
  CarpetaTrabajo carpeta("kalvio-arranque-");
  // Qt's own event dispatcher tells it is about to wait only once nothing is queued; GLib's
  // tells so before every waiting iteration, also with events still to deliver.
  const std::array<std::string, 3> propias{"QT_QPA_PLATFORM=offscreen", "KALVIO_STOP_AT_FIRST_WAIT=1",
                                           "QT_NO_GLIB=1"};
  std::vector<std::string> entorno(propias.begin(), propias.end());
  for (char** e = environ; *e; ++e) {
    const std::string variable = *e;
    bool propia = false;
    for (const auto& p : propias)
      propia = propia || variable.compare(0, p.find('=') + 1, p, 0, p.find('=') + 1) == 0;
    if (!propia) entorno.push_back(variable);
  }
  std::vector<char*> variables;
  for (auto& v : entorno) variables.push_back(v.data());
  variables.push_back(nullptr);
  posix_spawn_file_actions_t acciones;
  posix_spawn_file_actions_init(&acciones);
  posix_spawn_file_actions_addopen(&acciones, 2, "/dev/null", O_WRONLY, 0);
  // Starts the program and answers its figures at its first wait and the time it took; false when
  // it did not get there.
  std::array<char*, 2> argumentos{programa.data(), nullptr};
  auto arrancar = [&](Figuras& f, double& segundos) {
    const auto inicio = std::chrono::steady_clock::now();
    pid_t hijo = 0;
    if (posix_spawn(&hijo, programa.c_str(), &acciones, nullptr, argumentos.data(), variables.data()) != 0)
      return false;
    // A program that never waits is ended after a minute: the alarm interrupts waitpid.
    int estado = 0;
    alarm(60);
    const pid_t visto = waitpid(hijo, &estado, WUNTRACED);
    alarm(0);
    const bool parado = visto == hijo && WIFSTOPPED(estado);
    segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    const bool leido = parado && Leer(hijo, f);
    if (parado || visto != hijo) {
      kill(hijo, SIGKILL);
      waitpid(hijo, &estado, 0);
    }
    return leido;
  };
  struct sigaction alarma {};
  alarma.sa_handler = [](int) {};  // no SA_RESTART: the signal ends the wait
  sigaction(SIGALRM, &alarma, nullptr);
  Figuras suma;
  double segundos = 0;
  if (!arrancar(suma, segundos)) state.SkipWithError("el programa no llego a esperar eventos");
  suma = Figuras();
  for (auto _ : state) {
    (void)_;
    Figuras f;
    if (!arrancar(f, segundos)) {
      state.SkipWithError("el programa no llego a esperar eventos");
      break;
    }
    state.SetIterationTime(segundos);
    suma.usuario_s += f.usuario_s;
    suma.sistema_s += f.sistema_s;
    suma.fallos += f.fallos;
    suma.residente_MB += f.residente_MB;
    suma.anonima_MB += f.anonima_MB;
    suma.ficheros_MB += f.ficheros_MB;
    suma.pico_MB += f.pico_MB;
  }
  posix_spawn_file_actions_destroy(&acciones);
  const auto media = benchmark::Counter::kAvgIterations;
  state.counters["cpu_programa_s"] = benchmark::Counter(suma.usuario_s, media);
  state.counters["cpu_sistema_s"] = benchmark::Counter(suma.sistema_s, media);
  state.counters["fallos_pagina"] = benchmark::Counter(suma.fallos, media);
  state.counters["residente_MB"] = benchmark::Counter(suma.residente_MB, media);
  state.counters["anonima_MB"] = benchmark::Counter(suma.anonima_MB, media);
  state.counters["ficheros_MB"] = benchmark::Counter(suma.ficheros_MB, media);
  state.counters["memoria_pico_MB"] = benchmark::Counter(suma.pico_MB, media);
}
BENCHMARK(BM_ArranqueHastaPrimeraEspera)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
