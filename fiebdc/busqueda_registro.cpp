// The record search over the reader's characters.
#include "fiebdc/busqueda_registro.h"

bool BuscarInicioRegistro(LectorFiebdc& lector, char& ultimo) {
  char anterior = '|';
  bool finLineaVisto = false;
  for (char c = lector.CaracterActual(); c != 0; c = lector.LeerHastaTilde(anterior, finLineaVisto, ultimo)) {
    if (c == '~' && (anterior == '|' || finLineaVisto || lector.AlInicioDeFichero())) {
      // Mostly the letter and its "|" lie in the bytes at hand and are read in place.
      char segundo = lector.SegundoSiguiente();
      if (segundo == 0) {
        const PosicionFiebdc posicion = lector.Posicion();
        lector.LeerCaracter();
        segundo = lector.LeerCaracter();
        lector.IrAPosicion(posicion);
      }
      if (segundo == '|') return true;
    }
    if (c == '\n') {
      finLineaVisto = true;
    } else {
      anterior = c;
      if (c != ' ' && c != '~') ultimo = c;
    }
  }
  return false;
}

bool BuscarInicioRegistro(LectorFiebdc& lector) {
  char ultimo = 0;
  return BuscarInicioRegistro(lector, ultimo);
}
