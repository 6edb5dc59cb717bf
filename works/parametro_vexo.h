// Work parameters: ParametroVexo, a named value held as text (read and written as a double), and
// FamiliaParametrosVexo, a named family holding a set of parameters. The work reads and sets a
// parameter's value by name (Obra::ValorParametroVexo, Obra::PonerValorParametroVexo).
#pragma once

#include <cstdint>

#include "persistence/turno.h"

class ParametroVexo;
class FamiliaParametrosVexo;
KALVIO_COMPANEROS_TURNO(ParametroVexo);
KALVIO_COMPANEROS_TURNO(FamiliaParametrosVexo);
using ParametroVexoIndirectCSet = PtObjectSetOf<ParametroVexo>;
using ParametroVexoOnDemandCSet = PtOnDemandSetOf<ParametroVexo>;

// Persistent members in schema order: X(number's name, field, type code). Type codes: 11 text,
// 7 32-bit integer, 0 reference or set.
#define PT_MEMBERS_ParametroVexo(X) \
  X(kNombre, nombre_, 11)           \
  X(kNombre2, nombre2_, 11)         \
  X(kValor, valor_, 11)             \
  X(kTipo, tipo_, 7)                \
  X(kFamilia, familia_, 0)

class ParametroVexo : public Turno {
  PT_CLASS(ParametroVexo)
 public:
  // Kinds (member 3): built from a number or from a text value.
  enum Tipo : int32_t { kTipoNumero = 1, kTipoTexto = 2 };

  // Empty names, value 0, kind 1, no family.
  ParametroVexo();
  // A parameter of the family with a text value (kind 2).
  ParametroVexo(const PtString& nombre, const PtString& nombre2, const PtString& valor,
                FamiliaParametrosVexo* familia);
  // A parameter of the family with a number (kind 1); the text is the shortest decimal form that
  // reads back the same double, whatever the process locale.
  ParametroVexo(const PtString& nombre, const PtString& nombre2, double valor,
                FamiliaParametrosVexo* familia);
  ParametroVexo(PtBase* base, const PtObjId* id, PtPtr2SurrTuple*& tupla) : Turno(base, id, tupla) {}

  // Loading keeps the status as it was.
  void Activate() override {}
  // Inside one transaction of the parameter's database: removes the parameter from its family
  // (the family is stored), then deletes it. Any failure raises error_poet and aborts the
  // transaction, so nothing of it stays. Answers the delete's status.
  int Delete(int profundidad = 0, int bloqueo = -1, int vigilancia = -1) override;

  void AsignarNombre(const PtString& nombre) { nombre_ = nombre; }
  PtString ObtenerCodigo() const override { return nombre_; }
  void AsignarNombre2(const PtString& nombre) { nombre2_ = nombre; }
  PtString ObtenerTexto() const override { return nombre2_; }
  void AsignarValorTexto(const PtString& valor) { valor_ = valor; }
  PtString ValorTexto() const { return valor_; }
  void AsignarValorReal(double valor);
  // The value text's leading number (0 when it holds none), locale-independent.
  double ValorReal() const;
  void PonerTipo(int32_t tipo) { tipo_ = tipo; }
  int32_t Tipo() const { return tipo_; }
  void PonerFamilia(FamiliaParametrosVexo* familia);
  // The family, loaded and held by the caller (Forget); null when none.
  FamiliaParametrosVexo* Familia();
  PtOnDemandOf<FamiliaParametrosVexo>& ReferenciaFamilia() { return familia_; }

  // A new parameter of database `base` with this one's names, value (through a double) and kind,
  // pointing to `familia` (which does not list it yet: the caller appends it). Stored; held by
  // the caller. Statuses are kept here and checked.
  ParametroVexo* CopiarAFamilia(PtBase* base, FamiliaParametrosVexo* familia);

 private:
  PtString nombre_;
  PtString nombre2_;
  PtString valor_;
  int32_t tipo_ = kTipoNumero;
  PtOnDemandOf<FamiliaParametrosVexo> familia_;
};

#define PT_MEMBERS_FamiliaParametrosVexo(X) \
  X(kNombre, nombre_, 11)                   \
  X(kTexto, texto_, 11)                     \
  X(kParametros, parametros_, 0)

class FamiliaParametrosVexo : public Turno {
  PT_CLASS(FamiliaParametrosVexo)
 public:
  FamiliaParametrosVexo() = default;
  FamiliaParametrosVexo(const PtString& nombre, const PtString& texto) : nombre_(nombre), texto_(texto) {}
  FamiliaParametrosVexo(PtBase* base, const PtObjId* id, PtPtr2SurrTuple*& tupla) : Turno(base, id, tupla) {}

  void AsignarNombre(const PtString& nombre) { nombre_ = nombre; }
  PtString ObtenerCodigo() const override { return nombre_; }
  void AsignarTexto(const PtString& texto) override { texto_ = texto; }
  PtString ObtenerTexto() const override { return texto_; }
  ParametroVexoIndirectCSet& Parametros() { return parametros_; }

  // Appends (status checked); does not store the family.
  void AnadirParametro(ParametroVexo* parametro);
  // Inserts before position n when 0 <= n < count (statuses checked; answers the checked
  // status); otherwise inserts nothing and answers the count.
  int InsertarParametro(ParametroVexo* parametro, int posicion);
  // Removes the parameter when the family holds it (status checked); nothing otherwise.
  void QuitarParametro(ParametroVexo* parametro);
  // A new family of database `base` with this one's name, text and a copy of each parameter in
  // order, stored; held by the caller.
  FamiliaParametrosVexo* CopiarABase(PtBase* base);

 private:
  PtString nombre_;
  PtString texto_;
  ParametroVexoIndirectCSet parametros_;
};
