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

  // --- certification operations: amounts in the stored currency, the budget, the previous
  // certification and the amounts derived from the budget ---
  void PonerTexto(const PtString& texto) { texto_ = texto; }
  PtString Texto() const { return texto_; }
  // Amounts 1 to 3 through the currency rule: in a database whose bank works in euros the value
  // is stored as whole pesetas and read back in euros; otherwise stored and read as it is. The
  // setters keep the member's own decimals.
  void PonerImporte1(const Dinero& importe) { Guardar(importe1_, importe); }
  void PonerImporte2(const Dinero& importe) { Guardar(importe2_, importe); }
  void PonerImporte3(const Dinero& importe) { Guardar(importe3_, importe); }
  Dinero Importe1() const { return Leer(importe1_); }
  Dinero Importe2() const { return Leer(importe2_); }
  Dinero Importe3() const { return Leer(importe3_); }
  // The fourth amount, kept in Turno's real member: set from the amount's value; read rounded to
  // the amount decimals DC of the database (those of the certification's budget).
  void PonerImporte4(const Dinero& importe) { AsignarValorReal(importe.Valor()); }
  Dinero Importe4() const;
  // The budget whose certification list holds this certification, held by the caller; null when
  // none. (Named as the class, so the type is spelled ::Presupuesto here.)
  ::Presupuesto* Presupuesto();
  // The certification of the whole database with the greatest number below this one's, held by
  // the caller; null when none.
  Certificacion* CertificacionAnterior();
  // The budget's second amount in the budget's decimals DC; 0 with 2 decimals without budget.
  Dinero ImporteOrigen();
  // The amount to origin of the previous certification; 0 in DC decimals when there is none.
  Dinero ImporteAnterior();
  // The amount of the period: to origin less the previous one, in DC decimals.
  Dinero ImporteParcial();
  // Copies date, text, factor, number and the four amounts into `otra` and stores it; a failed
  // store raises error_poet. Into a certification of the same database the amounts are copied as
  // stored (a copy never changes them); into another database each is read through this one's
  // currency rule and written through the other's, the fourth rounded to DC.
  void CopiarEn(Certificacion& otra);
  // The value of the database's "%BI", "%GG" or "%IVA" for the bank's current price column; 0.0
  // when the concept is missing.
  double PorcentajeBI();
  double PorcentajeGG();
  double PorcentajeIVA();
  // Deletes this object only (nothing it refers to).
  int Delete(int profundidad = 0, int bloqueo = -1, int vigilancia = -1) override;

 private:
  void Guardar(Dinero& miembro, const Dinero& importe);
  Dinero Leer(const Dinero& miembro) const;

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

// Sorts the set of certifications in place by number ("NUMERO") or date ("FECHA"): descending
// when `orden` is 2, ascending otherwise. Any other name leaves the set as it was.
void OrdenarCertificaciones(PtObjectSet& certificaciones, const PtString& nombre, int orden);

#include "works/obras.h"  // IWYU pragma: export
