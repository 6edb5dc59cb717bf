// The report shown at the end of a run: the desktop's viewer started on it, or a notice naming
// where it is when no viewer could be started (the report is then kept when the run goes); a run
// without report blocks says that no errors were found. The window goes on while the viewer, or
// the program that starts it, runs: the starter's end is learned through the event loop.
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/literales.h"
#include "platform/os/files.h"
#include "platform/os/process.h"
#include "platform/toolkit/event.h"
#include "validator/ejecucion_validacion.h"
#include "validator/informe_fiebdc.h"

namespace {

// How often the event loop looks for the end of a viewer's starter: a failure is told within it.
constexpr std::chrono::milliseconds kSondeoVisor{100};

// The first program of that name on the system's program path; empty when there is none.
std::string BuscarPrograma(std::string_view nombre) {
  const char* ruta = std::getenv("PATH");
  std::string_view resto = ruta ? ruta : "";
  while (!resto.empty()) {
    const std::size_t fin = resto.find(':');
    const std::string_view carpeta = resto.substr(0, fin);
    const std::string candidato = std::string(carpeta) + "/" + std::string(nombre);
    if (!carpeta.empty() && os::IsExecutableFile(candidato)) return candidato;
    if (fin == std::string_view::npos) break;
    resto.remove_prefix(fin + 1);
  }
  return {};
}

}  // namespace

void AbrirVisorEscritorio(const std::string& ruta, FinVisor fin) {
  const std::string visor = BuscarPrograma("xdg-open");
  // What the viewer prints when it finds no program reaches nobody: the notice says it then.
  std::optional<os::StartedProgram> arranque;
  if (!visor.empty())
    arranque = os::StartProgram(visor, {"xdg-open", ruta}, ".", os::ProgramOutput::Discarded);
  if (!arranque) {
    fin(false);
    return;
  }
  // On a desktop it does not know, xdg-open runs the viewer itself and ends only when the viewer
  // is closed: it is looked after from the loop until it ends, and reaped then, even when nobody
  // waits for its word any more (the run or the window gone).
  auto programa = std::make_shared<os::StartedProgram>(std::move(*arranque));
  zafEventManager->Repeat(kSondeoVisor, [programa, fin = std::move(fin)] {
    const std::optional<int> salida = programa->Ended();
    if (!salida) return true;
    fin(*salida == 0);
    return false;
  });
}

void EjecucionValidacion::PonerAbrirVisor(AbrirVisor abrir) {
  if (!abrir) {
    abrirVisor_ = nullptr;
    return;
  }
  abrirVisor_ = [abrir = std::move(abrir)](const std::string& ruta, const FinVisor& fin) {
    fin(abrir(ruta));
  };
}

void EjecucionValidacion::MostrarInforme() {
  if (TamanoInforme() == 0) {
    Avisar(BuscarLiteral("L_AVISOVAL_1"));
    return;
  }
  if (!abrirVisor_) {
    AvisarInformeSinVisor();
    return;
  }
  informeEntregado_ = std::make_shared<const bool>(true);
  const std::weak_ptr<const bool> entregado = informeEntregado_;
  abrirVisor_(kInformeFiebdc, [this, entregado](bool mostrado) {
    // A word about a report that went (a newer run, the run's end) changes nothing.
    if (!mostrado && !entregado.expired()) AvisarInformeSinVisor();
  });
}

void EjecucionValidacion::AvisarInformeSinVisor() {
  // Kept before the notice says so: whatever happens while the notice is shown.
  informeSinVisor_ = true;
  const std::optional<std::string> carpeta = os::CurrentDirectory();
  std::string ruta = carpeta.value_or("");
  if (!ruta.empty() && ruta.back() != '/') ruta += '/';
  Avisar(BuscarLiteral("L_VALIDADOR_26") + "\n" + ruta + kInformeFiebdc);
}
