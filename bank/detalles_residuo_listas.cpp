// The waste-detail lists of elements and processes. Nothing here stores the holder.
#include "bank/companeros_banco.h"
#include "bank/detalle_residuo.h"

void Elemento::AnadirDetalleResiduo(DetalleResiduo* detalle) {
  AnadirUnico(ocasionales_.Escribir().detallesResiduo_, detalle);
}

int Elemento::QuitarDetalleResiduo(DetalleResiduo* detalle) {
  PtOnDemandSet& detalles = ocasionales_.Escribir().detallesResiduo_;
  const int hallado = detalles.Find(detalle);
  if (hallado < 0) return hallado;
  return Comprobar(detalles.Delete());
}

void Proceso::AnadirDetalleResiduo(DetalleResiduo* detalle) { Comprobar(detallesResiduo_.Append(detalle)); }

int Proceso::InsertarDetalleResiduo(DetalleResiduo* detalle, int posicion) {
  if (posicion < 0 || posicion >= detallesResiduo_.GetNum()) return detallesResiduo_.GetNum();
  Comprobar(detallesResiduo_.Seek(posicion, 0));
  return Comprobar(detallesResiduo_.Insert(detalle));
}

int Proceso::QuitarDetalleResiduo(DetalleResiduo* detalle) {
  const int hallado = detallesResiduo_.Find(detalle);
  if (hallado < 0) return hallado;
  return Comprobar(detallesResiduo_.Delete());
}
