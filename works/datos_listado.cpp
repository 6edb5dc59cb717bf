// DatosListado: declaration, the bank constructor, the texts and the header data.
#include "works/datos_listado.h"

#include <charconv>
#include <string_view>
#include <system_error>

#include "bank/porcentaje.h"
#include "bank/unidad_de_obra.h"
#include "persistence/retenido.h"
#include "works/certificaciones_comunes.h"
#include "works/clases_obras.h"
#include "works/obra.h"
#include "works/obras.h"

KALVIO_CLASE(DatosListado, PtObject);

// The bank constructor sets kind 1 and leaves obra_ null, so EsListadoObra() is false and every
// work-based figure of a bank listing comes out zero, empty or its default. With a null bank the
// decimals stay at 2.
DatosListado::DatosListado(Banco* banco, int32_t contador)
    : contador_(contador), tipo_(kTipoBanco), banco_(banco) {
  if (banco != nullptr) decimales_ = static_cast<uint8_t>(banco->ObtenerDecimales().DecimalesDC());
}

PtString DatosListado::Texto(int numero) const {
  // Texts are numbered from 1: number 6 reads textos_[5], while 0 or 7 falls outside 1..kTextos
  // and yields an empty string.
  return numero >= 1 && numero <= kTextos ? textos_[numero - 1] : PtString();
}

void DatosListado::PonerTexto(int numero, const PtString& texto) {
  if (numero >= 1 && numero <= kTextos) textos_[numero - 1] = texto;
}

namespace {

// The certification of the work's execution budget, held; null without budget or certification.
// Nothing is created for a listing.
Retenido<Certificacion> CertificacionDeObra(Obra* obra) {
  // Each missing step returns an empty holder, so the four certification readers below share one
  // fallback. They pass null whenever this is not a work listing.
  if (!obra) return Retenido<Certificacion>();
  // The execution budget is held only while its current certification is looked up.
  Retenido<Presupuesto> pem(obra->PresupuestoEjecucionMaterial());
  if (!pem) return Retenido<Certificacion>();
  return Retenido<Certificacion>(CertificacionVigente(*pem));
}

}  // namespace

uint8_t DatosListado::DecimalesPorcentajes() const {
  // The work's database is tried first, then the bank's. A bank listing has obra_ null, so it
  // reads the bank's database.
  PtBase* base = obra_ ? obra_->GetBase() : banco_ ? banco_->GetBase() : nullptr;
  if (!base) return kDecimalesFijos;
  PorcentajeAllSet extension(base);
  // Only the first entry of the percentage extension is consulted. An empty extension, a negative
  // status from Get or a null entry all fall back to kDecimalesFijos.
  if (extension.GetNum() == 0) return kDecimalesFijos;
  Retenido<Porcentaje> primero;
  if (extension.Get(primero.Recibir(), 0) < 0 || !primero) return kDecimalesFijos;
  return primero->Decimales();
}

int DatosListado::DecimalesSignificativos(double x) {
  // Locale-independent: "%-.*f" with precision 12, at most 80 characters.
  char texto[80];
  // Fixed notation with 12 decimals. A value whose text would not fit in 80 characters makes
  // to_chars fail, and the result is then 0.
  const std::to_chars_result r = std::to_chars(texto, texto + sizeof texto, x, std::chars_format::fixed, 12);
  if (r.ec != std::errc()) return 0;
  const std::string_view cifras(texto, static_cast<size_t>(r.ptr - texto));
  const size_t punto = cifras.find('.');
  // Trailing zeros are stripped back toward the point, never past it. For example, 1.25 gives
  // "1.250000000000", which is cut to "1.25" for 2 digits. 3.0 strips down to the point for 0.
  if (punto == std::string_view::npos) return 0;
  size_t fin = cifras.size();
  while (fin > punto + 1 && cifras[fin - 1] == '0') --fin;
  return static_cast<int>(fin - punto - 1);
}

PtString DatosListado::Titulo() const {
  if (EsListadoObra()) return obra_->ObtenerTitulo();
  if (tipo_ == kTipoBanco && banco_) return banco_->ObtenerTitulo();
  return PtString();
}

PtString DatosListado::TextoOrigen() const {
  if (EsListadoObra()) return obra_->ObtenerTexto();
  // A bank listing returns the bank's title here, the same text as Titulo().
  if (tipo_ == kTipoBanco && banco_) return banco_->ObtenerTitulo();
  return PtString();
}

PtString DatosListado::Codigo() const {
  if (EsListadoObra()) return obra_->NombreBase();
  if (tipo_ == kTipoBanco && banco_) return banco_->Codigo();
  return PtString();
}

int32_t DatosListado::TipoMoneda() const {
  // Returned when the kind's source pointer is null, or when the kind is neither work nor bank.
  constexpr int32_t kSinFuente = 11;
  if (tipo_ == kTipoObra) return obra_ ? obra_->TipoMoneda() : kSinFuente;
  if (tipo_ == kTipoBanco) return banco_ ? banco_->TipoMoneda() : kSinFuente;
  return kSinFuente;
}

PtString DatosListado::CadenaObra(int lista, int posicion) const {
  if (!EsListadoObra()) return PtString();
  // Any lista other than 1 reads the second list.
  return lista == 1 ? obra_->CadenaLista1(posicion) : obra_->CadenaLista2(posicion);
}

double DatosListado::ValorListadoObra() const { return EsListadoObra() ? obra_->ValorListado() : 0.0; }

double DatosListado::FactorObra() const { return EsListadoObra() ? obra_->Factor() : 1.0; }

int DatosListado::NumeroUnidades() const {
  if (!EsListadoObra()) return 0;
  Retenido<Presupuesto> pem(obra_->PresupuestoEjecucionMaterial());
  if (!pem) return 0;
  // The units are gathered from the budget's lines into a set on the work's database. The result
  // is the size of that set, and 0 when the work has no execution budget.
  PtOnDemandSetOf<UnidadDeObra> unidades(obra_->GetBase());
  pem->ReunirDePartidas(unidades);
  return unidades.GetNum();
}

PtDate DatosListado::FechaEjecucionMaterial() const {
  if (!EsListadoObra()) return PtDate();
  Retenido<Presupuesto> pem(obra_->PresupuestoEjecucionMaterial());
  return pem ? pem->Fecha() : PtDate();
}

PtDate DatosListado::FechaContrata() const {
  if (!EsListadoObra()) return PtDate();
  Retenido<Presupuesto> pec(obra_->PresupuestoEjecucionContrata());
  return pec ? pec->Fecha() : PtDate();
}

PtString DatosListado::TextoContrata() const {
  if (!EsListadoObra()) return PtString();
  Retenido<Presupuesto> pec(obra_->PresupuestoEjecucionContrata());
  return pec ? pec->TextoContrata() : PtString();
}

PtDate DatosListado::FechaCertificacion() const {
  Retenido<Certificacion> c = CertificacionDeObra(EsListadoObra() ? obra_ : nullptr);
  return c ? c->Fecha() : PtDate();
}

PtString DatosListado::TextoCertificacion() const {
  Retenido<Certificacion> c = CertificacionDeObra(EsListadoObra() ? obra_ : nullptr);
  return c ? c->Texto() : PtString();
}

int32_t DatosListado::NumeroCertificacion() const {
  Retenido<Certificacion> c = CertificacionDeObra(EsListadoObra() ? obra_ : nullptr);
  // Without a certification the defaults are number 1, factor 1.0 and VAT 0. The VAT is narrowed
  // from double to float.
  return c ? c->Numero() : 1;
}

double DatosListado::FactorCertificacion() const {
  Retenido<Certificacion> c = CertificacionDeObra(EsListadoObra() ? obra_ : nullptr);
  return c ? c->Factor() : 1.0;
}

float DatosListado::PorcentajeIVACertificacion() const {
  Retenido<Certificacion> c = CertificacionDeObra(EsListadoObra() ? obra_ : nullptr);
  return c ? static_cast<float>(c->PorcentajeIVA()) : 0.0F;
}
