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
  int32_t Entero() const { return numero_; }
  void PonerEntero(int32_t entero) { numero_ = entero; }
  MedicionOnDemandLSet& Mediciones() { return mediciones_; }
  // Appends the measurement; status checked.
  void AnadirMedicion(Medicion* medicion);
  // Inserts at 0 <= posicion <= count (at the count: appended); other positions change nothing.
  void InsertarMedicion(Medicion* medicion, int posicion);
  // Removes the measurement's entry when it is stored and listed.
  void QuitarMedicion(Medicion* medicion);
  // Deletes every measurement of the list (depth 1) and empties it, in one transaction.
  void BorrarMediciones();
  // The sum of the measurements' totals: mode 3 recomputes and stores each first. Entries whose
  // measurement was deleted are removed.
  double Total(int modo);
  // Deletes the object in a transaction; the measurements stay.
  int Delete(int profundidad = 0, int bloqueo = -1, int vigilancia = -1) override;
  // Date, value, integer and a copy of every measurement (given the item) into the target, which
  // is stored; a dangling entry raises. Answers the store's status.
  int CopiarEn(MedicionCertificacion* destino, Partida* partida);
  // As CopiarEn without the integer; dangling entries are passed over.
  void CopiarEnPartida(MedicionCertificacion* destino, Partida* partida);

 private:
  PtDate fecha_;
  double valor_ = 0.0;
  int32_t numero_ = 0;
  MedicionOnDemandLSet mediciones_;
};

#include "works/obras.h"  // IWYU pragma: export
