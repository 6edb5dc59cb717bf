// The object database's user-name function over the configuration's database settings.
#include "persistence/base_gbd_usuario.h"

#include "core/fichero_configuracion.h"
#include "platform/objectdb/objectdb.h"

namespace {

// Answers the user and password of the settings; 0 (nothing given) when the configuration
// cannot be read. Never raises: the object database calls it.
int FuncionUsuario(PtString& usuario, PtString& contrasena, int) {
  try {
    const FicheroConfiguracion configuracion;
    usuario = PtString(configuracion.UsuarioBaseDatos());
    contrasena = PtString(configuracion.ContrasenaBaseDatos());
    return 1;
  } catch (...) {
    return 0;
  }
}

}  // namespace

void RegistrarFuncionUsuarioBaseDatos() { PtBase::POET()->SetUserNameFunction(&FuncionUsuario); }
