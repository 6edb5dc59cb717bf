// DetalleResiduo and DetalleResiduoElemento: declarations, references and the copy of a detail.
#include "bank/detalle_residuo.h"

#include "bank/clases_banco.h"

// Implements the two waste-detail classes. A reference helper loads the concept or element on
// demand. The copy operations copy the shared base part and each field. CopiarEn carries a detail
// into another database by making the target point at a copy of the concept there. Getters that
// read through the concept load it, read from it and release it.
KALVIO_CLASE(DetalleResiduo, Turno);
KALVIO_CLASE(DetalleResiduoElemento, DetalleResiduo);

namespace {

// The object behind a reference, held by the caller; null when unset or not loadable.
template <class T>
T* Cargar(PtOnDemandOf<T>& referencia) {
  // An unset reference and a failed load both give null.
  if (referencia.IsInvalid()) return nullptr;
  T* objeto = nullptr;
  if (referencia.Get(objeto) < 0) return nullptr;
  return objeto;
}

}  // namespace

// --- DetalleResiduo ---

DetalleResiduo::DetalleResiduo(int32_t tipo, double cantidad, ::Residuo* residuo)
    : tipo_(tipo), cantidad_(cantidad) {
  AsignarResiduo(residuo);
}

// The base part is built empty and then assigned from the other, so the shared members follow
// Turno's assignment.
DetalleResiduo::DetalleResiduo(const DetalleResiduo& otro)
    : Turno(), tipo_(otro.tipo_), cantidad_(otro.cantidad_), residuo_(otro.residuo_) {
  Turno::operator=(otro);
}

DetalleResiduo& DetalleResiduo::operator=(const DetalleResiduo& otro) {
  if (this == &otro) return *this;
  Turno::operator=(otro);
  tipo_ = otro.tipo_;
  cantidad_ = otro.cantidad_;
  residuo_ = otro.residuo_;
  return *this;
}

void DetalleResiduo::AsignarResiduo(::Residuo* residuo) { Comprobar(residuo_.SetReference(residuo)); }

::Residuo* DetalleResiduo::Residuo() { return Cargar(residuo_); }

PtString DetalleResiduo::CodigoTipo1() {
  ::Residuo* residuo = Residuo();
  // Without a concept the code is empty; the loaded concept is released after reading.
  if (!residuo) return PtString();
  const PtString codigo = residuo->CodigoTipo1();
  residuo->Forget();
  return codigo;
}

PtString DetalleResiduo::CodigoTipo2() {
  ::Residuo* residuo = Residuo();
  if (!residuo) return PtString();
  const PtString codigo = residuo->CodigoTipo2();
  residuo->Forget();
  return codigo;
}

PtString DetalleResiduo::TextoAdicionalResiduo() {
  ::Residuo* residuo = Residuo();
  if (!residuo) return PtString();
  const PtString texto = residuo->TextoAdicional();
  residuo->Forget();
  return texto;
}

void DetalleResiduo::CopiarEn(DetalleResiduo& destino, bool conCapitulo) {
  // Kind and quantity pass over even when the target has no database.
  destino.tipo_ = tipo_;
  destino.cantidad_ = cantidad_;
  PtBase* base = destino.GetBase();
  if (!base) return;
  ::Residuo* residuo = Residuo();
  if (!residuo) return;
  ::Residuo* copia = nullptr;
  // Each hold is released on both the normal and the raising path before the next step.
  try {
    copia = residuo->CopiarABase(base, conCapitulo);
  } catch (...) {
    residuo->Forget();
    throw;
  }
  residuo->Forget();
  try {
    // The target now refers to the concept in its own database.
    destino.AsignarResiduo(copia);
  } catch (...) {
    copia->Forget();
    throw;
  }
  copia->Forget();
}

// --- DetalleResiduoElemento ---

DetalleResiduoElemento::DetalleResiduoElemento(double valorRp, ::Elemento* elemento) : valorRp_(valorRp) {
  AsignarElemento(elemento);
}

DetalleResiduoElemento::DetalleResiduoElemento(const DetalleResiduoElemento& otro)
    : DetalleResiduo(otro), valorRp_(otro.valorRp_), elemento_(otro.elemento_) {}

DetalleResiduoElemento& DetalleResiduoElemento::operator=(const DetalleResiduoElemento& otro) {
  if (this == &otro) return *this;
  DetalleResiduo::operator=(otro);
  valorRp_ = otro.valorRp_;
  elemento_ = otro.elemento_;
  return *this;
}

void DetalleResiduoElemento::AsignarElemento(::Elemento* elemento) {
  Comprobar(elemento_.SetReference(elemento));
}

::Elemento* DetalleResiduoElemento::Elemento() { return Cargar(elemento_); }
