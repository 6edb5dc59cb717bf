// Residuo: a waste concept of the bank: code (stored unchanged), unit, summary, two figures whose
// quotient it answers, two integers, an additional text and the waste chapter that lists it.
#pragma once

#include <cstdint>

#include "bank/companeros_residuos.h"
#include "persistence/iterador.h"

// Persistent members in schema order: X(number's name, field, type code[, .Key()]). Type codes:
// 11 text, 3 double, 0 reference, 7 32-bit integer.
#define PT_MEMBERS_Residuo(X)             \
  X(kCodigo, codigo_, 11, .Key())         \
  X(kUnidad, unidad_, 11)                 \
  X(kResumen, resumen_, 11)               \
  X(kNumerador, numerador_, 3)            \
  X(kDenominador, denominador_, 3)        \
  X(kCapitulo, capitulo_, 0)              \
  X(kTextoAdicional, textoAdicional_, 11) \
  X(kEntero1, entero1_, 7)                \
  X(kEntero2, entero2_, 7)

class Residuo : public Turno {
  PT_CLASS(Residuo)
 public:
  // The code and summary; empty unit and texts, figures and integers 0, no chapter.
  explicit Residuo(const PtString& codigo = PtString(), const PtString& resumen = PtString())
      : codigo_(codigo), resumen_(resumen) {}
  // Code, unit, summary, figures, chapter and additional text of the other; integers 0; then the
  // shared members.
  Residuo(const Residuo& otro);
  Residuo(PtBase* base, const PtObjId* id, PtPtr2SurrTuple*& tupla) : Turno(base, id, tupla) {}
  // The shared members, then code, unit, summary, figures, chapter, additional text and integers.
  Residuo& operator=(const Residuo& otro);
  ~Residuo() override = default;

  // --- members ---
  // The code is stored unchanged (a leading "_" stays).
  void AsignarCodigo(const PtString& codigo) override { codigo_ = codigo; }
  PtString ObtenerCodigo() const override { return codigo_; }
  void AsignarUnidad(const PtString& unidad) override { unidad_ = unidad; }
  PtString ObtenerUnidad() const override { return unidad_; }
  void AsignarResumen(const PtString& resumen) override { resumen_ = resumen; }
  PtString ObtenerResumen() const override { return resumen_; }
  void AsignarNumerador(double x) { numerador_ = x; }
  double Numerador() const { return numerador_; }
  void AsignarDenominador(double x) { denominador_ = x; }
  double Denominador() const { return denominador_; }
  // Numerator x, denominator 1.0.
  void AsignarCociente(double x);
  // Numerator / denominator; 0.0 when the denominator is 0.
  double Cociente() const { return denominador_ == 0.0 ? 0.0 : numerador_ / denominador_; }
  void AsignarTextoAdicional(const PtString& texto) { textoAdicional_ = texto; }
  PtString TextoAdicional() const { return textoAdicional_; }
  void AsignarEntero1(int32_t n) { entero1_ = n; }
  int32_t Entero1() const { return entero1_; }
  void AsignarEntero2(int32_t n) { entero2_ = n; }
  int32_t Entero2() const { return entero2_; }

  // --- chapter ---
  // Points the chapter reference at the chapter (null clears it); status kept and checked.
  void AsignarCapitulo(CapituloResiduos* capitulo);
  // The referenced chapter, held by the caller; null when unset or not loadable.
  CapituloResiduos* Capitulo();
  // The chapter of the concept's database whose code is the longest prefix of the concept's code
  // (the whole code first), held by the caller; null when none.
  CapituloResiduos* BuscarCapitulo();
  // The classification codes of the referenced chapter, or of the one found by prefix; empty when
  // there is none.
  PtString CodigoTipo1();
  PtString CodigoTipo2();

  // --- copies and deletion ---
  // Fills the target from this concept (keeping the target's code when it has one) and, when the
  // target belongs to a database, stores it there, with this concept's chapter copied and listing
  // the target when `conCapitulo` is set; answers the target, or null when it has no database.
  ::Residuo* CopiarEn(::Residuo& destino, bool conCapitulo);
  ::Residuo* CopiarEn(::Residuo& destino) { return CopiarEn(destino, false); }
  // The concept of the target database with this code (held by the caller), created and filled
  // when absent.
  ::Residuo* CopiarABase(PtBase* destino, bool conCapitulo);
  // The database's delete inside a transaction of the concept's database; a failure rolls it back
  // and raises error_poet. Answers the status.
  int Delete(int profundidad = 0, int bloqueo = -1, int vigilancia = -1) override;

 private:
  // The referenced chapter or, failing that, the one found by prefix (held); null when none.
  CapituloResiduos* CapituloEfectivo();

  PtString codigo_;
  PtString unidad_;
  PtString resumen_;
  double numerador_ = 0.0;
  double denominador_ = 0.0;
  CapituloResiduosOnDemand capitulo_;
  PtString textoAdicional_;
  int32_t entero1_ = 0;
  int32_t entero2_ = 0;
};

// Finds and selects waste concepts by their code exactly as stored (no "_" conversion either way).
using IteradorResiduo = IteradorDe<Residuo, Residuo::kCodigo, false, kSeleccionaCodigo>;
