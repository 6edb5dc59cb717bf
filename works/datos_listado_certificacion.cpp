// DatosListado: the certification summary of the work's current certification.
#include "bank/acceso_banco.h"
#include "bank/conversion_moneda.h"
#include "persistence/retenido.h"
#include "works/certificaciones_comunes.h"
#include "works/datos_listado.h"
#include "works/obra.h"
#include "works/obras.h"

namespace {

// The amount of the work's current certification taken into a zero of the decimals, in euros when
// asked; zero without a certification (nothing is created).
template <class Importe>
Dinero DeCertificacion(Obra* obra, uint8_t decimales, bool enEuros, Importe importe) {
  // Every early return gives this zero, so a missing work, budget or certification still yields an
  // amount with the requested decimals.
  Dinero resultado(0, decimales);
  if (!obra) return resultado;
  Retenido<Presupuesto> pem(obra->PresupuestoEjecucionMaterial());
  if (!pem) return resultado;
  Retenido<Certificacion> certificacion(CertificacionVigente(*pem));
  if (!certificacion) return resultado;
  // A bank of a euro kind already reads the amounts in euros: only pesetas are converted.
  const Dinero leido = importe(*certificacion);
  // Conversion happens only when euros are asked for and the base's bank is not of a euro kind.
  // Otherwise the amount read is used as it stands.
  const bool convertir = enEuros && !MonedaBancoTipoEuro(obra->GetBase());
  // Assigning into the zero gives the result the decimals of the caller: the listing's for the
  // plain readers, 2 for the euro ones.
  resultado.Asignar(convertir ? ConvertirAEuros(leido, obra->GetBase()) : leido);
  return resultado;
}

}  // namespace

// Each use defines a pair of readers. Nombre reads in the listing's decimals without conversion,
// and Nombre##Euros reads at 2 decimals, converted when the bank is not in euros.
#define KALVIO_IMPORTE_CERTIFICACION(Nombre, lectura)                                \
  Dinero DatosListado::Nombre() const {                                              \
    return DeCertificacion(EsListadoObra() ? obra_ : nullptr, decimales_, false,     \
                           [](Certificacion& c) { return c.lectura(); });            \
  }                                                                                  \
  Dinero DatosListado::Nombre##Euros() const {                                       \
    return DeCertificacion(EsListadoObra() ? obra_ : nullptr, kDecimalesFijos, true, \
                           [](Certificacion& c) { return c.lectura(); });            \
  }

KALVIO_IMPORTE_CERTIFICACION(ImportePrimeroCertificacion, Importe1)
KALVIO_IMPORTE_CERTIFICACION(ImporteSegundoCertificacion, Importe2)
KALVIO_IMPORTE_CERTIFICACION(ImporteTerceroCertificacion, Importe3)
KALVIO_IMPORTE_CERTIFICACION(ImporteCuartoCertificacion, Importe4)

#undef KALVIO_IMPORTE_CERTIFICACION

Dinero DatosListado::CertificadoAnterior() const {
  return DeCertificacion(EsListadoObra() ? obra_ : nullptr, decimales_, false,
                         [](Certificacion& c) { return c.ImporteAnterior(); });
}

Dinero DatosListado::CertificadoPeriodo() const {
  return DeCertificacion(EsListadoObra() ? obra_ : nullptr, decimales_, false,
                         [](Certificacion& c) { return c.ImporteOrigen().Diferencia(c.ImporteAnterior()); });
}

Dinero DatosListado::CertificadoOrigen() const {
  // The origin is the second amount plus its GG and BI percentages, plus certification amounts 1
  // and 2. For example, base 1000 with %GG 13 and %BI 6 gives 1000+130+60 = 1190, then Importe1
  // and Importe2 are added.
  const Dinero base = SegundoImporte();
  return Sumar(decimales_,
               {base, Aplicar(base, PorcentajeGG(), decimales_), Aplicar(base, PorcentajeBI(), decimales_),
                ImportePrimeroCertificacion(), ImporteSegundoCertificacion()});
}

Dinero DatosListado::CertificadoOrigenEuros() const {
  // The euro variant starts from the execution budget's second amount in pesetas at 2 decimals. It
  // adds the euro readings of amounts 1 and 2.
  const Dinero base = SegundoImportePesetas();
  return Sumar(kDecimalesFijos, {base, Aplicar(base, PorcentajeGG(), kDecimalesFijos),
                                 Aplicar(base, PorcentajeBI(), kDecimalesFijos),
                                 ImportePrimeroCertificacionEuros(), ImporteSegundoCertificacionEuros()});
}

Dinero DatosListado::CertificadoOrigenTercero() const {
  // The same build as CertificadoOrigen, but on the third amount. Certification amounts 1 and 2
  // stay in the listing's decimals.
  const Dinero base = TercerImporte();
  return Sumar(decimales_,
               {base, Aplicar(base, PorcentajeGG(), decimales_), Aplicar(base, PorcentajeBI(), decimales_),
                ImportePrimeroCertificacion(), ImporteSegundoCertificacion()});
}

Dinero DatosListado::CertificadoDeducido() const {
  Dinero resultado = CertificadoOrigen();
  // The chain runs origin, minus amount 3 (deducted), minus amount 4 (net), times the
  // certification factor, plus VAT. For example, 1190 minus 90 minus 100 is 1000; factor 1.0 keeps
  // 1000, 21 VAT adds 210, and the total is 1210.
  return resultado.Restar(ImporteTerceroCertificacion());
}

Dinero DatosListado::CertificadoDeducidoEuros() const {
  Dinero resultado = CertificadoOrigenEuros();
  return resultado.Restar(ImporteTerceroCertificacionEuros());
}

Dinero DatosListado::CertificadoLiquido() const {
  Dinero resultado = CertificadoDeducido();
  return resultado.Restar(ImporteCuartoCertificacion());
}

Dinero DatosListado::CertificadoLiquidoEuros() const {
  Dinero resultado = CertificadoDeducidoEuros();
  return resultado.Restar(ImporteCuartoCertificacionEuros());
}

Dinero DatosListado::CertificadoConFactor() const {
  Dinero resultado = CertificadoLiquido();
  return resultado.Multiplicar(FactorCertificacion());
}

Dinero DatosListado::CertificadoConFactorEuros() const {
  Dinero resultado = CertificadoLiquidoEuros();
  // The euro chain uses the same certification factor as the listing-decimal one.
  return resultado.Multiplicar(FactorCertificacion());
}

Dinero DatosListado::CertificadoTerceroConFactor() const {
  // The third-amount branch skips both deductions: the factor applies straight to
  // CertificadoOrigenTercero.
  Dinero resultado = CertificadoOrigenTercero();
  return resultado.Multiplicar(FactorCertificacion());
}

Dinero DatosListado::IVACertificado() const {
  // The certification's own VAT is applied here, not the work's %IVA percentage.
  return Aplicar(CertificadoConFactor(), PorcentajeIVACertificacion(), decimales_);
}

Dinero DatosListado::IVACertificadoEuros() const {
  return Aplicar(CertificadoConFactorEuros(), PorcentajeIVACertificacion(), kDecimalesFijos);
}

Dinero DatosListado::CertificadoConIVA() const {
  return Sumar(decimales_, {CertificadoConFactor(), IVACertificado()});
}

Dinero DatosListado::CertificadoConIVAEuros() const {
  return Sumar(kDecimalesFijos, {CertificadoConFactorEuros(), IVACertificadoEuros()});
}

Dinero DatosListado::IVACertificadoTercero() const {
  return Aplicar(CertificadoTerceroConFactor(), PorcentajeIVACertificacion(), decimales_);
}

Dinero DatosListado::CertificadoTerceroConIVA() const {
  return Sumar(decimales_, {CertificadoTerceroConFactor(), IVACertificadoTercero()});
}
