// Division: declaration and the removal from its string lists.
#include "bank/division.h"

#include "bank/clases_banco.h"

KALVIO_CLASE(Division, Turno);

int Division::QuitarDe(PtStringLSet& lista, int posicion) {
  const int situado = lista.Seek(posicion, 0);
  if (situado < 0) return situado;
  return Comprobar(lista.Delete());
}
