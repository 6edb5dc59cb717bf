// Certificacion: one certification of a budget: its date, text, three certified amounts, the
// factor of the period and its number.
#pragma once

#include <cstdint>

#include "works/companeros_obras.h"

// Persistent members in schema order: X(number's name, field, type code). Type codes: 12 date,
// 11 text, 19 amount, 3 double, 7 32-bit integer.
#define PT_MEMBERS_Certificacion(X) \
  X(kFecha, fecha_, 12)             \
  X(kTexto, texto_, 11)             \
  X(kImporte1, importe1_, 19)       \
  X(kImporte2, importe2_, 19)       \
  X(kImporte3, importe3_, 19)       \
  X(kFactor, factor_, 3)            \
  X(kNumero, numero_, 7)

class Certificacion : public Turno {
  PT_CLASS(Certificacion)
 public:
  static constexpr int32_t kNumeroPorDefecto = 1;

  Certificacion() = default;
  Certificacion(PtBase* base, const PtObjId* id, PtPtr2SurrTuple*& tupla) : Turno(base, id, tupla) {}

  PtDate Fecha() const { return fecha_; }
  void PonerFecha(const PtDate& fecha) { fecha_ = fecha; }
  void AsignarTexto(const PtString& texto) override { texto_ = texto; }
  PtString ObtenerTexto() const override { return texto_; }
  double Factor() const { return factor_; }
  void PonerFactor(double factor) { factor_ = factor; }
  int32_t Numero() const { return numero_; }
  void PonerNumero(int32_t numero) { numero_ = numero; }
  // The amounts as stored (the database's stored currency).
  Dinero ImporteGuardado1() const { return importe1_; }
  Dinero ImporteGuardado2() const { return importe2_; }
  Dinero ImporteGuardado3() const { return importe3_; }
  void PonerImporteGuardado1(const Dinero& d) { CopiarDinero(importe1_, d); }
  void PonerImporteGuardado2(const Dinero& d) { CopiarDinero(importe2_, d); }
  void PonerImporteGuardado3(const Dinero& d) { CopiarDinero(importe3_, d); }

 private:
  PtDate fecha_;
  PtString texto_;
  Dinero importe1_;
  Dinero importe2_;
  Dinero importe3_;
  double factor_ = 1.0;
  int32_t numero_ = kNumeroPorDefecto;
};

// Query over certifications: the number (equal, less than...), the date, and their sorts.
template <class T>
class ConsultaCertificacionDe : public ConsultaTurnoDe<T> {
 public:
  using ConsultaTurnoDe<T>::ConsultaTurnoDe;
  // The number compared with the value (comparison 1 equal, 2 less than, ...).
  int CondicionNumero(int32_t numero, int comparacion = 1) {
    return this->Filtrar(Certificacion::kNumero, pt::Value(numero), comparacion);
  }
  int CondicionFecha(const PtDate& fecha, int comparacion = 1) {
    return this->Filtrar(Certificacion::kFecha, pt::Value(fecha), comparacion);
  }
  // Amount 1, 2 or 3 (numero) satisfies the sub-query (a DineroQuery).
  int SubconsultaImporte(int numero, const PtQuery& subconsulta) {
    return this->Subconsulta(Certificacion::kImporte1 + numero - 1, 1, 0, subconsulta);
  }
  // Sort by date ("FECHA") / by number ("NUMERO"), orden 0 ascending, 1 descending.
  int OrdenarPorFecha(int orden = 0) { return this->Ordenar(Certificacion::kFecha, orden); }
  int OrdenarPorNumero(int orden = 0) { return this->Ordenar(Certificacion::kNumero, orden); }
};

#include "works/obras.h"  // IWYU pragma: export
