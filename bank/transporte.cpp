// Transporte: the transported concept, deletion and the copies that carry its own members.
#include "bank/transporte.h"

#include "bank/clases_banco.h"
#include "bank/copias_comunes.h"
#include "bank/unidad_de_obra.h"
#include "persistence/nuevo_en_base.h"

KALVIO_CLASE(Transporte, Elemento);

// The three setters share one reference field, so setting any kind replaces whatever concept was
// transported before.
void Transporte::AsignarElementoTransportado(Elemento* elemento) {
  Comprobar(transportado_.SetReference(elemento));
}
void Transporte::AsignarUnidadTransportada(::UnidadDeObra* unidad) {
  Comprobar(transportado_.SetReference(unidad));
}
void Transporte::AsignarResiduoTransportado(Residuo* residuo) {
  Comprobar(transportado_.SetReference(residuo));
}

Turno* Transporte::Transportado() {
  if (transportado_.IsInvalid()) return nullptr;
  Turno* concepto = nullptr;
  const int estado = transportado_.Get(concepto);
  // A deleted concept answers null; any other failing status raises through Comprobar. The concept
  // answered is held by the caller.
  if (estado == pt::kNoSuchObject) return nullptr;
  Comprobar(estado);
  return concepto;
}

namespace {

template <class T>
T* DeClase(Turno* concepto) {
  auto* tipado = dynamic_cast<T*>(concepto);
  // A concept of another class is released here and null is answered, so the caller holds only
  // what it gets back.
  if (!tipado && concepto) concepto->Forget();
  return tipado;
}

}  // namespace

Elemento* Transporte::ElementoTransportado() { return DeClase<Elemento>(Transportado()); }
::UnidadDeObra* Transporte::UnidadTransportada() { return DeClase<::UnidadDeObra>(Transportado()); }
Residuo* Transporte::ResiduoTransportado() { return DeClase<Residuo>(Transportado()); }

int Transporte::Delete(int profundidad, int bloqueo, int vigilancia) {
  PtTransaction transaccion(GetBase());
  // The delete's own status is returned to the caller without a check; only the commit's status is
  // checked.
  const int estado = Elemento::Delete(profundidad, bloqueo, vigilancia);
  Comprobar(transaccion.Commit());
  return estado;
}

void Transporte::CopiarAtributos(Transporte& destino, bool conCapitulo) {
  Elemento::CopiarAtributos(destino, conCapitulo);
  destino.valorA_ = valorA_;
  Turno* concepto = Transportado();
  Turno* copia = concepto;
  PtBase* base = destino.GetBase();
  // A reference never crosses databases: the concept of the destination's database with the code.
  if (concepto && base && concepto->GetBase() != base) {
    // Each kind copies itself into the destination's database, or finds the concept with the same
    // code there. A concept that matches none of the three casts leaves the reference cleared.
    if (auto* e = dynamic_cast<Elemento*>(concepto)) {
      copia = e->CopiarABase(base, conCapitulo);
    } else if (auto* u = dynamic_cast<::UnidadDeObra*>(concepto)) {
      copia = u->CopiarABase(base, conCapitulo);
    } else if (auto* r = dynamic_cast<Residuo*>(concepto)) {
      copia = r->CopiarABase(base, conCapitulo);
    } else {
      copia = nullptr;
    }
    // The source is released once it is copied. When the source already lives in the destination's
    // database, copia is the same object, and the Forget after SetReference releases it instead.
    concepto->Forget();
  }
  destino.Comprobar(destino.transportado_.SetReference(copia));
  if (copia) copia->Forget();
  Comprobar(destino.Store(0));
}

Transporte& Transporte::operator=(const Transporte& otro) {
  if (&otro == this) return *this;
  // A destination that already has a stored code keeps it. A destination with no database is first
  // assigned to the other's database, so the copy can set references there.
  if (CodigoGuardado().IsEmpty()) AsignarCodigo(otro.ObtenerCodigo());
  if (!GetBase() && otro.GetBase()) Comprobar(Assign(otro.GetBase()));
  // The chapter is not copied here; the cast is needed only because CopiarAtributos is non-const.
  const_cast<Transporte&>(otro).CopiarAtributos(*this, false);
  AnadirArticulosDe(otro);
  return *this;
}

Elemento* Transporte::CopiarABase(PtBase* base, bool conCapitulo) {
  // An element already stored under this code is answered as it is, without its attributes being
  // copied.
  if (Elemento* encontrado = BuscarPorCodigoEnBase<Elemento, IteradorElemento>(base, CodigoGuardado()))
    return encontrado;
  auto* nuevo = NuevoEnBaseComprobado<Transporte>(*this, base);
  // The new transport takes the displayed code before it is saved and its attributes are copied
  // into it.
  nuevo->AsignarCodigo(ObtenerCodigo());
  return GuardarNuevoYCopiar(*this, nuevo, [&](Transporte& copia) { CopiarAtributos(copia, conCapitulo); });
}
