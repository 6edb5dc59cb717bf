// The database manager's recovery log (query, switch on, switch off) and backups.
#include "persistence/base_gbd.h"

#include "persistence/excepciones_persistencia.h"
#include "platform/os/files.h"
#include "platform/os/folders.h"

namespace {

// Where the recovery-state check lives, as its message names it: a fixed relative path and the
// check's fixed line number, so that no build folder ever shows in a message.
constexpr const char* kFuenteRecuperacion = "persistence/base_gbd_recuperacion.cpp";
constexpr int kLineaRecuperacion = 914;
constexpr int kSinEspacio = -2256;

// Raises the failures of switching recovery on with the result as code.
void ComprobarActivacion(int resultado) {
  switch (resultado) {
    case kSinEspacio:
      throw error_poet("There is not enough disk space for the specified initial recovery log size.",
                       resultado);
    case pt::kOldVersion:
      throw error_poet("The database has an older version and needs to be converted first.", resultado);
    case pt::kReadOnly:
      throw error_poet("The database is not opened for writing.", resultado);
    case pt::kNotOpened:
      throw error_poet("The database is not opened.", resultado);
    default:
      break;
  }
}

}  // namespace

bool BaseGBD::RecuperacionActiva() {
  PtParameterSet parametros;
  const int resultado = base_ ? base_->RecoveryState(&parametros) : pt::kNotOpened;
  if (resultado == pt::kNotOpened)
    throw error_poet(
        std::string("The database is not opened.") + kFuenteRecuperacion + std::to_string(kLineaRecuperacion),
        estado_);
  return resultado != pt::kRecoveryOff;
}

bool BaseGBD::ActivarRecuperacion() {
  if (RecuperacionActiva()) return true;
  const int resultado = base_->EnableRecovery();
  ComprobarActivacion(resultado);
  return resultado != 0;
}

void BaseGBD::ActivarRecuperacionParaCopia() {
  recuperacionTemporal_ = !RecuperacionActiva();
  if (recuperacionTemporal_) ComprobarActivacion(base_->EnableRecovery());
}

void BaseGBD::DesactivarRecuperacion() {
  if (!RecuperacionActiva()) return;
  PtParameterSet primera, segunda;
  base_->ConfigureRecovery(&primera);
  const int a = base_->DisableRecovery();
  base_->ConfigureRecovery(&segunda);
  // A second base that is not open (right after Crear) has no recovery to switch off.
  const int b = baseMmnts_ ? baseMmnts_->DisableRecovery() : pt::kOk;
  if (a == pt::kNotOpened || b == pt::kNotOpened) throw error_poet("The database is not opened.", estado_);
  if (a == pt::kReadOnly || b == pt::kReadOnly)
    throw error_poet("The database is not opened for writing.", estado_);
  // The recovery logs of this database's own folder; failures are ignored.
  const std::string ruta = Ruta();
  os::RemoveFile(ruta + "/recovery/data0000.rcy");
  os::RemoveEmptyFolder(ruta + "/recovery");
  os::RemoveFile(ruta + "/mmnts/recovery/data0000.rcy");
  os::RemoveEmptyFolder(ruta + "/mmnts/recovery");
}

void BaseGBD::CopiaSeguridad(std::string destino, bool forzada) {
  if (!base_ || base_->GetOpenMode() != 2 || !(base_->GetNumClients() == 1 || forzada)) return;
  ActivarRecuperacionParaCopia();
  base_->BeginExternalBackup();
  if (servidor_ == "LOCAL") {
    const std::string copia = RutaBaseDatos(destino, nombre_);
    const int resultado = base_->Copy(Ruta().c_str(), copia.c_str());
    if (resultado < 0) {
      base_->EndExternalBackup();
      if (recuperacionTemporal_) DesactivarRecuperacion();
      estado_ = resultado;
      MensajeEstado();
    }
  }
  base_->EndExternalBackup();
}

int BaseGBD::IniciarCopiaExterna() {
  ActivarRecuperacionParaCopia();
  return base_->BeginExternalBackup();
}

int BaseGBD::TerminarCopiaExterna() {
  if (recuperacionTemporal_) DesactivarRecuperacion();
  return base_ ? base_->EndExternalBackup() : pt::kNotOpened;
}
