// The waste-detail lists of elements and processes. Nothing here stores the holder.
#include "bank/companeros_banco.h"
#include "bank/detalle_residuo.h"

// Goes through AnadirUnico, so the detail is appended only when Find does not answer 0 and a
// listed detail is not added twice.
void Elemento::AnadirDetalleResiduo(DetalleResiduo* detalle) {
  AnadirUnico(ocasionales_.Escribir().detallesResiduo_, detalle);
}

int Elemento::QuitarDetalleResiduo(DetalleResiduo* detalle) {
  PtOnDemandSet& detalles = ocasionales_.Escribir().detallesResiduo_;
  // Find leaves the set positioned on the match, which Delete then removes; a negative status (not
  // listed) is returned unchanged.
  const int hallado = detalles.Find(detalle);
  if (hallado < 0) return hallado;
  return Comprobar(detalles.Delete());
}

// Unlike the element's list, a detail already present is appended again.
void Proceso::AnadirDetalleResiduo(DetalleResiduo* detalle) { Comprobar(DetallesResiduo().Append(detalle)); }

int Proceso::InsertarDetalleResiduo(DetalleResiduo* detalle, int posicion) {
  // A position outside 0..count-1 inserts nothing and answers the count: with 3 details, position
  // 3 answers 3.
  if (posicion < 0 || posicion >= DetallesResiduo().GetNum()) return DetallesResiduo().GetNum();
  Comprobar(DetallesResiduo().Seek(posicion, 0));
  return Comprobar(DetallesResiduo().Insert(detalle));
}

int Proceso::QuitarDetalleResiduo(DetalleResiduo* detalle) {
  const int hallado = DetallesResiduo().Find(detalle);
  if (hallado < 0) return hallado;
  return Comprobar(DetallesResiduo().Delete());
}
