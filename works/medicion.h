// Medicion: a measurement of a budget item: its code, text, column titles, formulas and variables,
// its lines in order, its kind, the item measured, its total and its source measurement; four
// further figures live as texts in the keyword list.
#pragma once

#include <cstdint>

#include "works/companeros_obras.h"

// Persistent members in schema order: X(number's name, field, type code). Type codes: 11 text or
// text list, 0 list or reference, 7 32-bit integer, 3 double.
#define PT_MEMBERS_Medicion(X)  \
  X(kCodigo, codigo_, 11)       \
  X(kTexto, texto_, 11)         \
  X(kTitulos, titulos_, 11)     \
  X(kFormulas, formulas_, 11)   \
  X(kVariables, variables_, 11) \
  X(kLineas, lineas_, 0)        \
  X(kTipo, tipo_, 7)            \
  X(kPartida, partida_, 0)      \
  X(kTotal, total_, 3)          \
  X(kOrigen, origen_, 0)

class Medicion : public Turno {
  PT_CLASS(Medicion)
 public:
  static constexpr int32_t kTipoPorDefecto = 1;
  // The keyword list holds these figures as texts.
  static constexpr int kDatosEnClaves = 4;

  // Appends the four "0" keywords.
  Medicion();
  Medicion(PtBase* base, const PtObjId* id, PtPtr2SurrTuple*& tupla) : Turno(base, id, tupla) {}

  void AsignarCodigo(const PtString& codigo) override { codigo_ = codigo; }
  PtString ObtenerCodigo() const override { return codigo_; }
  void AsignarTexto(const PtString& texto) override { texto_ = texto; }
  PtString ObtenerTexto() const override { return texto_; }
  PtStringLSet& Titulos() { return titulos_; }
  PtStringLSet& Formulas() { return formulas_; }
  PtStringLSet& Variables() { return variables_; }
  LineaMedicionOnDemandLSet& Lineas() { return lineas_; }
  // Appends the line; status checked.
  void AnadirLinea(LineaMedicion* linea);
  void PonerTipo(int32_t tipo) { tipo_ = tipo; }
  int32_t Tipo() const { return tipo_; }
  PartidaOnDemand& ReferenciaPartida() { return partida_; }
  void PonerPartida(Partida* partida);
  void PonerTotal(double total) { total_ = total; }
  double Total() const { return total_; }
  MedicionOnDemand& ReferenciaOrigen() { return origen_; }

 private:
  PtString codigo_;
  PtString texto_;
  PtStringLSet titulos_;
  PtStringLSet formulas_;
  PtStringLSet variables_;
  LineaMedicionOnDemandLSet lineas_;
  int32_t tipo_ = kTipoPorDefecto;
  PartidaOnDemand partida_;
  double total_ = 0.0;
  MedicionOnDemand origen_;
};

// Query over measurements: the text, the lines, the item measured.
template <class T>
class ConsultaMedicionDe : public ConsultaTurnoDe<T> {
 public:
  using ConsultaTurnoDe<T>::ConsultaTurnoDe;
  int CondicionMiembro0(const PtString& codigo, int comparacion = 1) {
    return this->Filtrar(Medicion::kCodigo, pt::Value(codigo), comparacion);
  }
  int CondicionMiembro1(const PtString& texto, int comparacion = 1) {
    return this->Filtrar(Medicion::kTexto, pt::Value(texto), comparacion);
  }
  // The line list holds the line.
  int CondicionLinea(const PtObject* linea) { return this->FiltrarObjeto(Medicion::kLineas, 1, 5, linea); }
  int CondicionPartida(const PtObject* partida) {
    return this->FiltrarObjeto(Medicion::kPartida, 1, 5, partida);
  }
  int CondicionOrigen(const PtObject* origen) { return this->FiltrarObjeto(Medicion::kOrigen, 1, 5, origen); }
  int OrdenarPorCodigo(int orden = 0) { return this->Ordenar(Medicion::kCodigo, orden); }
};

#include "works/obras.h"  // IWYU pragma: export
