// The work's certification periods: the dates of a period, and registering, opening and
// cancelling certifications of the execution budget.
#include <optional>

#include "persistence/nuevo_en_base.h"
#include "persistence/retenido.h"
#include "plan/plan.h"
#include "works/certificaciones_comunes.h"
#include "works/obra.h"
#include "works/obras.h"

namespace {

// The reference date of the database's first plan; none without a plan.
std::optional<PtDate> FechaDelPlan(PtBase* base) {
  PlanAllSet planes(base);
  if (planes.GetNum() == 0) return std::nullopt;
  Retenido<Plan> plan;
  if (planes.Get(plan.Recibir(), 0) < 0 || !plan) return std::nullopt;
  return plan->ObtenerFecha();
}

// The budget of certification n, held; null when there is none.
Retenido<Presupuesto> DeCertificacion(Obra& obra, int n) {
  Retenido<Presupuesto> presupuesto;
  obra.PresupuestoDeCertificacion(n, presupuesto.Recibir());
  return presupuesto;
}

// The date of the budget's current certification; none without budget or certification.
std::optional<PtDate> FechaDe(Presupuesto* presupuesto) {
  if (!presupuesto) return std::nullopt;
  Retenido<Certificacion> certificacion(CertificacionVigente(*presupuesto));
  if (!certificacion) return std::nullopt;
  return certificacion->Fecha();
}

// The archived budgets' current certification numbers, walked by budget code.
template <class Visitar>
void ParaCadaNumeroArchivado(Obra& obra, Visitar&& visitar) {
  PtOnDemandSetOf<Presupuesto>& archivo = obra.PresupuestosCertificacion();
  for (int i = 0; i < archivo.GetNum(); ++i) {
    Retenido<Presupuesto> presupuesto;
    const int estado = archivo.Get(presupuesto.Recibir(), i);
    if (estado == pt::kNoSuchObject) continue;
    obra.Comprobar(estado);
    if (presupuesto) visitar(NumeroCertificacionVigente(presupuesto.get()));
  }
}

// Archives PREEJEMAT unless the archive holds it; the work is stored.
void ArchivarEjecucion(Obra& obra) {
  Retenido<Presupuesto> pem(obra.PresupuestoEjecucionMaterial());
  if (!pem) return;
  obra.AnadirPresupuestoCertificacion(pem.get());
  obra.Comprobar(obra.Store(0));
}

}  // namespace

void Obra::FechasCertificacion(int n, PtDate& inicio, PtDate& fin) {
  bool conInicio = false;
  if (Retenido<Presupuesto> anterior = DeCertificacion(*this, n - 1); anterior) {
    if (std::optional<PtDate> fecha = FechaDe(anterior.get())) {
      inicio = fecha->IsEmpty() ? *fecha : *fecha + 1;
      conInicio = true;
    }
  } else if (std::optional<PtDate> referencia = FechaDelPlan(GetBase())) {
    inicio = *referencia;
    conInicio = true;
  }
  fin = inicio;
  if (Retenido<Presupuesto> actual = DeCertificacion(*this, n); actual) {
    if (std::optional<PtDate> fecha = FechaDe(actual.get())) fin = *fecha;
  }
  if (!conInicio) {
    inicio = fin;
    inicio.SetDay(1);
  }
}

void Obra::FechasEntreCertificaciones(int a, int b, PtDate& inicio, PtDate& fin) {
  PtDate descarte;
  FechasCertificacion(a, inicio, descarte);
  FechasCertificacion(b, descarte, fin);
}

void Obra::FechasCertificaciones(PtDate& inicio, PtDate& fin) {
  if (std::optional<PtDate> referencia = FechaDelPlan(GetBase())) {
    inicio = *referencia;
  } else {
    int32_t primera = 0;
    ParaCadaNumeroArchivado(*this, [&](int32_t numero) {
      if (primera == 0 || numero < primera) primera = numero;
    });
    PtDate descarte;
    FechasCertificacion(primera, inicio, descarte);
  }
  PtDate descarte;
  FechasUltimaCertificacion(descarte, fin);
}

void Obra::FechasUltimaCertificacion(PtDate& inicio, PtDate& fin) {
  if (CertificacionActualEsUltima()) ArchivarEjecucion(*this);
  int32_t ultima = 0;
  ParaCadaNumeroArchivado(*this, [&](int32_t numero) {
    if (numero > ultima) ultima = numero;
  });
  FechasCertificacion(ultima, inicio, fin);
}

int Obra::RegistrarCertificacionActual() {
  Retenido<Presupuesto> pem(PresupuestoEjecucionMaterial());
  const int archivados = ContarCertificacionesNumero(NumeroCertificacionVigente(pem.get()));
  if (archivados > 0) return archivados;
  ArchivarEjecucion(*this);
  return 0;
}

void Obra::NuevaCertificacion() {
  PtTransaction grupo(GetBase());
  {
    // Another archived budget of the current number is cancelled first.
    Retenido<Presupuesto> pem(PresupuestoEjecucionMaterial());
    if (!pem) return;
    const int32_t numero = NumeroCertificacionVigente(pem.get());
    Retenido<Presupuesto> archivado = DeCertificacion(*this, numero);
    if (ExisteCertificacion(numero) != 0 && archivado.get() != pem.get()) AnularCertificacion(numero);
  }
  Retenido<Presupuesto> pem(PresupuestoEjecucionMaterial());
  if (!pem) return;
  AnadirPresupuestoCertificacion(pem.get());
  Retenido<Presupuesto> nuevo(NuevoEnBaseComprobado<Presupuesto>(*this, GetBase()));
  pem->DuplicarEn(nuevo.get());
  PonerPresupuestoEjecucionMaterial(nuevo.get());
  Comprobar(Store(0));
  Comprobar(grupo.Commit());
}

void Obra::AnularCertificacion(int n) {
  PtTransaction grupo(GetBase());
  if (ExisteCertificacion(n) == 0) ArchivarEjecucion(*this);
  // Only the last certification is cancelled, and only when an earlier certification budget
  // takes the place of the execution budget.
  if (ExisteCertificacion(n) == 0 || !EsUltimaCertificacion(n)) {
    Comprobar(grupo.Commit());
    return;
  }
  const int anterior = CertificacionAnterior(n);
  Retenido<Presupuesto> previo = DeCertificacion(*this, anterior);
  if (ExisteCertificacion(anterior) == 0 || !previo) {
    Comprobar(grupo.Commit());
    return;
  }
  {
    Retenido<Presupuesto> pem(PresupuestoEjecucionMaterial());
    if (pem && ExisteCertificacion(NumeroCertificacionVigente(pem.get())) == 0) {
      AnadirPresupuestoCertificacion(pem.get());
      Comprobar(Store(0));
    }
  }
  PonerPresupuestoEjecucionMaterial(previo.get());
  IncluirEnContrata(*this, *previo);
  Comprobar(Store(0));

  // The budget of n: its certification, then itself, out of every list of the work.
  Retenido<Presupuesto> cancelado = DeCertificacion(*this, n);
  if (cancelado) {
    if (Retenido<Certificacion> certificacion(CertificacionVigente(*cancelado)); certificacion) {
      cancelado->QuitarCertificacion(certificacion.get());
      Comprobar(cancelado->Store(0));
      const int borrada = certificacion->Delete(1);
      if (borrada != pt::kNoSuchObject) Comprobar(borrada);
    }
    const int borrado = cancelado->BorrarDeLaObra(1);
    if (borrado != pt::kNoSuchObject) Comprobar(borrado);
  }
  Comprobar(Store(0));
  Comprobar(grupo.Commit());
}
