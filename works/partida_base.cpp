// PartidaBase, PartidaPresupuesto and PartidaAlzadaAJustificar: declarations, constructors, the
// referred budget, and what the budget gives the item: texts, quantities, prices and figures.
#include "works/partida_base.h"

#include <cassert>
#include <cmath>

#include "core/redondeo.h"
#include "persistence/retenido.h"
#include "works/acumulacion_partidas.h"
#include "works/clases_obras.h"

KALVIO_CLASE(PartidaBase, Partida);
KALVIO_CLASE(PartidaPresupuesto, PartidaBase);
KALVIO_CLASE(PartidaAlzadaAJustificar, PartidaBase);

// Partida hangs the item from the chapter first; then the budget reference and code are set. The
// budget must not be null.
PartidaBase::PartidaBase(CapituloPresupuesto* capitulo, Presupuesto* presupuesto) : Partida(capitulo) {
  PonerPresupuestoReferido(presupuesto);
}

void PartidaBase::PonerPresupuestoReferido(Presupuesto* presupuesto) {
  assert(presupuesto != nullptr);
  presupuestoReferido_.SetReference(presupuesto);
  // Copies the budget's code into the item's own code at set time. ObtenerCodigo below still reads
  // the code from the budget on every call.
  PonerCodigo(presupuesto->ObtenerCodigo());
}

Presupuesto* PartidaBase::PresupuestoReferido() const {
  // Get is called through a non-const reference, hence the cast. An invalid, empty or deleted
  // reference yields null; any other state goes to Comprobar.
  auto& referencia = const_cast<PresupuestoOnDemand&>(presupuestoReferido_);
  if (referencia.IsInvalid()) return nullptr;
  Presupuesto* presupuesto = nullptr;
  const int estado = referencia.Get(presupuesto);
  if (estado == pt::kEmptyReference || estado == pt::kNoSuchObject) return nullptr;
  const_cast<PartidaBase*>(this)->Comprobar(estado);
  return presupuesto;
}

namespace {

// The budget's answer, or the neutral value without budget.
template <class R, class F>
R DelReferido(const PartidaBase& partida, R neutro, F figura) {
  // The budget stays held only while the figure is computed. Without a budget, the neutral value
  // is returned and the lambda never runs.
  Retenido<Presupuesto> presupuesto(partida.PresupuestoReferido());
  if (!presupuesto) return neutro;
  return figura(*presupuesto);
}

}  // namespace

PtString PartidaBase::ObtenerCodigo() const {
  return DelReferido(*this, PtString(), [](Presupuesto& b) { return b.ObtenerCodigo(); });
}

PtString PartidaBase::ObtenerUnidad() const {
  return DelReferido(*this, PtString(), [](Presupuesto& b) { return b.Unidad(); });
}

PtString PartidaBase::ObtenerResumen() const {
  return DelReferido(*this, PtString(), [](Presupuesto& b) { return b.ObtenerTitulo(); });
}

PtString PartidaBase::TextoAuxiliar() const {
  return DelReferido(*this, PtString(), [](Presupuesto& b) { return b.TextoAuxiliar(); });
}

PtString PartidaBase::TextoConcepto() {
  return DelReferido(*this, PtString(), [](Presupuesto& b) { return b.ObtenerTexto(); });
}

PtString PartidaBase::CodigoCapituloDeUso() const {
  return DelReferido(*this, PtString(), [](Presupuesto& b) { return b.CodigoCapituloReferente(); });
}

double PartidaBase::CantidadProceso() {
  return DelReferido(*this, 0.0, [](Presupuesto& b) { return b.CantidadProceso(); });
}

int PartidaBase::CantidadPorProceso() {
  // Quantity 1 of 7.5 with a process quantity of 2 gives 3.75, truncated to 3; -7.5 gives -3. A
  // divisor of 0 returns 0 before dividing.
  const double divisor = CantidadProceso();
  if (divisor == 0.0) return 0;
  return static_cast<int>(std::trunc(Cantidad1() / divisor));
}

double PartidaBase::Cantidad1() { return RedondearDecimales(cantidad1_, ObtenerDecimales()); }

double PartidaBase::Cantidad2() { return RedondearDecimales(cantidad2_, ObtenerDecimales()); }

double PartidaBase::Cantidad3() {
  // Values between -1e-8 and 0 are kept and only rounded. NaN or anything lower is overwritten in
  // memory, not stored.
  if (std::isnan(cantidad3_) || cantidad3_ < -1e-8) cantidad3_ = 0.0;
  return RedondearDecimales(cantidad3_, ObtenerDecimales());
}

Dinero PartidaBase::Importe3() {
  // Always in DC decimals, whatever decimals importe3_ was kept with.
  Dinero importe(0.0, DecimalesDC());
  importe.Asignar(importe3_);
  return importe;
}

double PartidaBase::Factor() const { return FactorSegunObra(factor_); }

Dinero PartidaBase::PrecioUnitario(int columna, int proceso) {
  Dinero precio(0.0, DecimalesDC());
  Retenido<Presupuesto> presupuesto(PresupuestoReferido());
  if (!presupuesto) return precio;
  // A budget without a decomposition returns its kept amount untouched. Any other budget
  // recalculates for the given column and process.
  precio.Asignar(presupuesto->SinDescomposicion()
                     ? presupuesto->Importe()
                     : presupuesto->CalcularImporteColumnaProceso(columna, proceso));
  return precio;
}

Dinero PartidaBase::PrecioActual() {
  return DelReferido(*this, Dinero(0.0, 2), [](Presupuesto& b) {
    Dinero precio(0.0, b.DecimalesDC());
    precio.Asignar(b.Importe());
    return precio;
  });
}

void PartidaBase::AcumularEnLista(AcumulacionPartidas& acumulacion, double k1, double k2, double k3) {
  Retenido<Presupuesto> presupuesto(PresupuestoReferido());
  if (!presupuesto) return;
  // Only quantity 1 is rounded; quantities 2 and 3 are taken as kept. Quantity 1 of 1.5 with k1 of
  // 2 gives 3. When all three weights are 0, the budget is not called.
  const double d1 = Cantidad1() * k1;
  const double d2 = cantidad2_ * k2;
  const double d3 = cantidad3_ * k3;
  if (d1 != 0.0 || d2 != 0.0 || d3 != 0.0) presupuesto->AcumularConsumos(acumulacion, d1, d2, d3);
}

int PartidaBase::ClavePresupuesto() {
  return DelReferido(*this, 0, [](Presupuesto& b) { return static_cast<int>(b.ObtenerClaveOrden()); });
}

double PartidaBase::EnergiaTotalMJ() {
  // Quantity 1 of 2 with an energy of 1.234 gives 2.468, rounded to 2.47.
  return DelReferido(*this, 0.0,
                     [&](Presupuesto& b) { return RedondearDecimales(Cantidad1() * b.CantidadCe(), 2); });
}

double PartidaBase::EmisionesCO2() {
  return DelReferido(*this, 0.0,
                     [&](Presupuesto& b) { return RedondearDecimales(Cantidad1() * b.CantidadECO2(), 2); });
}

// Column and process are ignored; the item's amount comes only from the budget.
Dinero PartidaBase::ImportePropio(int /*columna*/, int /*proceso*/) { return Dinero(); }
Dinero PartidaBase::ImportePropioActual() { return Dinero(); }

// The figure is a member pointer into Presupuesto. It is read into the budget's DC decimals and
// then multiplied by the rounded quantity 1.
Dinero PartidaBase::PorCantidad(Dinero (Presupuesto::*figura)()) {
  return DelReferido(*this, Dinero(), [&](Presupuesto& b) {
    Dinero importe(0.0, b.DecimalesDC());
    importe.Asignar((b.*figura)());
    importe.Multiplicar(Cantidad1());
    return importe;
  });
}

Dinero PartidaBase::ImporteManoDeObra() { return PorCantidad(&Presupuesto::ImporteManoDeObra); }
Dinero PartidaBase::ImporteMaquinaria() { return PorCantidad(&Presupuesto::ImporteMaquinaria); }
Dinero PartidaBase::ImporteMateriales() { return PorCantidad(&Presupuesto::ImporteMateriales); }
Dinero PartidaBase::ImporteTipo4() { return PorCantidad(&Presupuesto::ImporteTipo4); }
Dinero PartidaBase::ImporteTipo15() { return PorCantidad(&Presupuesto::ImporteTipo15); }
Dinero PartidaBase::ImportePorcentajes() { return PorCantidad(&Presupuesto::ImportePorcentajes); }
Dinero PartidaBase::ImporteAuxiliares() { return PorCantidad(&Presupuesto::ImporteAuxiliares); }

PartidaAlzadaAJustificar::PartidaAlzadaAJustificar(CapituloPresupuesto* capitulo, Presupuesto* presupuesto)
    : PartidaBase(capitulo, presupuesto) {
  // The base constructor has already set the reference and code. The flag change only touches the
  // budget in memory.
  presupuesto->PonerAlzadaAJustificar(1);
}
