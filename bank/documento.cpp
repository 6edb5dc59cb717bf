// Documento: declaration, the copies, and the copy hook of Turno's document lists.
#include "bank/documento.h"

#include "bank/clases_banco.h"

KALVIO_CLASE(Documento, Turno);

Documento& Documento::operator=(const Documento& otro) {
  if (&otro == this) return *this;
  Turno::operator=(otro);
  tipo_ = otro.tipo_;
  codigo_ = otro.codigo_;
  // Read through ObtenerTexto, which a document answers with its description.
  descripcion_ = otro.ObtenerTexto();
  return *this;
}

void Documento::CopiarDatos(Documento* fuente) {
  // Turno's members first, then the document's own; the object is stored once all are set.
  CopiarCamposTurno(*fuente);
  tipo_ = fuente->tipo_;
  codigo_ = fuente->codigo_;
  descripcion_ = fuente->ObtenerTexto();
  Comprobar(Store(0));
}

Documento* Documento::CrearCopiaEnBase(PtBase* base) {
  auto* copia = new Documento();
  try {
    // The copy is assigned and stored with 3 before any field is copied, then stored with 0; any
    // failure releases it with Forget and rethrows, so the caller never gets a half-made copy.
    Comprobar(copia->Assign(base));
    Comprobar(copia->Store(3));
    CopiarCamposEn(*copia);
    copia->tipo_ = tipo_;
    copia->codigo_ = codigo_;
    copia->descripcion_ = ObtenerTexto();
    Comprobar(copia->Store(0));
  } catch (...) {
    copia->Forget();
    throw;
  }
  return copia;
}

Documento* Documento::CopiarABase(PtBase* base) {
  Documento* destino = nullptr;
  {
    DocumentoAllSet documentos(base);
    IteradorDocumento cursor(&documentos);
    destino = dynamic_cast<Documento*>(cursor.Buscar(codigo_));
    if (destino) destino->Remember();
  }
  try {
    if (!destino) {
      destino = new Documento();
      Comprobar(destino->Assign(base));
      Comprobar(destino->Store(3));
      destino->tipo_ = tipo_;
      destino->codigo_ = codigo_;
      destino->descripcion_ = ObtenerTexto();
    }
    Comprobar(destino->Store(0));
  } catch (...) {
    // Drops either the hold taken on the found document or the new object before rethrowing.
    if (destino) destino->Forget();
    throw;
  }
  return destino;
}

Turno* Documento::NuevaCopia(Turno& fuente) {
  if (auto* documento = dynamic_cast<Documento*>(&fuente)) {
    auto* copia = new Documento();
    copia->tipo_ = documento->tipo_;
    copia->codigo_ = documento->codigo_;
    copia->descripcion_ = documento->ObtenerTexto();
    // The document's own fields are set before Turno's members, the reverse order of operator=.
    copia->Turno::operator=(*documento);
    return copia;
  }
  // Another class in a document list: a new object of its class with Turno's members.
  Turno* copia = nullptr;
  const pt::ClassDef& clase = fuente.GetClassDef();
  // Another class: its factory is used when it gives a Turno, any other object it gives is
  // forgotten, and failing both a plain Turno receives only Turno's members.
  if (clase.factory) {
    PtObject* objeto = clase.factory();
    copia = dynamic_cast<Turno*>(objeto);
    if (!copia && objeto) objeto->Forget();
  }
  if (!copia) copia = new Turno();
  *copia = fuente;
  return copia;
}
