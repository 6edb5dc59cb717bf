// Entidad: declaration and the division list.
#include "bank/entidad.h"

#include "bank/clases_banco.h"

KALVIO_CLASE(Entidad, Turno);

int Entidad::QuitarDivision(Division* division) {
  const int hallado = divisiones_.Find(division);
  if (hallado < 0) return hallado;
  // Delete takes no argument, so it removes the entry that Find has just located; the two calls
  // must stay in this order.
  return Comprobar(divisiones_.Delete());
}

void Entidad::InsertarDivision(Division* division, int posicion) {
  if (posicion < 0 || posicion >= divisiones_.GetNum()) return;
  // Seek places the list at posicion so that the Insert that follows goes there.
  Comprobar(divisiones_.Seek(posicion, 0));
  Comprobar(divisiones_.Insert(division));
}
