// CapituloPresupuesto across certifications: the chapter of the previous certification (cached),
// the chapter of a given certification, the chapter's certification number, and the dates and
// texts of the work's contract budget.
#include "persistence/retenido.h"
#include "works/certificaciones_comunes.h"
#include "works/obra.h"
#include "works/obras.h"

namespace {

// The work's PREEJECON budget, held by the caller; null without work or budget.
Presupuesto* PresupuestoContrata(PtBase* base) {
  Retenido<Obra> obra(ObraDeLaBase(base));
  return obra ? obra->PresupuestoEjecucionContrata() : nullptr;
}

}  // namespace

// An origin chapter that can be read wins and replaces the cache. Otherwise a chapter of the first
// certification has none, the cache is reused while it is still stored, and else a chapter with
// the same code is looked for.
CapituloPresupuesto* CapituloPresupuesto::CapituloCertificacionAnterior() {
  // Keeps `capitulo` (held for the cache) as the cached chapter.
  auto guardar = [this](CapituloPresupuesto* capitulo) {
    if (anterior_ != nullptr) anterior_->Forget();
    anterior_ = capitulo;
    return anterior_;
  };
  if (!origen_.IsInvalid()) {
    CapituloPresupuesto* origen = nullptr;
    const int estado = origen_.Get(origen);
    if (estado != pt::kEmptyReference && estado != pt::kNoSuchObject) {
      Comprobar(estado);
      if (origen) return guardar(origen);
    }
  }
  const int n = NumeroCertificacion();
  if (n <= 1) return guardar(nullptr);
  if (anterior_ != nullptr && anterior_->IsStored()) return anterior_;

  PtOnDemandSetOf<CapituloPresupuesto> capitulos(GetBase());
  CapitulosDeCodigo(*this, ObtenerCodigo(), capitulos);
  int hasta = n - 1;
  {
    Retenido<Obra> obra(ObraDeLaBase(GetBase()));
    while (hasta > 2 && (!obra || obra->ContarCertificacionesNumero(hasta) == 0)) --hasta;
  }
  for (int i = 0; i < capitulos.GetNum(); ++i) {
    Retenido<CapituloPresupuesto> otro;
    if (capitulos.Get(otro.Recibir(), i) < 0) continue;
    const int m = otro->NumeroCertificacion();
    if (m >= n) continue;
    // The first chapter in set order with a number from hasta to n-1 is taken, not the one with
    // the highest number. Its hold goes to the cache.
    if (m >= hasta) return guardar(otro.Liberar());
  }
  return guardar(nullptr);
}

CapituloPresupuesto* CapituloPresupuesto::CapituloDeCertificacion(int n) {
  PtOnDemandSetOf<CapituloPresupuesto> capitulos(GetBase());
  CapitulosDeCodigo(*this, ObtenerCodigo(), capitulos);
  for (int i = 0; i < capitulos.GetNum(); ++i) {
    Retenido<CapituloPresupuesto> otro;
    if (capitulos.Get(otro.Recibir(), i) < 0) continue;
    // The first chapter with the same code and number n leaves its Retenido through Liberar, so it
    // stays held for the caller.
    if (otro->NumeroCertificacion() == n) return otro.Liberar();
  }
  return nullptr;
}

int CapituloPresupuesto::NumeroCertificacion() {
  Retenido<Presupuesto> presupuesto(PresupuestoDeLasCifras());
  // -1 when the chapter has no budget for its figures.
  if (!presupuesto) return -1;
  Retenido<Certificacion> certificacion(presupuesto->CertificacionActual());
  return certificacion->Numero();
}

PtDate CapituloPresupuesto::FechaCertificacion() {
  Retenido<Presupuesto> contrata(PresupuestoContrata(GetBase()));
  // Without a work or a contract budget, the date is a default PtDate.
  if (!contrata) return PtDate();
  Retenido<Certificacion> certificacion(contrata->CertificacionActual());
  return certificacion->Fecha();
}

PtDate CapituloPresupuesto::FechaPresupuesto() {
  Retenido<Presupuesto> contrata(PresupuestoContrata(GetBase()));
  return contrata ? contrata->Fecha() : PtDate();
}

PtString CapituloPresupuesto::TextoCertificacion() {
  Retenido<Presupuesto> presupuesto(PresupuestoDeLasCifras());
  if (!presupuesto) return PtString();
  Retenido<Certificacion> certificacion(presupuesto->CertificacionActual());
  return certificacion->Texto();
}

PtString CapituloPresupuesto::TextoPresupuestoContrata() {
  Retenido<Presupuesto> contrata(PresupuestoContrata(GetBase()));
  return contrata ? contrata->TextoContrata() : PtString();
}

double CapituloPresupuesto::ValorListadoObra() {
  Retenido<Obra> obra(ObraDeLaBase(GetBase()));
  return obra ? obra->ValorListado() : 0.0;
}
