// Simbolo: how an interval of the work plan is drawn, seven stored integers. Each interval owns at
// most one (Intervalo::ObtenerSimbolo makes it on demand).
#pragma once

#include <cstdint>

#include "persistence/companeros.h"

class Simbolo;
KALVIO_COMPANEROS(Simbolo);

// Persistent members in schema order: X(number's name, field, type code). Type codes: 7 the
// 32-bit integer of the first member (the same code as the interval's integers 7 and 8), 2 the
// plain integer.
#define PT_MEMBERS_Simbolo(X)          \
  X(kPrimerEntero, primerEntero_, 7)   \
  X(kSegundoEntero, segundoEntero_, 2) \
  X(kTercerEntero, tercerEntero_, 2)   \
  X(kCuartoEntero, cuartoEntero_, 2)   \
  X(kQuintoEntero, quintoEntero_, 2)   \
  X(kSextoEntero, sextoEntero_, 2)     \
  X(kSeptimoEntero, septimoEntero_, 2)

class Simbolo : public PtObject {
  PT_CLASS(Simbolo)
 public:
  // The default symbol of an interval: 5, 0, 0, 0, 1, 0, 0.
  Simbolo() = default;
  // Five values for members 0, 1, 3, 4 and 5, in that order; members 2 and 6 start at 0.
  Simbolo(int32_t primero, int32_t segundo, int32_t cuarto, int32_t quinto, int32_t sexto)
      : primerEntero_(primero),
        segundoEntero_(segundo),
        cuartoEntero_(cuarto),
        quintoEntero_(quinto),
        sextoEntero_(sexto) {}
  Simbolo(PtBase*, const PtObjId*, PtPtr2SurrTuple*&) {}

  virtual PtObject* ConvertirAClase(const PtClassIdentifier& identificador) {
    return ConvertirAClaseDe(this, identificador);
  }

  void AsignarPrimerEntero(int32_t valor) { primerEntero_ = valor; }
  int32_t ObtenerPrimerEntero() const { return primerEntero_; }
  void AsignarSegundoEntero(int32_t valor) { segundoEntero_ = valor; }
  int32_t ObtenerSegundoEntero() const { return segundoEntero_; }
  void AsignarTercerEntero(int32_t valor) { tercerEntero_ = valor; }
  int32_t ObtenerTercerEntero() const { return tercerEntero_; }
  void AsignarCuartoEntero(int32_t valor) { cuartoEntero_ = valor; }
  int32_t ObtenerCuartoEntero() const { return cuartoEntero_; }
  void AsignarQuintoEntero(int32_t valor) { quintoEntero_ = valor; }
  int32_t ObtenerQuintoEntero() const { return quintoEntero_; }
  void AsignarSextoEntero(int32_t valor) { sextoEntero_ = valor; }
  int32_t ObtenerSextoEntero() const { return sextoEntero_; }
  void AsignarSeptimoEntero(int32_t valor) { septimoEntero_ = valor; }
  int32_t ObtenerSeptimoEntero() const { return septimoEntero_; }

 private:
  int32_t primerEntero_ = 5;
  int32_t segundoEntero_ = 0;
  int32_t tercerEntero_ = 0;
  int32_t cuartoEntero_ = 0;
  int32_t quintoEntero_ = 1;
  int32_t sextoEntero_ = 0;
  int32_t septimoEntero_ = 0;
};
