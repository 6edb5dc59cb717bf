// The work's budgets: the four lists with their add and remove rules, the sorted lists, the
// PREEJECON and PREEJEMAT references, and the PREEJEMAT factor and date.
#include "works/obra.h"
#include "works/obras.h"

// Unlike the other three lists, this appends without looking for the budget first, so the same
// budget can be listed twice here.
void Obra::AnadirPresupuesto(Presupuesto* presupuesto) { Comprobar(presupuestos_.Append(presupuesto)); }

void Obra::AnadirSiFalta(PtOnDemandSetOf<Presupuesto>& lista, Presupuesto* presupuesto) {
  // A zero from Find means the budget is already listed, so nothing is appended and the list keeps
  // one entry per budget.
  if (lista.Find(presupuesto) == 0) return;
  Comprobar(lista.Append(presupuesto));
}

int Obra::QuitarDe(PtOnDemandSetOf<Presupuesto>& lista, Presupuesto* presupuesto) {
  const int encontrado = lista.Find(presupuesto);
  // A nonzero Find status, such as the budget not being listed, is handed back unchecked; only a
  // found entry reaches Delete, which removes the entry Find positioned on.
  if (encontrado != 0) return encontrado;
  return Comprobar(lista.Delete());
}

void Obra::AnadirSubpresupuesto(Presupuesto* presupuesto) { AnadirSiFalta(subpresupuestos_, presupuesto); }
void Obra::AnadirPresupuestoAlzado(Presupuesto* presupuesto) {
  AnadirSiFalta(presupuestosAlzados_, presupuesto);
}
void Obra::AnadirPresupuestoCertificacion(Presupuesto* presupuesto) {
  AnadirSiFalta(presupuestosCertificacion_, presupuesto);
}

int Obra::QuitarPresupuesto(Presupuesto* presupuesto) { return QuitarDe(presupuestos_, presupuesto); }
int Obra::QuitarSubpresupuesto(Presupuesto* presupuesto) { return QuitarDe(subpresupuestos_, presupuesto); }
int Obra::QuitarPresupuestoAlzado(Presupuesto* presupuesto) {
  return QuitarDe(presupuestosAlzados_, presupuesto);
}
int Obra::QuitarPresupuestoCertificacion(Presupuesto* presupuesto) {
  return QuitarDe(presupuestosCertificacion_, presupuesto);
}

namespace {

// Reorders the list in place by budget code (a list without a database stays as it is).
PtOnDemandSetOf<Presupuesto>& OrdenarPorCodigo(PtOnDemandSetOf<Presupuesto>& lista, PtBase* base) {
  // With no database, or with zero or one entry, there is nothing to sort, so the list comes back
  // untouched.
  if (!base || lista.GetNum() < 2) return lista;
  PresupuestoQuery consulta(base);
  consulta.OrdenarPorCodigo();
  // The query writes its sorted result back into the same list, so the stored order changes on
  // every call, not just a returned copy.
  lista.Query(&consulta, &lista);
  return lista;
}

}  // namespace

PtOnDemandSetOf<Presupuesto>& Obra::PresupuestosLista1Ordenados() {
  return OrdenarPorCodigo(subpresupuestos_, GetBase());
}

PtOnDemandSetOf<Presupuesto>& Obra::PresupuestosLista2Ordenados() {
  return OrdenarPorCodigo(presupuestosAlzados_, GetBase());
}

PtOnDemandSetOf<Presupuesto>& Obra::PresupuestosCertificacion() {
  return OrdenarPorCodigo(presupuestosCertificacion_, GetBase());
}

namespace {

// The budget of the reference, held by the caller; null when unset. Other statuses are checked.
Presupuesto* Cargar(Turno& obra, PtOnDemandOf<Presupuesto>& referencia) {
  // An unset reference yields null without calling Get, so callers must test for null before use.
  if (referencia.IsInvalid()) return nullptr;
  Presupuesto* presupuesto = nullptr;
  // A successful Get leaves the budget held, and each caller here balances it with Forget.
  obra.Comprobar(referencia.Get(presupuesto));
  return presupuesto;
}

}  // namespace

Presupuesto* Obra::PresupuestoEjecucionMaterial() { return Cargar(*this, presupuestoMaterial_); }
Presupuesto* Obra::PresupuestoEjecucionContrata() { return Cargar(*this, presupuestoContrata_); }

void Obra::PonerPresupuestoEjecucionMaterial(Presupuesto* presupuesto) {
  Comprobar(presupuestoMaterial_.SetReference(presupuesto));
}

void Obra::PonerPresupuestoEjecucionContrata(Presupuesto* presupuesto) {
  Comprobar(presupuestoContrata_.SetReference(presupuesto));
}

double Obra::FactorPresupuestoMaterial() {
  Presupuesto* presupuesto = PresupuestoEjecucionMaterial();
  // With no PREEJEMAT budget the factor is 1.0, so scaling by it leaves amounts unchanged.
  if (!presupuesto) return 1.0;
  const double factor = presupuesto->Factor();
  presupuesto->Forget();
  return factor;
}

PtDate Obra::FechaPresupuestoMaterial() {
  Presupuesto* presupuesto = PresupuestoEjecucionMaterial();
  if (!presupuesto) return PtDate();
  const PtDate fecha = presupuesto->Fecha();
  presupuesto->Forget();
  return fecha;
}

void Obra::PonerFactorPresupuestoMaterial(double factor) {
  Presupuesto* presupuesto = PresupuestoEjecucionMaterial();
  // With no PREEJEMAT budget the new factor is dropped silently.
  if (!presupuesto) return;
  presupuesto->PonerFactor(factor);
  // The store status is kept and checked only after Forget, so a failing check cannot leave the
  // budget held.
  const int estado = presupuesto->Store(0);
  presupuesto->Forget();
  Comprobar(estado);
}

void Obra::PonerFechaPresupuestoMaterial(const PtDate& fecha) {
  Presupuesto* presupuesto = PresupuestoEjecucionMaterial();
  if (!presupuesto) return;
  presupuesto->PonerFecha(fecha);
  const int estado = presupuesto->Store(0);
  // The date follows the same rule: release first, then raise on a failed store.
  presupuesto->Forget();
  Comprobar(estado);
}
