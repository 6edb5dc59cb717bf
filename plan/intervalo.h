// Intervalo: the persistent abstract base of everything that occupies a stretch of the work
// schedule (activities, chapters of activities, the plan): code, text, level in the plan's tree,
// two positions, an owned drawing symbol, three stored integers, a date and two stoppage lists.
#pragma once

#include <cstdint>

#include "persistence/turno.h"
#include "plan/paro.h"

class Simbolo;
class Intervalo;
KALVIO_COMPANEROS_TURNO(Intervalo);

// Persistent members in schema order: X(number's name, field, type code[, index]). Type codes:
// 11 text, 9 16-bit integer, 4 float, 0 reference or set, 7 32-bit integer, 12 date.
#define PT_MEMBERS_Intervalo(X)            \
  X(kCodigo, codigo_, 11, .Key())          \
  X(kTexto, texto_, 11)                    \
  X(kNivel, nivel_, 9)                     \
  X(kPosicionInicial, posicionInicial_, 4) \
  X(kPosicionFinal, posicionFinal_, 4)     \
  X(kSimbolo, simbolo_, 0)                 \
  X(kEntero6, entero6_, 7)                 \
  X(kEntero7, entero7_, 7)                 \
  X(kEntero8, entero8_, 7)                 \
  X(kFecha, fecha_, 12)                    \
  X(kParosPrevistos, parosPrevistos_, 0)   \
  X(kParosReales, parosReales_, 0)

class Intervalo : public Turno {
  PT_CLASS(Intervalo)
 public:
  static constexpr int32_t kEntero7PorDefecto = 3;

  Intervalo() = default;
  Intervalo(PtBase* base, const PtObjId* id, PtPtr2SurrTuple*& tupla) : Turno(base, id, tupla) {}

  // The name the schedule shows for the interval.
  virtual PtString ObtenerNombre() const = 0;

  // Code and text are stored and answered unchanged.
  void AsignarCodigo(const PtString& codigo) override { codigo_ = codigo; }
  PtString ObtenerCodigo() const override { return codigo_; }
  void AsignarTexto(const PtString& texto) override { texto_ = texto; }
  PtString ObtenerTexto() const override { return texto_; }

  int16_t AsignarNivel(int16_t nivel) { return nivel_ = nivel; }
  int16_t ObtenerNivel() const { return nivel_; }
  void AsignarPosicionInicial(float posicion) { posicionInicial_ = posicion; }
  float ObtenerPosicionInicial() const { return posicionInicial_; }
  void AsignarPosicionFinal(float posicion) { posicionFinal_ = posicion; }
  float ObtenerPosicionFinal() const { return posicionFinal_; }
  void AsignarEntero6(int32_t valor) { entero6_ = valor; }
  int32_t ObtenerEntero6() const { return entero6_; }
  void AsignarEntero7(int32_t valor) { entero7_ = valor; }
  int32_t ObtenerEntero7() const { return entero7_; }
  void AsignarEntero8(int32_t valor) { entero8_ = valor; }
  int32_t ObtenerEntero8() const { return entero8_; }
  void AsignarFecha(const PtDate& fecha) { fecha_ = fecha; }
  PtDate ObtenerFechaMiembro() const { return fecha_; }

  // The owned drawing symbol's reference (unset until the symbol is made).
  PtOnDemandOf<Simbolo>& ReferenciaSimbolo() { return simbolo_; }
  ParoCSet& ParosPrevistos() { return parosPrevistos_; }
  ParoCSet& ParosReales() { return parosReales_; }

 private:
  PtString codigo_;
  PtString texto_;
  int16_t nivel_ = 0;
  float posicionInicial_ = 0.0F;
  float posicionFinal_ = 0.0F;
  PtOnDemandOf<Simbolo> simbolo_;
  int32_t entero6_ = 0;
  int32_t entero7_ = kEntero7PorDefecto;
  int32_t entero8_ = 0;
  PtDate fecha_;
  ParoCSet parosPrevistos_;
  ParoCSet parosReales_;
};
