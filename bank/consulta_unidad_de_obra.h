// UnidadDeObraQuery: the query over units of work. Its named conditions and sorts number the
// unit's members from 2 (query member n is the unit's own member n - 2), the numbering the budgets
// and the bank's lookups use: 2 code, 3 text, 4 summary, 5 unit of measure, 11 order, 12 decimals,
// 13 category. The other members are reached through Filtrar, FiltrarObjeto, Subconsulta and
// Ordenar with the unit's own member numbers.
#pragma once

#include <cstdint>

#include "persistence/turno.h"

template <class T>
class ConsultaUnidadDeObraDe : public ConsultaTurnoDe<T> {
 public:
  using ConsultaTurnoDe<T>::ConsultaTurnoDe;

  // The code as stored (a leading "_" run as "!"), the text, the summary and the unit of measure
  // compared with the value (comparison 1 equal, "*" in it any run; 2 <, 3 <=, 4 >, 5 >=, 6 !=).
  int CondicionMiembro2(const PtString& valor, int comparacion = 1) { return Texto(2, valor, comparacion); }
  int CondicionMiembro3(const PtString& valor, int comparacion = 1) { return Texto(3, valor, comparacion); }
  int CondicionMiembro4(const PtString& valor, int comparacion = 1) { return Texto(4, valor, comparacion); }
  int CondicionMiembro5(const PtString& valor, int comparacion = 1) { return Texto(5, valor, comparacion); }
  // The decimals of the measured quantities compared with the value.
  int CondicionMiembro12(int32_t decimales, int comparacion = 1) {
    return this->Filtrar(Propio(12), pt::Value(decimales), comparacion);
  }

  // Sorts (orden 0 ascending, 1 descending); the three further values are passed on unchanged.
  int OrdenarPorMiembro2(int orden = 0, int a = -1, int b = -1, int c = 0) { return Por(2, orden, a, b, c); }
  int OrdenarPorMiembro3(int orden = 0, int a = -1, int b = -1, int c = 0) { return Por(3, orden, a, b, c); }
  int OrdenarPorMiembro4(int orden = 0, int a = -1, int b = -1, int c = 0) { return Por(4, orden, a, b, c); }
  int OrdenarPorMiembro5(int orden = 0, int a = -1, int b = -1, int c = 0) { return Por(5, orden, a, b, c); }
  // Order number, decimals, category.
  int OrdenarPorMiembro11(int orden = 0, int a = -1, int b = -1, int c = 0) {
    return Por(11, orden, a, b, c);
  }
  int OrdenarPorMiembro12(int orden = 0, int a = -1, int b = -1, int c = 0) {
    return Por(12, orden, a, b, c);
  }
  int OrdenarPorMiembro13(int orden = 0, int a = -1, int b = -1, int c = 0) {
    return Por(13, orden, a, b, c);
  }

 private:
  static constexpr int kPrimerMiembro = 2;
  static constexpr int Propio(int miembroConsulta) { return miembroConsulta - kPrimerMiembro; }
  int Texto(int miembroConsulta, const PtString& valor, int comparacion) {
    return this->Filtrar(Propio(miembroConsulta), pt::Value(valor), comparacion);
  }
  int Por(int miembroConsulta, int orden, int a, int b, int c) {
    return this->Ordenar(Propio(miembroConsulta), orden, a, b, c);
  }
};
