// Documento: a small record (kind, code, description) that any persistent object carries in its
// document list; copied with its owner and copied into another database by code.
#pragma once

#include <cstdint>

#include "persistence/iterador.h"
#include "persistence/turno.h"

class Documento;
KALVIO_COMPANEROS_TURNO(Documento);

// Persistent members in schema order: X(number's name, field, type code[, index]). Type codes:
// 7 32-bit integer, 11 text.
#define PT_MEMBERS_Documento(X)   \
  X(kTipo, tipo_, 7)              \
  X(kCodigo, codigo_, 11, .Key()) \
  X(kDescripcion, descripcion_, 11)

class Documento : public Turno {
  PT_CLASS(Documento)
 public:
  Documento() = default;
  Documento(PtBase* base, const PtObjId* id, PtPtr2SurrTuple*& tupla) : Turno(base, id, tupla) {}
  // Turno's members of the source first, then kind, code and description; the same object: nothing.
  Documento& operator=(const Documento& otro);

  void PonerTipo(int32_t tipo) { tipo_ = tipo; }
  int32_t Tipo() const { return tipo_; }
  void PonerCodigo(const PtString& codigo) { codigo_ = codigo; }
  PtString Codigo() const { return codigo_; }
  void PonerDescripcion(const PtString& descripcion) { descripcion_ = descripcion; }
  // The description; AsignarTexto stays Turno's and changes nothing on a document.
  PtString ObtenerTexto() const override { return descripcion_; }

  // Takes the source's Turno members, kind, code and description and stores this document.
  void CopiarDatos(Documento* fuente);
  // A new document of the database with this one's Turno members (identity included), kind, code
  // and description; stored; held by the caller.
  Documento* CrearCopiaEnBase(PtBase* base);
  // The document with this code in the database, made with kind, code and description when absent;
  // one found keeps its own kind and description. Stored; held by the caller.
  Documento* CopiarABase(PtBase* base);

  // The copy Turno::operator= makes of a document of its owner's list: a new transient document
  // (held by the caller) with the source's members.
  static Turno* NuevaCopia(Turno& fuente);

 private:
  int32_t tipo_ = 0;
  PtString codigo_;
  PtString descripcion_;
};

using IteradorDocumento = IteradorDe<Documento, Documento::kCodigo, false, kSeleccionaCodigo>;
