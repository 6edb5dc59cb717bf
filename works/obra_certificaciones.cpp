// The work's certification budgets (member 13) looked up by certification number: counts, the
// budget of a number, the previous number and whether a number is the last one.
#include "persistence/retenido.h"
#include "works/certificaciones_comunes.h"
#include "works/obra.h"
#include "works/obras.h"

namespace {

// The member-13 budgets, by code, holding at least one certification whose number stands against
// `numero` under `comparacion`, put into `resultado`; answers their count.
int PresupuestosConCertificacion(Obra& obra, int32_t numero, int comparacion, PtObjectSet& resultado) {
  PtOnDemandSetOf<Presupuesto>& archivo = obra.PresupuestosCertificacion();
  if (archivo.GetNum() == 0) return 0;
  CertificacionQuery certificaciones(obra.GetBase());
  certificaciones.CondicionNumero(numero, comparacion);
  PresupuestoQuery consulta(obra.GetBase());
  consulta.CondicionCertificaciones(1, 5, certificaciones);
  const int estado = archivo.Query(&consulta, &resultado);
  if (estado == pt::kNothingFound) return 0;
  obra.Comprobar(estado);
  return resultado.GetNum();
}

int ContarCon(Obra& obra, int32_t numero, int comparacion) {
  PtOnDemandSetOf<Presupuesto> hallados(obra.GetBase());
  return PresupuestosConCertificacion(obra, numero, comparacion, hallados);
}

// Whether a member-13 budget, walked by code, has a current certification numbered above n.
bool HayCertificacionPosterior(Obra& obra, int n) {
  PtOnDemandSetOf<Presupuesto>& archivo = obra.PresupuestosCertificacion();
  for (int i = 0; i < archivo.GetNum(); ++i) {
    Retenido<Presupuesto> presupuesto;
    const int estado = archivo.Get(presupuesto.Recibir(), i);
    if (estado == pt::kNoSuchObject) continue;
    obra.Comprobar(estado);
    if (presupuesto && NumeroCertificacionVigente(presupuesto.get()) > n) return true;
  }
  return false;
}

}  // namespace

int Obra::ExisteCertificacion(int n) { return ContarCon(*this, n, 1); }

int Obra::ContarCertificacionesNumero(int n) { return ContarCon(*this, n, 1); }

int Obra::ContarCertificacionesSegunOperador(int operador) { return ContarCon(*this, 3, operador); }

void Obra::PresupuestoDeCertificacion(int n, Presupuesto*& presupuesto) {
  if (presupuestosCertificacion_.GetNum() == 0) {
    if (n > 0) presupuesto = PresupuestoEjecucionMaterial();
    return;
  }
  PtOnDemandSetOf<Presupuesto> hallados(GetBase());
  presupuesto = nullptr;
  if (PresupuestosConCertificacion(*this, n, 1, hallados) == 0) return;
  Comprobar(hallados.Get(presupuesto, 0));
}

int Obra::CertificacionAnterior(int n) {
  if (n < 0 || ExisteCertificacion(n) == 0) return 0;
  // The greatest number below n that a member-13 budget holds: what counting down from n - 1
  // finds first, read from the budgets' lists at once.
  int32_t anterior = 0;
  PtOnDemandSetOf<Presupuesto>& archivo = PresupuestosCertificacion();
  for (int i = 0; i < archivo.GetNum(); ++i) {
    Retenido<Presupuesto> presupuesto;
    const int estado = archivo.Get(presupuesto.Recibir(), i);
    if (estado == pt::kNoSuchObject) continue;
    Comprobar(estado);
    CertificacionOnDemandLSet& lista = presupuesto->Certificaciones();
    for (int j = 0; j < lista.GetNum(); ++j) {
      Retenido<Certificacion> certificacion;
      const int leido = lista.Get(certificacion.Recibir(), j);
      if (leido == pt::kNoSuchObject) continue;
      Comprobar(leido);
      const int32_t numero = certificacion->Numero();
      if (numero < n && numero > anterior) anterior = numero;
    }
  }
  return anterior;
}

bool Obra::EsUltimaCertificacion(int n) {
  if (ExisteCertificacion(n) == 0) return false;
  return !HayCertificacionPosterior(*this, n);
}

bool Obra::CertificacionActualEsUltima() {
  Retenido<Presupuesto> pem(PresupuestoEjecucionMaterial());
  const int32_t actual = NumeroCertificacionVigente(pem.get());
  return !HayCertificacionPosterior(*this, actual);
}
