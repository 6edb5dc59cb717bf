// Certificacion: the amounts in the database's stored currency, the budget that holds the
// certification, the previous certification, the amounts derived from the budget, the copy, the
// percentage look-ups and the ordering of certification sets.
#include "bank/acceso_banco.h"
#include "bank/banco.h"
#include "bank/cache_banco.h"
#include "bank/conversion_moneda.h"
#include "bank/porcentaje.h"
#include "persistence/retenido.h"
#include "works/obras.h"

namespace {

// The amount decimals DC of the database's bank (those of every budget of it); 2 without bank.
uint8_t DecimalesDCBase(PtBase* base) {
  const Banco* banco = BancoEnCache(base);
  return banco ? static_cast<uint8_t>(banco->Decimales().DecimalesDC()) : 2;
}

Dinero Cero(uint8_t decimales) { return Dinero(0.0, decimales); }

// The first object of the query's result over the extent, held by the caller; null when the
// query finds nothing. Other failures raise through the owner's check.
template <class T>
T* Primero(Turno& duenio, PtAllSetOf<T>& extension, PtQuery& consulta) {
  PtOnDemandSetOf<T> hallados(duenio.GetBase());
  const int estado = extension.Query(&consulta, &hallados);
  if (estado == pt::kNothingFound || hallados.GetNum() == 0) return nullptr;
  duenio.Comprobar(estado);
  T* objeto = nullptr;
  duenio.Comprobar(hallados.Get(objeto, 0));
  return objeto;
}

// The value of the percentage concept of the code for the bank's current price column; 0.0 when
// the database lacks it.
double ValorPorcentaje(PtBase* base, const char* codigo) {
  PorcentajeAllSet extension(base);
  IteradorPorcentaje cursor(&extension);
  const auto* porcentaje = dynamic_cast<Porcentaje*>(cursor.Buscar(codigo));  // held by the cursor
  return porcentaje ? porcentaje->Valor(ObtenerPrecioActual(base) - 1) : 0.0;
}

}  // namespace

void Certificacion::Guardar(Dinero& miembro, const Dinero& importe) {
  miembro.Asignar(MonedaBancoTipoEuro(GetBase()) ? ConvertirAPesetas(importe, GetBase()) : importe);
}

Dinero Certificacion::Leer(const Dinero& miembro) const {
  return MonedaBancoTipoEuro(GetBase()) ? ConvertirAEuros(miembro, GetBase()) : miembro;
}

Dinero Certificacion::Importe4() const { return Dinero(ObtenerValorReal(), DecimalesDCBase(GetBase())); }

::Presupuesto* Certificacion::Presupuesto() {
  if (!GetBase() || !IsStored()) return nullptr;
  PresupuestoAllSet extension(GetBase());
  PresupuestoQuery consulta;
  consulta.CondicionCertificacion(this);
  return Primero(*this, extension, consulta);
}

Certificacion* Certificacion::CertificacionAnterior() {
  if (!GetBase()) return nullptr;
  CertificacionAllSet extension(GetBase());
  CertificacionQuery consulta;
  consulta.CondicionNumero(numero_, 2);
  consulta.OrdenarPorNumero(1);
  return Primero(*this, extension, consulta);
}

Dinero Certificacion::ImporteOrigen() {
  Retenido<::Presupuesto> presupuesto(Presupuesto());
  if (!presupuesto) return Cero(2);
  Dinero importe = Cero(DecimalesDCBase(GetBase()));
  importe.Asignar(presupuesto->SegundoImporte());
  return importe;
}

Dinero Certificacion::ImporteAnterior() {
  Dinero importe = Cero(DecimalesDCBase(GetBase()));
  Retenido<Certificacion> anterior(CertificacionAnterior());
  if (anterior) importe.Asignar(anterior->ImporteOrigen());
  return importe;
}

Dinero Certificacion::ImporteParcial() {
  Dinero importe = Cero(DecimalesDCBase(GetBase()));
  importe.Sumar(ImporteOrigen());
  importe.Restar(ImporteAnterior());
  return importe;
}

void Certificacion::CopiarEn(Certificacion& otra) {
  otra.PonerFecha(fecha_);
  otra.PonerTexto(texto_);
  otra.PonerFactor(factor_);
  otra.PonerNumero(numero_);
  if (otra.GetBase() == GetBase()) {
    // One database keeps one stored currency: the stored values are copied as they are. Read in
    // euros and written back in whole pesetas they could move (1 peseta reads 0.01, which is kept
    // as 2 pesetas), and the fourth amount keeps its unrounded value.
    CopiarDinero(otra.importe1_, importe1_);
    CopiarDinero(otra.importe2_, importe2_);
    CopiarDinero(otra.importe3_, importe3_);
    otra.AsignarValorReal(ObtenerValorReal());
  } else {
    otra.PonerImporte1(Importe1());
    otra.PonerImporte2(Importe2());
    otra.PonerImporte3(Importe3());
    otra.PonerImporte4(Importe4());
  }
  Comprobar(otra.Store(0));
}

double Certificacion::PorcentajeBI() { return ValorPorcentaje(GetBase(), "%BI"); }
double Certificacion::PorcentajeGG() { return ValorPorcentaje(GetBase(), "%GG"); }
double Certificacion::PorcentajeIVA() { return ValorPorcentaje(GetBase(), "%IVA"); }

int Certificacion::Delete(int profundidad, int bloqueo, int vigilancia) {
  return PtObject::Delete(profundidad, bloqueo, vigilancia);
}

void OrdenarCertificaciones(PtObjectSet& certificaciones, const PtString& nombre, int orden) {
  int miembro = 0;
  if (nombre == "NUMERO") {
    miembro = Certificacion::kNumero;
  } else if (nombre == "FECHA") {
    miembro = Certificacion::kFecha;
  } else {
    return;
  }
  if (!certificaciones.GetBase() || certificaciones.GetNum() < 2) return;
  CertificacionQuery consulta(certificaciones.GetBase());
  consulta.Ordenar(miembro, orden == 2 ? 1 : 0);
  const int estado = certificaciones.Query(&consulta, &certificaciones);
  if (estado != pt::kNothingFound) ComprobarEstadoBase(estado);
}
