// Turno: the copy rules of the shared members and the copies into other databases.
#include "persistence/turno.h"

#include "persistence/conversiones_ptstring.h"

namespace {

Turno::CopiaDocumento copiaDocumento = nullptr;
// Documents of documents are copied only this deep, so that a document list that reaches back to
// its owner cannot make a copy recurse without end.
constexpr int kProfundidadDocumentos = 4;
int profundidadDocumentos = 0;

void AnadirEntradas(const PtStringLSet& origen, PtStringLSet& destino) {
  for (const PtString& s : origen.Items()) destino.Append(s);
}

}  // namespace

void Turno::PonerCopiaDocumento(CopiaDocumento copia) { copiaDocumento = copia; }

void Turno::CopiarCadena1PorRegla(const Turno& origen, Turno& destino) {
  const std::string actual = PtStringATexto(destino.cadena1_);
  if (!actual.empty() && actual[0] == '*') return;
  destino.cadena1_ = origen.ObtenerCadena1Generica();
}

void Turno::CopiarCamposTurno(const Turno& otro) {
  if (&otro == this) return;
  claveOrden_ = otro.claveOrden_;
  CopiarCadena1PorRegla(otro, *this);
  cadena2_ = otro.cadena2_;
  cadena3_ = otro.cadena3_;
  cadena4_ = otro.cadena4_;
  primeraLista_.Clear();
  AnadirEntradas(otro.primeraLista_, primeraLista_);
  // Cleared too, so that copying a snapshot back (undo) leaves the keywords as they were.
  claves_.Clear();
  AnadirEntradas(otro.claves_, claves_);
}

void Turno::CopiarCamposEn(Turno& destino) const {
  if (&destino == this) return;
  destino.identificador_ = identificador_;
  destino.claveOrden_ = claveOrden_;
  CopiarCadena1PorRegla(*this, destino);
  destino.cadena2_ = cadena2_;
  destino.cadena3_ = cadena3_;
  destino.cadena4_ = cadena4_;
  AnadirEntradas(primeraLista_, destino.primeraLista_);
  AnadirEntradas(claves_, destino.claves_);
}

Turno& Turno::operator=(const Turno& otro) {
  if (&otro == this) return *this;
  PtObject::operator=(otro);
  claveOrden_ = otro.claveOrden_;
  CopiarCadena1PorRegla(otro, *this);
  cadena2_ = otro.cadena2_;
  cadena3_ = otro.cadena3_;
  cadena4_ = otro.cadena4_;
  AnadirEntradas(otro.primeraLista_, primeraLista_);
  AnadirEntradas(otro.claves_, claves_);
  AsignarCodigo2(otro.ObtenerCodigo2());

  if (profundidadDocumentos >= kProfundidadDocumentos) return *this;
  ++profundidadDocumentos;
  struct Salida {
    ~Salida() { --profundidadDocumentos; }
  } salida;
  // Read through a copy of the list: reading moves a list's position, and `otro` is const.
  TurnoOnDemandLSet documentos = otro.documentos_;
  const int total = documentos.GetNum();
  for (int k = 0; k < total; ++k) {
    Turno* documento = nullptr;
    if (documentos.Get(documento, k) < 0 || !documento) continue;
    Turno* copia = copiaDocumento ? copiaDocumento(*documento) : documento->NuevoDeMismaClase();
    if (!copiaDocumento) *copia = *documento;
    documentos.Unget(documento);
    if (GetBase()) Comprobar(copia->Assign(GetBase()));
    Comprobar(documentos_.Append(copia));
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
