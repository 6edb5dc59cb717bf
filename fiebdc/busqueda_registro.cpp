// The record search over the reader's characters.
#include "fiebdc/busqueda_registro.h"

bool BuscarInicioRegistro(LectorFiebdc& lector, char& ultimo) {
  // LeerHastaTilde also updates ultimo as it skips bytes. A "~" that starts no record is passed
  // over and never stored in ultimo.
  for (char c = lector.CaracterActual(); c != 0; c = lector.LeerHastaTilde(ultimo)) {
    if (c == '~' && lector.EmpiezaRegistro()) return true;
    if (c != '\n' && c != ' ' && c != '~') ultimo = c;
  }
  return false;
}

bool BuscarInicioRegistro(LectorFiebdc& lector) {
  char ultimo = 0;
  return BuscarInicioRegistro(lector, ultimo);
}
