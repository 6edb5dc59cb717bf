// Turno: the persistent base of the domain classes. Fifteen shared persistent members, the status
// of the last database call with its check, and the virtual operations that domain classes
// override (code, unit, texts, title, decimals, price, copies into other databases).
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "core/dinero.h"
#include "persistence/companeros.h"
#include "persistence/excepciones_persistencia.h"
#include "platform/objectdb/object_pool.h"

class Turno;
template <class T>
class ConsultaTurnoDe;

// Companions of a class that derives from Turno (its query also has Turno's named conditions).
#define KALVIO_COMPANEROS_TURNO(Xxx) KALVIO_COMPANEROS_CON_CONSULTA(Xxx, ConsultaTurnoDe)

KALVIO_COMPANEROS_TURNO(Turno);

// Persistent members in schema order: X(number's name, field, type code[, .Key() or .Index(name)]).
// Member 7 (identity string) is a key: finding by identity goes through the index. The texts and
// lists are kept apart (Turno::Compartidos, see below); the table gives the members' numbers.
#define PT_MEMBERS_Turno(X)                     \
  X(kClaveOrden, claveOrden_, 2)                \
  X(kCadena1, cadena1_, 11)                     \
  X(kCadena2, cadena2_, 11)                     \
  X(kCadena3, cadena3_, 11)                     \
  X(kCadena4, cadena4_, 11)                     \
  X(kPrimeraLista, primeraLista_, 11)           \
  X(kClaves, claves_, 11)                       \
  X(kIdentificador, identificador_, 11, .Key()) \
  X(kDocumentos, documentos_, 0)                \
  X(kCodigo2, codigo2_, 11)                     \
  X(kCadena10, cadena10_, 11)                   \
  X(kCadena11, cadena11_, 11)                   \
  X(kValorReal, valorReal_, 3)                  \
  X(kCadena13, cadena13_, 11)                   \
  X(kReal14, real14_, 3)

class Turno : public PtObject {
  PT_CLASS(Turno)
 public:
  Turno() = default;
  // The database's loading constructor.
  Turno(PtBase*, const PtObjId*, PtPtr2SurrTuple*&) {}
  Turno(const Turno&) = delete;
  // Every domain object takes its memory from the blocks its size's last objects left.
  PT_POOLED_OBJECT_FAMILY()
  // Copies the shared members as the copy rules say (not the identity, nor members 10 to 14);
  // every document of the other is copied as a new object of this object's database.
  Turno& operator=(const Turno& otro);
  ~Turno() override;

  void Activate() override { estado_ = 0; }
  virtual PtObject* ConvertirAClase(const PtClassIdentifier& identificador) {
    return ConvertirAClaseDe(this, identificador);
  }

  // --- status ---
  // 0 or positive becomes 99; -2005 passes; any other negative throws error_poet.
  virtual void ComprobarEstado() { estado_ = ComprobarEstadoBase(estado_); }
  void AsignarEstado(int estado) { estado_ = estado; }
  int ObtenerEstado() const { return estado_; }
  // Keeps a database call's status and checks it; answers the status.
  int Comprobar(int estado) {
    estado_ = estado;
    ComprobarEstado();
    return estado;
  }

  // --- operations that domain classes override; neutral here ---
  virtual void AsignarCodigo(const PtString&) {}
  virtual PtString ObtenerCodigo() const { return PtString(); }
  virtual void AsignarUnidad(const PtString&) {}
  virtual PtString ObtenerUnidad() const { return PtString(); }
  virtual void AsignarTexto(const PtString&) {}
  virtual PtString ObtenerTexto() const { return PtString(); }
  virtual void AsignarResumen(const PtString&) {}
  virtual PtString ObtenerResumen() const { return PtString(); }
  virtual void AsignarTitulo(const PtString&) {}
  virtual PtString ObtenerTitulo() const { return PtString(); }
  virtual void AsignarCodigo2(const PtString& codigo) { Poner(&Compartidos::codigo2_, codigo); }
  virtual PtString ObtenerCodigo2() const { return Leidos().codigo2_; }
  // The DS decimals of the decimals settings of this object's database (see PonerFuenteDecimales).
  virtual uint8_t ObtenerDecimales() const;
  virtual Dinero ObtenerPrecio() const { return Dinero(0.0, 2); }
  // Removes every leading "_" (and blanks among them) from the code.
  virtual void NormalizarCodigo();
  // Collapses runs of blanks in the text and the summary to one blank.
  virtual void NormalizarTextos();
  // A new object of this class in the given database (assigned, not stored) with the shared
  // members copied (CopiarCamposEn); the kind is for the overrides that journal the copy.
  virtual Turno* CopiarEnBaseRegistrando(PtBase* base, int tipo);
  virtual Turno* CopiarEnBase(PtBase* base);
  // Copies the other object's shared members into this one (CopiarCamposTurno).
  virtual void CopiarDesde(const Turno& otro);
  // A new object of this class in the given database, copied from this one, with the given
  // identity string; stored (status kept and checked). The caller holds it.
  virtual Turno* DuplicarEnBase(PtBase* base, const PtString& identificador);
  virtual void QuitarReferencia(PtObject*) {}

  // --- members ---
  void AsignarClaveOrden(int32_t clave) { claveOrden_ = clave; }
  int32_t ObtenerClaveOrden() const { return claveOrden_; }
  int32_t ClaveOrden() const { return claveOrden_; }
  // Sets member 1 unless its value begins with "*" (protected).
  void AsignarCadena1(const PtString& texto);
  // Member 1 with "\" turned into "/"; empty when member 1 is empty or protected.
  PtString ObtenerCadena1Generica() const;
  void AsignarCadena1Numero(double valor) { Escritos().cadena1_ = PtString(valor); }
  double ObtenerCadena1Numero() const { return Leidos().cadena1_.ToDouble(); }
  void AsignarCadena2(const PtString& t) { Poner(&Compartidos::cadena2_, t); }
  PtString ObtenerCadena2() const { return Leidos().cadena2_; }
  void AsignarCadena3(const PtString& t) { Poner(&Compartidos::cadena3_, t); }
  PtString ObtenerCadena3() const { return Leidos().cadena3_; }
  void AsignarCadena4(const PtString& t) { Poner(&Compartidos::cadena4_, t); }
  PtString ObtenerCadena4() const { return Leidos().cadena4_; }
  void AsignarCadena10(const PtString& t) { Poner(&Compartidos::cadena10_, t); }
  PtString ObtenerCadena10() const { return Leidos().cadena10_; }
  void AsignarCadena11(const PtString& t) { Poner(&Compartidos::cadena11_, t); }
  PtString ObtenerCadena11() const { return Leidos().cadena11_; }
  void AsignarCadena13(const PtString& t) { Poner(&Compartidos::cadena13_, t); }
  PtString ObtenerCadena13() const { return Leidos().cadena13_; }
  void AsignarValorReal(double v) {
    if (!compartidos_ && EsCeroPositivo(v)) return;
    Escritos().valorReal_ = v;
  }
  double ObtenerValorReal() const { return Leidos().valorReal_; }

  void AnadirCadenaPrimeraLista(const PtString& texto) { Escritos().primeraLista_.Append(texto); }
  PtStringLSet& ObtenerPrimeraLista() { return Escritos().primeraLista_; }
  // Deletes the entry at the position; a failed seek changes nothing and is answered.
  int BorrarCadenaPrimeraLista(int posicion);
  // Deletes the entry at position 1 counted from the end; the status is answered unchecked.
  int BorrarFinalPrimeraLista();
  void AnadirClave(const PtString& clave) { Escritos().claves_.Append(clave); }
  PtStringLSet& ObtenerClaves() { return Escritos().claves_; }
  void BorrarClave(int posicion);

  void AsignarIdentificador(const PtString& id) { Poner(&Compartidos::identificador_, id); }
  PtString ObtenerIdentificador() const { return Leidos().identificador_; }
  // Gives the object its identity string (its information text) when it has none, storing it
  // first when it was never stored, and stores it; answers the status (kept, not checked).
  int AsegurarIdentificador();
  // The object of the given database with this object's identity string (held by the caller), or
  // null; null too when this object has no identity string.
  Turno* BuscarEnBase(PtBase* base) const;

  int AnadirDocumento(Turno* documento);
  TurnoOnDemandLSet& ObtenerDocumentos() { return Escritos().documentos_; }
  // Removes the document from the list; answers the find's status when it is not there.
  int QuitarDocumento(Turno* documento);
  // Inserts before the document at 0 <= posicion < count; any other position changes nothing.
  void InsertarDocumento(Turno* documento, int posicion);

  void AnteponerACodigo(const PtString& texto) { AsignarCodigo(texto + ObtenerCodigo()); }
  void AnadirACodigo(const PtString& texto) { AsignarCodigo(ObtenerCodigo() + texto); }
  void ReemplazarEnCodigo(const PtString& viejo, const PtString& nuevo);

  // Leaves in the set (a list of this object's database) the first occurrence of every object, in
  // order.
  void QuitarDuplicados(PtObjectSet& conjunto);
  void QuitarDuplicadosIndirectos(PtObjectSet& conjunto) { QuitarDuplicados(conjunto); }

  void CopiarCamposTurno(const Turno& otro);
  void CopiarCamposEn(Turno& destino) const;

  // Where ObtenerDecimales reads the DS decimals of a database: a function answering them, or -1
  // when the database holds no bank. Without one (or with -1) the settings' defaults apply.
  using FuenteDecimales = int (*)(PtBase* base);
  static void PonerFuenteDecimales(FuenteDecimales fuente);
  // How a document is copied by operator=: a function answering a new transient copy (held by the
  // caller). Without one a new object of the document's class takes its shared members.
  using CopiaDocumento = Turno* (*)(Turno& documento);
  static void PonerCopiaDocumento(CopiaDocumento copia);

 protected:
  // A new object of this object's class (a Turno when the class cannot be built), not assigned.
  Turno* NuevoDeMismaClase() const;
  // A new object of this class assigned to the base, with the shared members copied into it.
  Turno* NuevaCopiaEn(PtBase* base) const;

 private:
  // Member 1 of `origen` written into `destino` unless `destino` is protected.
  static void CopiarCadena1PorRegla(const Turno& origen, Turno& destino);

  // The shared texts, lists and figures, which almost every object leaves empty all its life: kept
  // apart and made on the first write, so that making, storing and giving up an object touches none
  // of them (a domain object is 552 bytes smaller).
  struct Compartidos {
    PtString cadena1_;
    PtString cadena2_;
    PtString cadena3_;
    PtString cadena4_;
    PtStringLSet primeraLista_;
    PtStringLSet claves_;
    PtString identificador_;
    TurnoOnDemandLSet documentos_;
    PtString codigo2_;
    PtString cadena10_;
    PtString cadena11_;
    PtString cadena13_;
    double valorReal_ = 0.0;
    double real14_ = 0.0;
  };
  // The shared texts and lists to read: those of an object that has none are the empty ones.
  const Compartidos& Leidos() const { return compartidos_ ? *compartidos_ : Vacios(); }
  // The shared texts and lists to write, made when the object has none yet.
  Compartidos& Escritos() {
    if (!compartidos_) [[unlikely]]
      Crear();
    return *compartidos_;
  }
  // Sets a text; the empty narrow text on an object without shared texts changes nothing.
  void Poner(PtString Compartidos::*campo, const PtString& texto) {
    if (!compartidos_ && !texto.IsWide() && texto.IsEmpty()) return;
    Escritos().*campo = texto;
  }
  static bool EsCeroPositivo(double v) { return v == 0.0 && !std::signbit(v); }
  static const Compartidos& Vacios();
  void Crear();
  static void AnadirEntradas(const PtStringLSet& origen, PtStringLSet Compartidos::*lista, Turno& destino);
  static void CopiarTextos(const Turno& origen, Turno& destino);

  friend struct MiembrosTurno;

  int32_t claveOrden_ = 0;
  int32_t estado_ = 0;  // status of the last database call; not stored
  std::unique_ptr<Compartidos> compartidos_;
  // The base the document list takes when it is made: the base the object's defaults were last
  // read from (the list's own base, had it been read then).
  ptdb::BaseLink baseDocumentos_;
};

// Stores an object just created by the caller and keeps the status on `comprueba` (the new object
// itself or the one it was made from); when the check fails the new object's hold is given up
// before the error_poet goes on.
void GuardarNuevo(Turno& comprueba, Turno& nuevo, int profundidad);

// The first object of the set whose identity string is exactly `identificador` (held by the
// caller); null when none, or when the identifier is empty. Searches through the identity index.
Turno* BuscarTurnoPorIdentificador(PtObjectSet& conjunto, const PtString& identificador);

// Query over a class derived from Turno: its own members' conditions and sorts, and Turno's.
template <class T>
class ConsultaTurnoDe : public ConsultaDe<T> {
 public:
  using ConsultaDe<T>::ConsultaDe;
  int OrdenarPorClave(int orden = 0) { return Ord(Turno::kClaveOrden, orden); }
  int FiltrarCadena1(const PtString& v, int comparacion = 1) { return Fil(Turno::kCadena1, v, comparacion); }
  int OrdenarPorCadena1(int orden = 0) { return Ord(Turno::kCadena1, orden); }
  int FiltrarClaves(const PtString& v, int comparacion, int cuenta = 1, int comparacionCuenta = 0) {
    return this->PutMember(IdTurno(), Turno::kClaves, 11, 1, pt::Value(v), comparacion, cuenta,
                           comparacionCuenta);
  }
  int FiltrarIdentificador(const PtString& v, int comparacion = 1) {
    return Fil(Turno::kIdentificador, v, comparacion);
  }
  int SubconsultaDocumentos(int cuenta, int comparacionCuenta, const PtQuery& sub) {
    return this->PutSubQuery(IdTurno(), Turno::kDocumentos, &sub, cuenta, comparacionCuenta);
  }
  int OrdenarPorCodigo2(int orden = 0) { return Ord(Turno::kCodigo2, orden); }
  int FiltrarCadena13(const PtString& v, int comparacion = 1) {
    return Fil(Turno::kCadena13, v, comparacion);
  }

 private:
  static const PtClassIdentifier& IdTurno() { return PtQueryOf<Turno>::Identifier(); }
  static int CodigoTurno(int m) { return Turno::PtClass().members[static_cast<size_t>(m)].type_code; }
  int Fil(int m, const PtString& v, int comparacion) {
    return this->PutMember(IdTurno(), m, CodigoTurno(m), 1, pt::Value(v), comparacion, 1, 0);
  }
  int Ord(int m, int orden) { return this->PutSortMember(IdTurno(), m, CodigoTurno(m), 1, orden); }
};
