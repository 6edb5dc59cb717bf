// Cursors over object sets (extents, lists, query results): one current object at a time, held
// through the set, and typed cursors that find an object by its code through the database's index.
#pragma once

#include "persistence/cadenas_persistentes.h"
#include "platform/objectdb/objectdb.h"

class Iterador {
 public:
  // The set must outlive the cursor.
  explicit Iterador(PtObjectSet* conjunto) : conjunto_(conjunto) {}
  Iterador(const Iterador& otro);
  Iterador& operator=(const Iterador& otro);
  virtual ~Iterador();

  // The first (last) object, or null for an empty set.
  virtual PtObject* Primero();
  // One step (of `paso` positions) forward or back; when there is no object there the current
  // object stays current and is answered.
  virtual PtObject* Siguiente();
  virtual PtObject* Anterior();
  // A step forward and one back: on a new cursor, the first object.
  virtual PtObject* Actual();
  virtual PtObject* Ultimo();
  // Puts the objects with the code into `resultado`; nothing in an untyped cursor.
  virtual void SeleccionarCodigo(const PtString& codigo, PtObjectSet& resultado);
  // The object with the code, made current; null (and the current object kept) when none.
  virtual PtObject* BuscarCodigo(const PtString& codigo);

  PtObject* IrA(int posicion);
  int Numero() const { return conjunto_ ? conjunto_->GetNum() : 0; }
  PtObject* Objeto() const { return actual_; }
  PtObject* Buscar(const PtString& codigo) { return BuscarCodigo(codigo); }
  // Replaces the set; the current object stays.
  void AsignarConjunto(PtObjectSet* conjunto) { conjunto_ = conjunto; }
  PtObjectSet* Conjunto() const { return conjunto_; }
  void AsignarPaso(int paso) { paso_ = paso; }
  int ObtenerPaso() const { return paso_; }

 protected:
  // Makes `nuevo` (held by the caller's read) current, releasing the old current object.
  void Cambiar(PtObject* nuevo);
  PtObject* Paso(int desplazamiento);
  // Runs "member `miembro` of class `clase` equal to the code" over the set into `resultado`.
  int Consultar(const pt::ClassDef& clase, int miembro, const PtString& codigo, PtObjectSet& resultado);
  // BuscarCodigo of a typed cursor: the first object of the set whose member equals the code.
  PtObject* BuscarPorMiembro(const pt::ClassDef& clase, int miembro, const PtString& codigo);

 private:
  PtObjectSet* conjunto_ = nullptr;
  PtObject* actual_ = nullptr;
  int paso_ = 1;
};

// How a typed cursor selects by code: not at all, with the code as given, or as stored.
enum SeleccionCodigo { kSinSeleccion, kSeleccionaCodigo, kSeleccionaComoGuardado };

// Cursor over the objects of class T whose code is member `kMiembro` of T. With `kComoGuardado` the
// searched code first has its leading "_" run turned into "!", as concept classes store codes;
// `kSeleccion` says whether (and how) the cursor also selects by code.
template <class T, int kMiembro, bool kComoGuardado, SeleccionCodigo kSeleccion = kSinSeleccion>
class IteradorDe : public Iterador {
 public:
  using Iterador::Iterador;

  PtObject* BuscarCodigo(const PtString& codigo) override {
    return BuscarPorMiembro(T::PtClass(), kMiembro, kComoGuardado ? Guardado(codigo) : codigo);
  }
  void SeleccionarCodigo(const PtString& codigo, PtObjectSet& resultado) override {
    if constexpr (kSeleccion == kSeleccionaCodigo) Consultar(T::PtClass(), kMiembro, codigo, resultado);
    if constexpr (kSeleccion == kSeleccionaComoGuardado)
      Consultar(T::PtClass(), kMiembro, Guardado(codigo), resultado);
  }
  T* ObjetoDe() const { return dynamic_cast<T*>(Objeto()); }

 private:
  static PtString Guardado(PtString codigo) {
    ReemplazarCaracteresIniciales('_', '!', codigo);
    return codigo;
  }
};
