// AmbitoGeografico: a geographic scope (a region) by code and name. Specification paragraphs list
// the scopes they apply to; scopes travel between databases by code.
#pragma once

#include "persistence/iterador.h"
#include "persistence/turno.h"

class AmbitoGeografico;
KALVIO_COMPANEROS_TURNO(AmbitoGeografico);

// Persistent members in schema order: X(number's name, field, type code[, .Key() or .Index(name)]).
#define PT_MEMBERS_AmbitoGeografico(X)                         \
  X(kCodigo, codigo_, 11, .Index("codigoAmbitoGeograficoIX_")) \
  X(kTexto, texto_, 11)

class AmbitoGeografico : public Turno {
  PT_CLASS(AmbitoGeografico)
 public:
  AmbitoGeografico() = default;
  AmbitoGeografico(PtBase* base, const PtObjId* id, PtPtr2SurrTuple*& tupla) : Turno(base, id, tupla) {}

  // The class's own code and name (not Turno's virtual code and text).
  void AsignarCodigo(const PtString& codigo) override { codigo_ = codigo; }
  PtString ObtenerCodigo() const override { return codigo_; }
  void AsignarTexto(const PtString& texto) override { texto_ = texto; }
  PtString ObtenerTexto() const override { return texto_; }

  // The scope with this scope's code in the given database, created there (with this code and
  // name) when it has none; held by the caller. A failed assignment or store throws error_poet.
  AmbitoGeografico* ObtenerEnBase(PtBase* base);
  // A new stored scope in the given database with Turno's shared members (not code and name);
  // held by the caller. Statuses are kept on this scope and checked.
  AmbitoGeografico* CopiarEnBase(PtBase* base) override;
  // As CopiarEnBase, with the code and the name too.
  virtual AmbitoGeografico* CopiarEnBaseCompleto(PtBase* base);
  // The journal's snapshot: a complete copy, so that undoing a change gives the code and the name
  // back too (CopiarDesde copies them).
  AmbitoGeografico* CopiarEnBaseRegistrando(PtBase* base, int) override { return CopiarEnBaseCompleto(base); }
  void CopiarDesde(const Turno& otro) override;
  AmbitoGeografico* DuplicarEnBase(PtBase* base, const PtString& identificador) override;
  // Removes the scope from every specification paragraph that lists it (see PonerQuitarDeListas),
  // then deletes it, inside one transaction; answers the delete's status unchecked.
  int Delete(int depth = 0, int lock = -1, int watch = -1) override;

  // The step of Delete that removes the scope from the lists that refer to it; installed by the
  // layer that owns those lists. Answers a status; a negative one abandons the delete.
  using QuitarDeListas = int (*)(AmbitoGeografico& ambito);
  static void PonerQuitarDeListas(QuitarDeListas funcion);

 private:
  AmbitoGeografico* NuevoEn(PtBase* base);
  PtString codigo_;
  PtString texto_;
};

using IteradorAmbitoGeografico = IteradorDe<AmbitoGeografico, AmbitoGeografico::kCodigo, false>;
