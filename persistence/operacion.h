// Operation journal: entries kept in the journalled objects' database that let a change be undone
// from a snapshot stored in a database the caller chooses; user entries mark where one user
// operation begins. Every database call of the journal is checked (error_poet on failure).
#pragma once

#include "persistence/turno.h"

class Operacion;
class OperacionBase;
class OperacionUsuario;
KALVIO_COMPANEROS(Operacion);
KALVIO_COMPANEROS(OperacionBase);
KALVIO_COMPANEROS(OperacionUsuario);

// Kinds of entry, named by what undoing does.
enum TipoOperacion {
  kOperacionCreacion = 0,      // the object was created: delete it
  kOperacionModificacion = 1,  // the object was changed: copy the snapshot back into it
  kOperacionBorrado = 2,       // the object was deleted: create it again from the snapshot
  kOperacionCopia = 3,         // the object was copied into another database: find it again
  kOperacionBorrado2 = 4,      // as kOperacionBorrado
};

// Persistent members in schema order: X(number's name, field, type code[, .Key() or .Index(name)]).
#define PT_MEMBERS_Operacion(X) X(kTipo, tipo_, 9)

class Operacion : public PtObject {
  PT_CLASS(Operacion)
 public:
  Operacion() = default;
  explicit Operacion(int tipo) : tipo_(tipo) {}
  virtual PtObject* ConvertirAClase(const PtClassIdentifier& identificador) {
    return ConvertirAClaseDe(this, identificador);
  }
  // Undoes the entry with the snapshots of `baseCopia`; the object answered (if any) is held by the
  // caller, who gives it up with Forget.
  virtual PtObject* Deshacer(PtBase* baseCopia) = 0;
  // Deletes the entry from its database (depth 1); nothing in a user entry.
  virtual void Borrar() {}
  int ObtenerTipo() const { return tipo_; }
  void AsignarTipo(int tipo) { tipo_ = tipo; }

 protected:
  // Throws error_poet for a failed call of the journal itself.
  static int Comprobar(int estado);

 private:
  int32_t tipo_ = kOperacionModificacion;
};

#define PT_MEMBERS_OperacionBase(X)     \
  X(kIdentificador, identificador_, 11) \
  X(kInformacionCopia, informacionCopia_, 11)

class OperacionBase : public Operacion {
  PT_CLASS(OperacionBase)
 public:
  OperacionBase() = default;
  // Records an entry: the object gets its identity string, a snapshot of it is stored in
  // `baseCopia`, and the entry is stored in the object's own database. The in-memory entry
  // belongs to the caller (who gives it up with Forget). error_poet when a call fails.
  OperacionBase(Turno* objeto, PtBase* baseCopia, int tipo);
  // Kind 1 with the object's identity and the snapshot's information text; stores nothing.
  OperacionBase(Turno* objeto, Turno* copia);

  PtObject* Deshacer(PtBase* baseCopia) override;
  void Borrar() override;
  // The snapshot in `baseCopia` (held by the caller) or null.
  Turno* ObtenerCopia(PtBase* baseCopia);
  // The journalled object in the entry's database (held by the caller); null for kind 2.
  Turno* BuscarObjeto();
  // The same search over a given set.
  Turno* BuscarObjetoEn(PtObjectSet& conjunto);
  // Gives the object its identity string and takes it.
  void AsignarObjeto(Turno* objeto);
  void AsignarCopia(const PtObject* copia);
  PtString ObtenerIdentificador() const { return identificador_; }
  PtString ObtenerInformacionCopia() const { return informacionCopia_; }

 private:
  Turno* BuscarPorIdentificador(PtObjectSet& conjunto) const;
  PtString identificador_;
  PtString informacionCopia_;
};

#define PT_MEMBERS_OperacionUsuario(X) \
  X(kNumero, numero_, 7)               \
  X(kMomento, momento_, 19)            \
  X(kTexto, texto_, 11)

class OperacionUsuario : public Operacion {
  PT_CLASS(OperacionUsuario)
 public:
  OperacionUsuario() = default;
  OperacionUsuario(int numero, const PtDateTime& momento, const PtString& texto)
      : numero_(numero), momento_(momento), texto_(texto) {}
  // Stores this user entry (depth 3) in the object's database, then records an entry for the
  // object with the snapshot database and kind. error_poet when a call fails.
  OperacionUsuario(int numero, const PtDateTime& momento, const PtString& texto, Turno* objeto,
                   PtBase* baseCopia, int tipo);

  // A user entry only marks a place: undoing it changes nothing.
  PtObject* Deshacer(PtBase*) override { return nullptr; }

  int ObtenerNumero() const { return numero_; }
  void AsignarNumero(int n) { numero_ = n; }
  PtDateTime ObtenerMomento() const { return momento_; }
  void AsignarMomento(const PtDateTime& m) { momento_ = m; }
  PtString ObtenerTexto() const { return texto_; }
  void AsignarTexto(const PtString& t) { texto_ = t; }

 private:
  int32_t numero_ = 0;
  PtDateTime momento_;
  PtString texto_;
};

// Undoes the last user operation of the journal of `base`: from the last entry backwards, a user
// entry is deleted and ends the walk; every other entry is undone and deleted. Answers the first
// object an undo gave back (held by the caller) or null.
PtObject* DeshacerUltimaOperacion(PtBase* base, PtBase* baseCopia);
// The most recently journalled object that still exists in `base` (held by the caller), or null.
Turno* UltimoObjetoRegistrado(PtBase* base);
