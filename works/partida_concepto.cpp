// Partida: the move under a budget, the parent chapter's level, figures of what prices the item
// (its unit or referred budget) and the priced item's percentages of the budget and the chapter.
#include <cmath>
#include <limits>

#include "bank/proceso.h"
#include "bank/unidad_de_obra.h"
#include "persistence/retenido.h"
#include "works/obra.h"
#include "works/obras.h"

namespace {

// The work's PREEJEMAT budget, held by the caller; null without a work or without that budget.
Presupuesto* PresupuestoMaterial(PtBase* base) {
  if (!base) return nullptr;
  ObraAllSet obras(base);
  if (obras.GetNum() == 0) return nullptr;
  Retenido<Obra> obra;
  if (obras.Get(obra.Recibir(), 0) < 0 || !obra) return nullptr;
  return obra->PresupuestoEjecucionMaterial();
}

// figura / total x 100; 0 when the total is 0.
double Cien(double figura, double total) { return total == 0.0 ? 0.0 : figura / total * 100.0; }

}  // namespace

void Partida::PasarAPresupuesto(Presupuesto* presupuesto) {
  if (!presupuesto) return;
  PtTransaction grupo(GetBase());
  presupuesto->AnadirPartida(this);
  PonerPresupuestoPadre(presupuesto);
  Comprobar(grupo.Commit());
}

int Partida::NivelCapitulo() {
  Retenido<CapituloPresupuesto> capitulo(CargarCapituloPadre());
  return capitulo ? capitulo->Nivel() : -1;
}

PtString Partida::Codigo2Concepto() {
  Retenido<Turno> concepto(ConceptoPrecio());
  return concepto ? concepto->ObtenerCodigo2() : PtString();
}

Dinero Partida::ImporteEurosDiferencia() {
  Dinero importe = ImporteEuros();
  importe.Restar(ImporteEurosCongelado());
  return importe;
}

Dinero Partida::ImporteUnidadEnPresupuestos() {
  Retenido<Turno> concepto(ConceptoPrecio());
  auto* unidad = dynamic_cast<UnidadDeObra*>(concepto.get());
  if (!unidad) return Dinero(0.0, Importe1().Decimales());
  return unidad->ImporteEnPresupuestos();
}

double Partida::CantidadUnidadEnPresupuestos() {
  Retenido<Turno> concepto(ConceptoPrecio());
  auto* unidad = dynamic_cast<UnidadDeObra*>(concepto.get());
  return unidad ? unidad->CantidadEnPresupuestos() : 0.0;
}

Dinero Partida::ImportePresupuestoEjecucionMaterial() {
  Dinero importe(0.0, DecimalesDC());
  Retenido<Presupuesto> material(PresupuestoMaterial(GetBase()));
  if (material) importe.Asignar(material->Importe());
  return importe;
}

namespace {

// The priced item's unit, held by the caller; null without one.
UnidadDeObra* UnidadDe(PartidaPrecio& partida) {
  return static_cast<UnidadDeObra*>(partida.ConceptoPrecio());
}

}  // namespace

double PartidaPrecio::CantidadProcesoConcepto() {
  Retenido<UnidadDeObra> unidad(UnidadDe(*this));
  return unidad ? unidad->FactorProcesoActual() : 0.0;
}

int PartidaPrecio::UnidadesProceso() {
  const double divisor = CantidadProcesoConcepto();
  if (divisor == 0.0) return 0;
  const double cociente = std::trunc(Cantidad1() / divisor);
  // Held to the range of an int: a huge quantity over a tiny factor has no meaningful count.
  if (!(std::fabs(cociente) <= static_cast<double>(std::numeric_limits<int>::max()))) return 0;
  return static_cast<int>(cociente);
}

PtString PartidaPrecio::CodigoCapituloConcepto() {
  Retenido<UnidadDeObra> unidad(UnidadDe(*this));
  return unidad ? unidad->CodigoCapituloPresupuesto() : PtString();
}

double PartidaPrecio::ValorConcepto() {
  Retenido<UnidadDeObra> unidad(UnidadDe(*this));
  return unidad ? unidad->ValorUnidad() : 0.0;
}

PtString PartidaPrecio::ArticulosConcepto() {
  Retenido<UnidadDeObra> unidad(UnidadDe(*this));
  return unidad ? unidad->TitulosArticulosPliego() : PtString();
}

namespace {

// The item's figure of the kind, as a double.
double FiguraDe(PartidaPrecio& partida, PartidaPrecio::FiguraPorcentaje figura) {
  using F = PartidaPrecio::FiguraPorcentaje;
  switch (figura) {
    case F::kImporte1:
      return partida.ImporteGuardado1();
    case F::kImporte2:
      return partida.ImporteGuardado2();
    case F::kImporte3:
      return partida.ImporteGuardado3();
    case F::kAcumulado1:
      return partida.Acumulado1().Valor();
    case F::kAcumulado2:
      return partida.Acumulado2().Valor();
    case F::kAcumulado3:
      return partida.Acumulado3().Valor();
  }
  return 0.0;
}

// 1, 2 or 3: the number of the amount the figure is compared with.
int NumeroDe(PartidaPrecio::FiguraPorcentaje figura) {
  using F = PartidaPrecio::FiguraPorcentaje;
  if (figura == F::kImporte1 || figura == F::kAcumulado1) return 1;
  if (figura == F::kImporte2 || figura == F::kAcumulado2) return 2;
  return 3;
}

}  // namespace

double PartidaPrecio::PorcentajeSobrePresupuesto(FiguraPorcentaje figura) {
  Retenido<Presupuesto> material(PresupuestoMaterial(GetBase()));
  if (!material) return 0.0;
  const int n = NumeroDe(figura);
  const Dinero total = n == 1   ? material->Importe()
                       : n == 2 ? material->SegundoImporte()
                                : material->TercerImporte();
  return Cien(FiguraDe(*this, figura), total.Valor());
}

double PartidaPrecio::PorcentajeSobreCapitulo(FiguraPorcentaje figura) {
  Retenido<CapituloPresupuesto> capitulo(CargarCapituloPadre());
  if (!capitulo) return 0.0;
  const int n = NumeroDe(figura);
  const Dinero total = n == 1   ? capitulo->ImporteAlmacenado()
                       : n == 2 ? capitulo->SegundoImporte()
                                : capitulo->TercerImporte();
  return Cien(FiguraDe(*this, figura), total.Valor());
}

namespace {

// The PREEJEMAT budget's amount over its first x 100 (a quotient of amounts); 0 when the first
// is 0 or without that budget.
double PorcentajeDelPrimero(PtBase* base, Dinero (Presupuesto::*importe)() const) {
  Retenido<Presupuesto> material(PresupuestoMaterial(base));
  if (!material) return 0.0;
  const Dinero primero = material->Importe();
  if (primero.Valor() == 0.0) return 0.0;
  return ((material.get()->*importe)()).CocienteDinero(primero).Producto(100.0).Valor();
}

}  // namespace

double PartidaPrecio::PorcentajeSegundoImportePresupuesto() {
  return PorcentajeDelPrimero(GetBase(), &Presupuesto::SegundoImporte);
}

double PartidaPrecio::PorcentajeTercerImportePresupuesto() {
  return PorcentajeDelPrimero(GetBase(), &Presupuesto::TercerImporte);
}
