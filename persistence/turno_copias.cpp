// Turno: the copy rules of the shared members and the copies into other databases.
#include "persistence/turno.h"

#include "persistence/conversiones_ptstring.h"

namespace {

Turno::CopiaDocumento copiaDocumento = nullptr;
// Documents of documents are copied only this deep, so that a document list that reaches back to
// its owner cannot make a copy recurse without end.
constexpr int kProfundidadDocumentos = 4;
int profundidadDocumentos = 0;

}  // namespace

// The entries of `origen` appended to the list of `destino` (made only when there is one to add).
void Turno::AnadirEntradas(const PtStringLSet& origen, PtStringLSet Compartidos::*lista, Turno& destino) {
  if (origen.Items().empty()) return;
  PtStringLSet& entradas = destino.Escritos().*lista;
  for (const PtString& s : origen.Items()) entradas.Append(s);
}

// Members 2 to 4 of `origen` written into `destino`.
void Turno::CopiarTextos(const Turno& origen, Turno& destino) {
  const Compartidos& de = origen.Leidos();
  destino.Poner(&Compartidos::cadena2_, de.cadena2_);
  destino.Poner(&Compartidos::cadena3_, de.cadena3_);
  destino.Poner(&Compartidos::cadena4_, de.cadena4_);
}

void Turno::PonerCopiaDocumento(CopiaDocumento copia) { copiaDocumento = copia; }

void Turno::CopiarCadena1PorRegla(const Turno& origen, Turno& destino) {
  const std::string actual = PtStringATexto(destino.Leidos().cadena1_);
  if (!actual.empty() && actual[0] == '*') return;
  destino.Poner(&Compartidos::cadena1_, origen.ObtenerCadena1Generica());
}

void Turno::CopiarCamposTurno(const Turno& otro) {
  if (&otro == this) return;
  claveOrden_ = otro.claveOrden_;
  CopiarCadena1PorRegla(otro, *this);
  CopiarTextos(otro, *this);
  if (compartidos_) compartidos_->primeraLista_.Clear();
  AnadirEntradas(otro.Leidos().primeraLista_, &Compartidos::primeraLista_, *this);
  // Cleared too, so that copying a snapshot back (undo) leaves the keywords as they were.
  if (compartidos_) compartidos_->claves_.Clear();
  AnadirEntradas(otro.Leidos().claves_, &Compartidos::claves_, *this);
}

void Turno::CopiarCamposEn(Turno& destino) const {
  if (&destino == this) return;
  destino.Poner(&Compartidos::identificador_, Leidos().identificador_);
  destino.claveOrden_ = claveOrden_;
  CopiarCadena1PorRegla(*this, destino);
  CopiarTextos(*this, destino);
  AnadirEntradas(Leidos().primeraLista_, &Compartidos::primeraLista_, destino);
  AnadirEntradas(Leidos().claves_, &Compartidos::claves_, destino);
}

Turno& Turno::operator=(const Turno& otro) {
  if (&otro == this) return *this;
  PtObject::operator=(otro);
  claveOrden_ = otro.claveOrden_;
  CopiarCadena1PorRegla(otro, *this);
  CopiarTextos(otro, *this);
  AnadirEntradas(otro.Leidos().primeraLista_, &Compartidos::primeraLista_, *this);
  AnadirEntradas(otro.Leidos().claves_, &Compartidos::claves_, *this);
  AsignarCodigo2(otro.ObtenerCodigo2());

  if (profundidadDocumentos >= kProfundidadDocumentos) return *this;
  ++profundidadDocumentos;
  struct Salida {
    ~Salida() { --profundidadDocumentos; }
  } salida;
  // Read through a copy of the list: reading moves a list's position, and `otro` is const.
  TurnoOnDemandLSet documentos = otro.Leidos().documentos_;
  const int total = documentos.GetNum();
  for (int k = 0; k < total; ++k) {
    Turno* documento = nullptr;
    if (documentos.Get(documento, k) < 0 || !documento) continue;
    Turno* copia = copiaDocumento ? copiaDocumento(*documento) : documento->NuevoDeMismaClase();
    if (!copiaDocumento) *copia = *documento;
    documentos.Unget(documento);
    if (GetBase()) Comprobar(copia->Assign(GetBase()));
    Comprobar(Escritos().documentos_.Append(copia));
    copia->Forget();  // the list holds it until it is stored
  }
  return *this;
}

Turno* Turno::NuevoDeMismaClase() const {
  const pt::ClassDef& clase = GetClassDef();
  if (clase.factory) {
    PtObject* objeto = clase.factory();
    if (auto* turno = dynamic_cast<Turno*>(objeto)) return turno;
    if (objeto) objeto->Forget();
  }
  return new Turno();
}

Turno* Turno::NuevaCopiaEn(PtBase* base) const {
  Turno* nuevo = NuevoDeMismaClase();
  nuevo->Assign(base);
  CopiarCamposEn(*nuevo);
  return nuevo;
}

Turno* Turno::CopiarEnBaseRegistrando(PtBase* base, int) { return NuevaCopiaEn(base); }

Turno* Turno::CopiarEnBase(PtBase* base) { return NuevaCopiaEn(base); }

void Turno::CopiarDesde(const Turno& otro) { CopiarCamposTurno(otro); }

Turno* Turno::DuplicarEnBase(PtBase* base, const PtString& identificador) {
  Turno* nuevo = NuevoDeMismaClase();
  nuevo->Assign(base);
  nuevo->CopiarDesde(*this);
  nuevo->AsignarIdentificador(identificador);
  GuardarNuevo(*nuevo, *nuevo, 0);
  return nuevo;
}

void GuardarNuevo(Turno& comprueba, Turno& nuevo, int profundidad) {
  try {
    comprueba.Comprobar(nuevo.Store(profundidad));
  } catch (...) {
    nuevo.Forget();
    throw;
  }
}
