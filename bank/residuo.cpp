// Residuo: declaration, copies, chapter lookups and deletion.
#include "bank/residuo.h"

#include "bank/clases_banco.h"

KALVIO_CLASE(Residuo, Turno);

// The base part is built empty and then assigned from the other. The two integers keep their
// default 0 here, while operator= copies them.
Residuo::Residuo(const Residuo& otro)
    : Turno(),
      codigo_(otro.ObtenerCodigo()),
      unidad_(otro.ObtenerUnidad()),
      resumen_(otro.ObtenerResumen()),
      numerador_(otro.numerador_),
      denominador_(otro.denominador_),
      capitulo_(otro.capitulo_),
      textoAdicional_(otro.textoAdicional_) {
  Turno::operator=(otro);
}

Residuo& Residuo::operator=(const Residuo& otro) {
  if (this == &otro) return *this;
  Turno::operator=(otro);
  AsignarCodigo(otro.ObtenerCodigo());
  AsignarUnidad(otro.ObtenerUnidad());
  AsignarResumen(otro.ObtenerResumen());
  numerador_ = otro.numerador_;
  denominador_ = otro.denominador_;
  capitulo_ = otro.capitulo_;
  textoAdicional_ = otro.textoAdicional_;
  entero1_ = otro.entero1_;
  entero2_ = otro.entero2_;
  return *this;
}

// For example, AsignarCociente(2.5) leaves 2.5 over 1.0, so Cociente answers 2.5.
void Residuo::AsignarCociente(double x) {
  numerador_ = x;
  denominador_ = 1.0;
}

// --- chapter ---

void Residuo::AsignarCapitulo(CapituloResiduos* capitulo) { Comprobar(capitulo_.SetReference(capitulo)); }

// An unset reference and a negative fetch status both answer null. The status goes through no
// Comprobar, so an unloadable chapter does not raise.
CapituloResiduos* Residuo::Capitulo() {
  if (capitulo_.IsInvalid()) return nullptr;
  CapituloResiduos* capitulo = nullptr;
  if (capitulo_.Get(capitulo) < 0) return nullptr;
  return capitulo;
}

CapituloResiduos* Residuo::BuscarCapitulo() {
  PtBase* base = GetBase();
  if (!base) return nullptr;
  CapituloResiduosAllSet capitulos(base);
  IteradorCapituloResiduos cursor(&capitulos);
  std::string prefijo = codigo_.Narrow();
  // The prefix loses one character per try: for the code "ABC" the search tries "ABC", then "AB",
  // then "A". The first chapter found is remembered, so the caller holds it and must Forget it.
  for (; !prefijo.empty(); prefijo.pop_back()) {
    if (PtObject* hallado = cursor.Buscar(PtString(prefijo))) {
      Comprobar(hallado->Remember());
      return dynamic_cast<CapituloResiduos*>(hallado);
    }
  }
  return nullptr;
}

CapituloResiduos* Residuo::CapituloEfectivo() {
  CapituloResiduos* capitulo = Capitulo();
  return capitulo ? capitulo : BuscarCapitulo();
}

PtString Residuo::CodigoTipo1() {
  CapituloResiduos* capitulo = CapituloEfectivo();
  if (!capitulo) return PtString();
  const PtString codigo = capitulo->CodigoTipo1();
  // The chapter from CapituloEfectivo is held, so it is released once its code has been read.
  capitulo->Forget();
  return codigo;
}

PtString Residuo::CodigoTipo2() {
  CapituloResiduos* capitulo = CapituloEfectivo();
  if (!capitulo) return PtString();
  const PtString codigo = capitulo->CodigoTipo2();
  capitulo->Forget();
  return codigo;
}

// --- copies and deletion ---

::Residuo* Residuo::CopiarEn(::Residuo& destino, bool conCapitulo) {
  destino.Turno::operator=(*this);
  // The target's code is overwritten only when it is empty; every other member is copied
  // unconditionally.
  if (destino.ObtenerCodigo().IsEmpty()) destino.AsignarCodigo(ObtenerCodigo());
  destino.AsignarResumen(ObtenerResumen());
  destino.AsignarUnidad(ObtenerUnidad());
  destino.numerador_ = numerador_;
  destino.denominador_ = denominador_;
  destino.textoAdicional_ = textoAdicional_;
  destino.entero1_ = entero1_;
  destino.entero2_ = entero2_;
  PtBase* base = destino.GetBase();
  // A target with no database answers null with its members already filled but nothing stored and
  // no chapter copied.
  if (!base) return nullptr;
  if (conCapitulo) {
    if (CapituloResiduos* capitulo = CapituloEfectivo()) {
      CapituloResiduos* copia = nullptr;
      try {
        copia = capitulo->CopiarABase(base, false);
      } catch (...) {
        // The source chapter is released on both paths; a failed copy is rethrown after the
        // release.
        capitulo->Forget();
        throw;
      }
      capitulo->Forget();
      try {
        // The copied chapter lists the target and is stored, then released. A failure releases it
        // before rethrowing.
        copia->AnadirResiduo(&destino);
        copia->Comprobar(copia->Store(0));
      } catch (...) {
        copia->Forget();
        throw;
      }
      copia->Forget();
    }
  }
  destino.Comprobar(destino.Store(0));
  return &destino;
}

::Residuo* Residuo::CopiarABase(PtBase* destino, bool conCapitulo) {
  if (!destino) return nullptr;
  {
    ResiduoAllSet todos(destino);
    IteradorResiduo cursor(&todos);
    // An existing concept with this code is remembered and answered as it is, without being
    // refilled from this one.
    if (auto* existente = dynamic_cast<::Residuo*>(cursor.Buscar(codigo_))) {
      Comprobar(existente->Remember());
      return existente;
    }
  }
  auto* nuevo = new ::Residuo();
  nuevo->AsignarCodigo(codigo_);
  const int asignado = nuevo->Assign(destino);
  if (asignado < 0) {
    // A failed assignment releases the new concept before Comprobar raises.
    nuevo->Forget();
    Comprobar(asignado);
  }
  // The new concept is saved with only its code first; CopiarEn then fills it and stores it again.
  // A failure in the copy releases it and rethrows.
  GuardarNuevo(*nuevo, *nuevo, 3);
  try {
    CopiarEn(*nuevo, conCapitulo);
  } catch (...) {
    nuevo->Forget();
    throw;
  }
  return nuevo;
}

int Residuo::Delete(int profundidad, int bloqueo, int vigilancia) {
  PtTransaction transaccion(GetBase());
  const int estado = PtObject::Delete(profundidad, bloqueo, vigilancia);
  // Comprobar raises on a failing delete before Commit is reached, so a failed delete is never
  // committed.
  Comprobar(estado);
  Comprobar(transaccion.Commit());
  return estado;
}
