// AmbitoGeografico: declaration, copies between databases and the cascading delete.
#include "persistence/ambito_geografico.h"

#include "persistence/nuevo_en_base.h"
#include "persistence/registro_clases.h"

// Gives a geographic scope its life in a database: creation, lookup by code in another database
// with creation when there is none, copies with or without code and name, and a delete that first
// runs an installed hook. The hook is a file-level pointer shared by every scope and set by
// PonerQuitarDeListas; until it is set, Delete skips that step. CopiarEnBaseCompleto builds on
// CopiarEnBase, then assigns the code and name and stores the copy a second time.
KALVIO_CLASE(AmbitoGeografico, Turno);

namespace {
// Null until PonerQuitarDeListas is called; one hook serves every scope.
AmbitoGeografico::QuitarDeListas quitarDeListas = nullptr;
}  // namespace

void AmbitoGeografico::PonerQuitarDeListas(QuitarDeListas funcion) { quitarDeListas = funcion; }

AmbitoGeografico* AmbitoGeografico::NuevoEn(PtBase* base) {
  return NuevoEnBaseComprobado<AmbitoGeografico>(*this, base);
}

AmbitoGeografico* AmbitoGeografico::ObtenerEnBase(PtBase* base) {
  AmbitoGeograficoAllSet extension(base);
  IteradorAmbitoGeografico cursor(&extension);
  // A scope that is found gets a hold, so the caller holds whatever is answered, found or new.
  if (PtObject* encontrado = cursor.Buscar(codigo_)) {
    encontrado->Remember();
    return static_cast<AmbitoGeografico*>(encontrado);
  }
  AmbitoGeografico* nuevo = NuevoEn(base);
  nuevo->codigo_ = codigo_;
  nuevo->texto_ = texto_;
  // Stored only after the code and name are assigned, so the new scope carries them.
  GuardarNuevo(*this, *nuevo, 3);
  return nuevo;
}

AmbitoGeografico* AmbitoGeografico::CopiarEnBase(PtBase* base) {
  AmbitoGeografico* nuevo = NuevoEn(base);
  GuardarNuevo(*this, *nuevo, 3);
  CopiarCamposEn(*nuevo);
  return nuevo;
}

AmbitoGeografico* AmbitoGeografico::CopiarEnBaseCompleto(PtBase* base) {
  // CopiarEnBase has already stored the copy without code and name; they are assigned here and it
  // is stored again.
  AmbitoGeografico* nuevo = CopiarEnBase(base);
  nuevo->codigo_ = codigo_;
  nuevo->texto_ = texto_;
  GuardarNuevo(*this, *nuevo, 3);
  return nuevo;
}

void AmbitoGeografico::CopiarDesde(const Turno& otro) {
  Turno::CopiarDesde(otro);
  if (const auto* ambito = dynamic_cast<const AmbitoGeografico*>(&otro)) {
    codigo_ = ambito->codigo_;
    texto_ = ambito->texto_;
  }
}

AmbitoGeografico* AmbitoGeografico::DuplicarEnBase(PtBase* base, const PtString& identificador) {
  return static_cast<AmbitoGeografico*>(Turno::DuplicarEnBase(base, identificador));
}

int AmbitoGeografico::Delete(int depth, int lock, int watch) {
  PtBase* base = GetBase();
  // A scope with no base, or one never stored, is deleted directly, with no hook and no
  // transaction.
  if (!base || !IsStored()) return PtObject::Delete(depth, lock, watch);
  PtTransaction grupo(base);
  if (quitarDeListas) {
    // A negative status from the hook returns before the delete, and the transaction is never
    // committed.
    if (const int s = quitarDeListas(*this); s < 0) return s;
  }
  const int estado = PtObject::Delete(depth, lock, watch);
  if (estado < 0) return estado;
  const int cierre = grupo.Commit();
  // A failed commit wins over the delete's status; otherwise the delete's status is answered.
  return cierre < 0 ? cierre : estado;
}
