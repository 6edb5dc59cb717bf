// ObraQuery: the query over work roots, with one condition and one sort per member of the work
// (numbered as the work's own members). Texts, numbers, the character and the date compare with a
// value (comparison 1 equal, "*" in a text any run; 2 <, 3 <=, 4 >, 5 >=, 6 !=, 7 any). The groups
// of four integers and the series of twelve doubles match when at least one entry does, or with
// `todas` when every entry does. Budget references and lists match by object (the list holds it)
// or by sub-query (at least one budget satisfies it unless a count is given); the price list by a
// PrecioQuery; the second string list by its entries.
#pragma once

#include <cstdint>

#include "bank/consulta_precio.h"
#include "persistence/turno.h"

template <class T>
class ConsultaObraDe : public ConsultaTurnoDe<T> {
 public:
  using ConsultaTurnoDe<T>::ConsultaTurnoDe;

  // --- texts: database name, title, text, auxiliary text ---
  int CondicionMiembro0(const PtString& v, int comparacion = 1) {
    return Valor(T::kNombreBase, v, comparacion);
  }
  int CondicionMiembro1(const PtString& v, int comparacion = 1) { return Valor(T::kTitulo, v, comparacion); }
  int CondicionMiembro2(const PtString& v, int comparacion = 1) { return Valor(T::kTexto, v, comparacion); }
  int CondicionMiembro17(const PtString& v, int comparacion = 1) {
    return Valor(T::kTextoAuxiliar, v, comparacion);
  }

  // --- the two groups of four integers ---
  int CondicionMiembro3(int32_t v, int comparacion = 1, bool todas = false) {
    return Entradas(T::kGrupo1, pt::Value(v), comparacion, todas ? kEnteros : 1);
  }
  int CondicionMiembro4(int32_t v, int comparacion = 1, bool todas = false) {
    return Entradas(T::kGrupo2, pt::Value(v), comparacion, todas ? kEnteros : 1);
  }

  // --- integers, the ordering mode, the factor, the date ---
  int CondicionMiembro5(int32_t v, int comparacion = 1) { return Valor(T::kPrecioActual, v, comparacion); }
  int CondicionMiembro6(int32_t v, int comparacion = 1) { return Valor(T::kIndice2, v, comparacion); }
  int CondicionMiembro7(char v, int comparacion = 1) {
    return Valor(T::kModoOrden, static_cast<int32_t>(static_cast<unsigned char>(v)), comparacion);
  }
  int CondicionMiembro14(int32_t v, int comparacion = 1) { return Valor(T::kEntero14, v, comparacion); }
  int CondicionMiembro15(double v, int comparacion = 1) { return Valor(T::kFactor, v, comparacion); }
  int CondicionMiembro16(const PtDate& v, int comparacion = 1) { return Valor(T::kFecha, v, comparacion); }

  // --- the five series of twelve doubles and the six doubles ---
  int CondicionMiembro20(double v, int comparacion = 1, bool todas = false) {
    return Serie(T::kSerie20, v, comparacion, todas);
  }
  int CondicionMiembro21(double v, int comparacion = 1, bool todas = false) {
    return Serie(T::kSerie21, v, comparacion, todas);
  }
  int CondicionMiembro22(double v, int comparacion = 1, bool todas = false) {
    return Serie(T::kSerie22, v, comparacion, todas);
  }
  int CondicionMiembro23(double v, int comparacion = 1, bool todas = false) {
    return Serie(T::kSerie23, v, comparacion, todas);
  }
  int CondicionMiembro24(double v, int comparacion = 1, bool todas = false) {
    return Serie(T::kSerie24, v, comparacion, todas);
  }
  int CondicionMiembro25(double v, int comparacion = 1) { return Valor(T::kReal25, v, comparacion); }
  int CondicionMiembro26(double v, int comparacion = 1) { return Valor(T::kReal26, v, comparacion); }
  int CondicionMiembro27(double v, int comparacion = 1) { return Valor(T::kReal27, v, comparacion); }
  int CondicionMiembro28(double v, int comparacion = 1) { return Valor(T::kReal28, v, comparacion); }
  int CondicionMiembro29(double v, int comparacion = 1) { return Valor(T::kReal29, v, comparacion); }
  int CondicionMiembro30(double v, int comparacion = 1) { return Valor(T::kValorListado, v, comparacion); }

  // --- budgets: the list 8, the PREEJECON (9) and PREEJEMAT (10) references, the lists 11 to 13 ---
  int CondicionMiembro8(const PtObject* presupuesto) { return Objeto(T::kPresupuestos, presupuesto); }
  int CondicionMiembro9(const PtObject* presupuesto) { return Objeto(T::kPresupuestoContrata, presupuesto); }
  int CondicionMiembro10(const PtObject* presupuesto) { return Objeto(T::kPresupuestoMaterial, presupuesto); }
  int CondicionMiembro11(const PtObject* presupuesto) { return Objeto(T::kSubpresupuestos, presupuesto); }
  int CondicionMiembro12(const PtObject* presupuesto) { return Objeto(T::kPresupuestosAlzados, presupuesto); }
  int CondicionMiembro13(const PtObject* presupuesto) {
    return Objeto(T::kPresupuestosCertificacion, presupuesto);
  }
  int CondicionMiembro8(const PtQuery& sub, int cuenta = 1, int comparacionCuenta = 5) {
    return this->Subconsulta(T::kPresupuestos, cuenta, comparacionCuenta, sub);
  }
  int CondicionMiembro9(const PtQuery& sub) { return this->Subconsulta(T::kPresupuestoContrata, 1, 5, sub); }
  int CondicionMiembro10(const PtQuery& sub) { return this->Subconsulta(T::kPresupuestoMaterial, 1, 5, sub); }
  int CondicionMiembro11(const PtQuery& sub, int cuenta = 1, int comparacionCuenta = 5) {
    return this->Subconsulta(T::kSubpresupuestos, cuenta, comparacionCuenta, sub);
  }
  int CondicionMiembro12(const PtQuery& sub, int cuenta = 1, int comparacionCuenta = 5) {
    return this->Subconsulta(T::kPresupuestosAlzados, cuenta, comparacionCuenta, sub);
  }
  int CondicionMiembro13(const PtQuery& sub, int cuenta = 1, int comparacionCuenta = 5) {
    return this->Subconsulta(T::kPresupuestosCertificacion, cuenta, comparacionCuenta, sub);
  }

  // --- the second list of three strings and the price list ---
  // Entries equal to the value counted by (cuenta, comparacionCuenta): (1, 5) at least one.
  int CondicionMiembro18(const PtString& v, int comparacion = 1, int cuenta = 1, int comparacionCuenta = 5) {
    return this->FiltrarLista(T::kLista2, pt::Value(v), comparacion, cuenta, comparacionCuenta);
  }
  int CondicionMiembro19(const PrecioQuery& sub, int cuenta = 1, int comparacionCuenta = 5) {
    return this->Subconsulta(T::kPrecios, cuenta, comparacionCuenta, sub);
  }

  // --- sorts (orden 0 ascending, 1 descending) on every member that is no reference nor list ---
  int OrdenarPorMiembro0(int orden = 0) { return this->Ordenar(T::kNombreBase, orden); }
  int OrdenarPorMiembro1(int orden = 0) { return this->Ordenar(T::kTitulo, orden); }
  int OrdenarPorMiembro2(int orden = 0) { return this->Ordenar(T::kTexto, orden); }
  int OrdenarPorMiembro3(int orden = 0) { return this->Ordenar(T::kGrupo1, orden); }
  int OrdenarPorMiembro4(int orden = 0) { return this->Ordenar(T::kGrupo2, orden); }
  int OrdenarPorMiembro5(int orden = 0) { return this->Ordenar(T::kPrecioActual, orden); }
  int OrdenarPorMiembro6(int orden = 0) { return this->Ordenar(T::kIndice2, orden); }
  int OrdenarPorMiembro7(int orden = 0) { return this->Ordenar(T::kModoOrden, orden); }
  int OrdenarPorMiembro14(int orden = 0) { return this->Ordenar(T::kEntero14, orden); }
  int OrdenarPorMiembro15(int orden = 0) { return this->Ordenar(T::kFactor, orden); }
  int OrdenarPorMiembro16(int orden = 0) { return this->Ordenar(T::kFecha, orden); }
  int OrdenarPorMiembro17(int orden = 0) { return this->Ordenar(T::kTextoAuxiliar, orden); }
  int OrdenarPorMiembro20(int orden = 0) { return this->Ordenar(T::kSerie20, orden); }
  int OrdenarPorMiembro21(int orden = 0) { return this->Ordenar(T::kSerie21, orden); }
  int OrdenarPorMiembro22(int orden = 0) { return this->Ordenar(T::kSerie22, orden); }
  int OrdenarPorMiembro23(int orden = 0) { return this->Ordenar(T::kSerie23, orden); }
  int OrdenarPorMiembro24(int orden = 0) { return this->Ordenar(T::kSerie24, orden); }
  int OrdenarPorMiembro25(int orden = 0) { return this->Ordenar(T::kReal25, orden); }
  int OrdenarPorMiembro26(int orden = 0) { return this->Ordenar(T::kReal26, orden); }
  int OrdenarPorMiembro27(int orden = 0) { return this->Ordenar(T::kReal27, orden); }
  int OrdenarPorMiembro28(int orden = 0) { return this->Ordenar(T::kReal28, orden); }
  int OrdenarPorMiembro29(int orden = 0) { return this->Ordenar(T::kReal29, orden); }
  int OrdenarPorMiembro30(int orden = 0) { return this->Ordenar(T::kValorListado, orden); }

 private:
  static constexpr int kEnteros = 4;   // entries of a group
  static constexpr int kDoubles = 12;  // entries of a series

  template <class V>
  int Valor(int m, const V& v, int comparacion) {
    return this->Filtrar(m, pt::Value(v), comparacion);
  }
  // The entries of a group or a series: at least `cuenta` of them match (every one when the count
  // is the group's size, which is always full).
  int Entradas(int m, const pt::Value& v, int comparacion, int cuenta) {
    return this->FiltrarLista(m, v, comparacion, cuenta, 5);
  }
  int Serie(int m, double v, int comparacion, bool todas) {
    return Entradas(m, pt::Value(v), comparacion, todas ? kDoubles : 1);
  }
  int Objeto(int m, const PtObject* presupuesto) { return this->FiltrarObjeto(m, 1, 5, presupuesto); }
};
