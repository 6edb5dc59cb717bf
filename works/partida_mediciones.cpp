// Partida: its measurement sets as the measurements use them, and the quantity measured.
#include "core/suma_exacta.h"
#include "works/obras.h"
#include "works/retenido.h"

MedicionCertificacion* Partida::MedicionCertificacionEn(int posicion) {
  MedicionCertificacionOnDemandLSet* conjunto = MedicionesCertificacion();
  if (!conjunto || posicion >= conjunto->GetNum()) return nullptr;
  MedicionCertificacion* mc = nullptr;
  const int estado = conjunto->Get(mc, posicion, 0);
  if (estado == pt::kNoSuchObject) return nullptr;
  Comprobar(estado);
  return mc;
}

void Partida::QuitarMedicion(Medicion* medicion) {
  MedicionOnDemandLSet* conjunto = Mediciones();
  if (!conjunto || !medicion) return;
  while (conjunto->Find(medicion) == 0) Comprobar(conjunto->Delete());
}

void Partida::QuitarDeCertificacion(int posicion, Medicion* medicion) {
  Retenido<MedicionCertificacion> mc(MedicionCertificacionEn(posicion));
  if (!mc || !medicion) return;
  bool cambiada = false;
  while (mc->Mediciones().Find(medicion) == 0) {
    mc->Comprobar(mc->Mediciones().Delete());
    cambiada = true;
  }
  if (cambiada) mc->Comprobar(mc->Store(0));
}

int Partida::PosicionEnCertificacion(int posicion, Medicion* medicion) {
  Retenido<MedicionCertificacion> mc(MedicionCertificacionEn(posicion));
  if (!mc || !medicion || mc->Mediciones().Find(medicion) != 0) return -1;
  return mc->Mediciones().GetCurrentPosition();
}

int Partida::NumeroLineasCertificacion(int posicion, int linea) {
  Retenido<MedicionCertificacion> mc(MedicionCertificacionEn(posicion));
  if (!mc || linea < 0 || linea >= mc->Mediciones().GetNum()) return -1;
  Retenido<Medicion> medicion;
  if (mc->Mediciones().Get(medicion.Recibir(), linea, 0) < 0) return -1;
  return medicion->Lineas().GetNum();
}

double Partida::CantidadMedida(int modo) {
  if (!TieneCantidad1()) return 0.0;
  MedicionOnDemandLSet* conjunto = Mediciones();
  if (!conjunto || conjunto->GetNum() == 0) return CantidadMedidaActual();
  SumaExacta suma(ObtenerDecimales());
  for (int i = 0; i < conjunto->GetNum();) {
    Retenido<Medicion> medicion;
    const int estado = conjunto->Get(medicion.Recibir(), i, 0);
    if (estado == pt::kNoSuchObject) {
      Comprobar(conjunto->Delete());
      continue;
    }
    Comprobar(estado);
    if (modo == 3) {
      suma.Anadir(medicion->CalcularTotal());
      medicion->Comprobar(medicion->Store(0));
    } else {
      suma.Anadir(medicion->Total());
    }
    ++i;
  }
  PonerCantidadMedida(suma.Total());
  Comprobar(Store(0));
  return CantidadMedidaActual();
}
