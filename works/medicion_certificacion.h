// MedicionCertificacion: the certified measurement of an item in one certification: a date, a
// value, a number and its measurements.
#pragma once

#include <cstdint>

#include "works/companeros_obras.h"

// Persistent members in schema order: X(number's name, field, type code). Type codes: 12 date,
// 3 double, 7 32-bit integer, 0 list.
#define PT_MEMBERS_MedicionCertificacion(X) \
  X(kFecha, fecha_, 12)                     \
  X(kValor, valor_, 3)                      \
  X(kNumero, numero_, 7)                    \
  X(kMediciones, mediciones_, 0)

class MedicionCertificacion : public Turno {
  PT_CLASS(MedicionCertificacion)
 public:
  MedicionCertificacion() = default;
  MedicionCertificacion(PtBase* base, const PtObjId* id, PtPtr2SurrTuple*& tupla) : Turno(base, id, tupla) {}

  PtDate Fecha() const { return fecha_; }
  void PonerFecha(const PtDate& fecha) { fecha_ = fecha; }
  double Valor() const { return valor_; }
  void PonerValor(double valor) { valor_ = valor; }
  int32_t Numero() const { return numero_; }
  void PonerNumero(int32_t numero) { numero_ = numero; }
  MedicionOnDemandLSet& Mediciones() { return mediciones_; }
  // Appends the measurement; status checked.
  void AnadirMedicion(Medicion* medicion);

 private:
  PtDate fecha_;
  double valor_ = 0.0;
  int32_t numero_ = 0;
  MedicionOnDemandLSet mediciones_;
};

#include "works/obras.h"  // IWYU pragma: export
