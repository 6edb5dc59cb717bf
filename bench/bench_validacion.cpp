// The whole validation run of the real budget file tests/data/budget-2016-large.bc3 on the headless
// toolkit, as the program runs it: every pass, the working database, the report and the final
// notice and the recalculation, once for the file, once for a file ten times larger made from it
// and once for the file with its indirect costs at 13 % (the adjustment then runs over every
// unit). Reports runs per second, wall time per run and the peak resident memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "bank/registro_clases_modelos.h"
#include "bench/carpeta_trabajo.h"
#include "core/gestor_errores.h"
#include "core/literales.h"
#include "platform/objectdb/objectdb.h"
#include "platform/toolkit/dialog.h"
#include "platform/toolkit/event.h"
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

// The code of copy `copia`, distinct from every other copy's and within 20 characters.
std::string Renombrar(const std::string& codigo, int copia) {
  const std::string base = SinMarcas(codigo);
  const std::string marcas = codigo.substr(base.size());
  const std::string sufijo = "x" + std::to_string(copia);
  return base.substr(0, std::min<std::size_t>(base.size(), 20 - sufijo.size())) + sufijo + marcas;
}

// The file made of `copias` copies of the real one: its header and coefficients once, one root
// whose decomposition lists every copy's chapters, and every other concept code made distinct per
// copy wherever a field or sub-field names it.
std::string FicheroRepetido(const std::string& original, int copias) {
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
  std::string cabecera;
  std::string cuerpo;
  std::size_t finRaiz = std::string::npos;  // where the root's decomposition list ends
  for (int copia = 0; copia < copias; ++copia) {
    for (const std::string& r : registros) {
      if (r.size() < 3) continue;
      if (r[1] == 'V' || r[1] == 'K' || r[1] == 'E') {
        if (copia == 0) cabecera += r;
        continue;
      }
      std::string nuevo;
      std::string campo;
      std::string primero;
      int numeroCampo = 0;
      auto cerrar = [&](char separador) {
        const std::string base = SinMarcas(campo);
        const bool esCodigo = copia > 0 && codigos.count(base) != 0;
        if (numeroCampo == 1 && primero.empty()) primero = base;
        nuevo += esCodigo ? Renombrar(campo, copia) : campo;
        if (separador != 0) nuevo += separador;
        campo.clear();
      };
      for (std::size_t i = 0; i < r.size(); ++i) {
        const char c = r[i];
        if (c == '|' || c == '\\') {
          cerrar(c);
          if (c == '|') ++numeroCampo;
        } else {
          campo += c;
        }
      }
      cerrar(0);
      const bool deLaRaiz = primero == raiz;
      if (copia > 0 && deLaRaiz && r[1] == 'D') {
        // The copy's chapters join the root's decomposition.
        const std::size_t a = nuevo.find('|', 3) + 1;
        const std::size_t b = nuevo.find('|', a);
        cuerpo.insert(finRaiz, nuevo.substr(a, b - a));
        finRaiz += b - a;
        continue;
      }
      if (copia > 0 && deLaRaiz) continue;
      if (copia == 0 && deLaRaiz && r[1] == 'D')
        finRaiz = cuerpo.size() + nuevo.find('|', nuevo.find('|', 3) + 1);
      cuerpo += nuevo;
    }
  }
  return cabecera + cuerpo;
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

// Validates the file (in the working folder) once per iteration and adds the counters.
void Medir(benchmark::State& state, const std::string& fichero) {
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
    // The user accepts the options dialog as the header fills it (the benchmark loads no resource
    // file, so the dialog itself would have no lists to fill and would refuse its acceptance).
    ventana.PonerConfirmarOpciones([](const ValidarFiebdc&, OpcionesValidacion&) { return true; });
    while (state.KeepRunning()) ventana.ValidarFichero(fichero);
  }
  zafModalHook = anterior;
  DeinitPOET();
  rusage uso{};
  getrusage(RUSAGE_SELF, &uso);
  state.counters["ejecuciones/s"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["memoria_pico_MB"] = static_cast<double>(uso.ru_maxrss) / 1024.0;
}

void BM_ValidacionCompleta(benchmark::State& state) {
  CarpetaTrabajo carpeta("kalvio-bench-");
  std::string fichero = kFichero;
  if (state.range(0) > 1) {
    const std::string repetido = FicheroRepetido(LeerFichero(kFichero), static_cast<int>(state.range(0)));
    fichero = "repetido.bc3";
    EscribirFichero(fichero, repetido);
    state.SetLabel(std::to_string(repetido.size() / 1024) + " KB");
  }
  Medir(state, fichero);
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

}  // namespace
