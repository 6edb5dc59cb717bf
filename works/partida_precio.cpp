// PartidaPrecio: declaration, the constructor with a unit, the unit's setter, the decimals and
// the quantities rounded on read.
#include "works/partida_precio.h"

#include "bank/proceso.h"
#include "core/redondeo.h"
#include "persistence/retenido.h"
#include "works/clases_obras.h"

// Items are made after the decomposition's processes were let go of, and take their blocks when the
// two round to the same size (Proceso keeps some seldom-written members in the object for it).
static_assert((sizeof(PartidaPrecio) + 15) / 16 == (sizeof(Proceso) + 15) / 16,
              "PartidaPrecio and Proceso no longer take blocks of one size: see Proceso::Ocasionales");

// The members are registered in the same order as PT_MEMBERS_PartidaPrecio; those marked PROPIO
// are the fields held in the object itself, and those marked APARTADO are exactly the fields of
// Ocasionales, which is only made on the first write that changes one of them.
KALVIO_CLASE_CON_APARTADOS(PartidaPrecio, Partida, KALVIO_PROPIO(cantidad1_), KALVIO_APARTADO(cantidad2_),
                           KALVIO_APARTADO(cantidad3_), KALVIO_PROPIO(importe1_), KALVIO_APARTADO(importe2_),
                           KALVIO_APARTADO(importe3_), KALVIO_PROPIO(mediciones_),
                           KALVIO_APARTADO(medicionesCertificacion_), KALVIO_PROPIO(unidad_),
                           KALVIO_APARTADO(acumulado2_), KALVIO_APARTADO(acumulado1_),
                           KALVIO_APARTADO(acumulado3_), KALVIO_APARTADO(factor_));

PartidaPrecio::PartidaPrecio(CapituloPresupuesto* capitulo, UnidadDeObra* unidad) : Partida(capitulo) {
  // The unit goes through PonerUnidad so that the item code is set from the unit's code as soon as
  // the item is built.
  PonerUnidad(unidad);
}

void PartidaPrecio::PonerUnidad(UnidadDeObra* unidad) {
  unidad_.SetReference(unidad);
  // A null unit clears the reference and leaves an empty item code.
  PonerCodigo(unidad != nullptr ? unidad->ObtenerCodigo() : PtString());
}

namespace {

// A figure of the item's unit; `neutro` without a unit.
template <class R, class F>
R DeLaUnidadReferida(const UnidadDeObraOnDemand& referencia, R neutro, F figura) {
  // An invalid reference, a failed Get, or a null unit all give `neutro`; the Retenido keeps the
  // unit held while `figura` reads it.
  if (referencia.IsInvalid()) return neutro;
  UnidadDeObra* unidad = nullptr;
  // The const_cast is needed because Get is called through a non-const reference, while the
  // callers here are const readers.
  if (const_cast<UnidadDeObraOnDemand&>(referencia).Get(unidad) < 0 || !unidad) return neutro;
  const Retenido<UnidadDeObra> retenida(unidad);
  return figura(*unidad);
}

}  // namespace

PtString PartidaPrecio::ObtenerCodigo() const {
  return DeLaUnidadReferida(unidad_, PtString(), [](const UnidadDeObra& u) { return u.ObtenerCodigo(); });
}

PtString PartidaPrecio::ObtenerResumen() const {
  return DeLaUnidadReferida(unidad_, PtString(), [](const UnidadDeObra& u) { return u.ObtenerResumen(); });
}

PtString PartidaPrecio::ObtenerUnidad() const {
  return DeLaUnidadReferida(unidad_, PtString(), [](const UnidadDeObra& u) { return u.ObtenerUnidad(); });
}

// Without a unit, 3 decimals are used, so quantities still round on read.
uint8_t PartidaPrecio::ObtenerDecimales() const {
  return DeLaUnidadReferida(unidad_, static_cast<uint8_t>(3),
                            [](const UnidadDeObra& u) { return u.ObtenerDecimales(); });
}

// The stored quantity stays unrounded; only reads round it. For example, 2.34567 with 3 decimals
// reads 2.346.
double PartidaPrecio::Cantidad1() { return RedondearDecimales(cantidad1_, ObtenerDecimales()); }

double PartidaPrecio::Cantidad2() {
  // Under a budget, quantity 1 is returned, so the apart block need not be read or made.
  if (!PresupuestoPadre().IsInvalid()) return Cantidad1();
  return RedondearDecimales(Leidos().cantidad2_, ObtenerDecimales());
}

double PartidaPrecio::Cantidad3() {
  if (!PresupuestoPadre().IsInvalid()) return Cantidad1();
  return RedondearDecimales(Leidos().cantidad3_, ObtenerDecimales());
}

void PartidaPrecio::PonerCantidad1(double cantidad) {
  cantidad1_ = cantidad;
  // Under a budget, quantities 2 and 3 are written too, which keeps the stored values equal to
  // what Cantidad2 and Cantidad3 read; each Poner may make the apart block.
  if (!PresupuestoPadre().IsInvalid()) {
    Poner(&Ocasionales::cantidad2_, cantidad);
    Poner(&Ocasionales::cantidad3_, cantidad);
  }
}

// Both forms recompute amount 1 rather than reading the kept importe1_.
Dinero PartidaPrecio::ImportePropio(int columna, int proceso) { return RecalcularImporte1(columna, proceso); }
Dinero PartidaPrecio::ImportePropioActual() { return RecalcularImporte1Actual(); }

// The unit's figure is scaled by the rounded quantity 1; without a unit, or when it cannot be
// read, a default Dinero is returned.
Dinero PartidaPrecio::DeLaUnidad(Dinero (UnidadDeObra::*importe)()) {
  if (unidad_.IsInvalid()) return Dinero();
  Retenido<UnidadDeObra> unidad;
  if (unidad_.Get(unidad.Recibir()) < 0 || !unidad) return Dinero();
  return (unidad.get()->*importe)().Producto(Cantidad1());
}

Dinero PartidaPrecio::ImporteManoDeObra() { return DeLaUnidad(&UnidadDeObra::ImporteManoDeObra); }
Dinero PartidaPrecio::ImporteMaquinaria() { return DeLaUnidad(&UnidadDeObra::ImporteMaquinaria); }
Dinero PartidaPrecio::ImporteMateriales() { return DeLaUnidad(&UnidadDeObra::ImporteMateriales); }
Dinero PartidaPrecio::ImporteTipo4() { return DeLaUnidad(&UnidadDeObra::ImporteTipo4); }
Dinero PartidaPrecio::ImporteTipo15() { return DeLaUnidad(&UnidadDeObra::ImporteTipo15); }
Dinero PartidaPrecio::ImportePorcentajes() { return DeLaUnidad(&UnidadDeObra::ImportePorcentajes); }
Dinero PartidaPrecio::ImporteAuxiliares() { return DeLaUnidad(&UnidadDeObra::ImporteAuxiliares); }

double PartidaPrecio::DelProcesoActual(double (Proceso::*cifra)()) {
  if (unidad_.IsInvalid()) return 0.0;
  Retenido<UnidadDeObra> unidad;
  if (unidad_.Get(unidad.Recibir()) < 0 || !unidad) return 0.0;
  Retenido<Proceso> proceso(unidad->ProcesoActual());
  if (!proceso) return 0.0;
  // The rounding is always to 2 decimals, whatever the unit's decimals; for example, 12.345 MJ per
  // unit times 2.5 gives 30.8625, which is returned as 30.86.
  return RedondearDecimales((proceso.get()->*cifra)() * Cantidad1(), 2);
}

double PartidaPrecio::EnergiaTotalMJ() { return DelProcesoActual(&Proceso::EnergiaTotalMJ); }
double PartidaPrecio::EmisionesCO2() { return DelProcesoActual(&Proceso::EmisionesCO2); }

int PartidaPrecio::OrdenConcepto() {
  // Without a unit, or when the unit cannot be read, 0 is returned.
  if (unidad_.IsInvalid()) return 0;
  Retenido<UnidadDeObra> unidad;
  if (unidad_.Get(unidad.Recibir()) < 0 || !unidad) return 0;
  return unidad->ObtenerClaveOrden();
}
