// The report shown at the end of a run: the desktop's viewer on it, or a notice naming where it is
// when no viewer could be started (the report is then kept when the run goes); a run without
// report blocks says that no errors were found.
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "core/literales.h"
#include "platform/os/files.h"
#include "platform/os/process.h"
#include "validator/ejecucion_validacion.h"
#include "validator/informe_fiebdc.h"

namespace {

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

bool AbrirVisorEscritorio(const std::string& ruta) {
  const std::string visor = BuscarPrograma("xdg-open");
  if (visor.empty()) return false;
  // What the viewer prints when it finds no program reaches nobody: the notice says it then.
  const std::optional<int> salida =
      os::RunProgram(visor, {"xdg-open", ruta}, ".", os::ProgramOutput::Discarded);
  return salida && *salida == 0;
}

void EjecucionValidacion::MostrarInforme() {
  if (TamanoInforme() == 0) {
    Avisar(BuscarLiteral("L_AVISOVAL_1"));
    return;
  }
  if (abrirVisor_ && abrirVisor_(kInformeFiebdc)) return;
  // Nothing shows the report: the user is told where it is, and it stays after the run goes.
  informeSinVisor_ = true;
  const std::optional<std::string> carpeta = os::CurrentDirectory();
  std::string ruta = carpeta.value_or("");
  if (!ruta.empty() && ruta.back() != '/') ruta += '/';
  Avisar(BuscarLiteral("L_VALIDADOR_26") + "\n" + ruta + kInformeFiebdc);
}
