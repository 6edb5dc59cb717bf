// Medicion: a measurement of a budget item: its code, text, column titles, formulas and variables,
// its lines in order, its kind, the item measured, its total and its source measurement; four
// further figures live as texts in the keyword list.
#pragma once

#include <cstdint>
#include <span>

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

class Calculadora;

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

  // --- columns ---
  PtStringLSet& Titulos() { return titulos_; }
  PtStringLSet& Formulas() { return formulas_; }
  PtStringLSet& Variables() { return variables_; }
  PtStringLSet& TitulosColumnas() { return titulos_; }
  PtStringLSet& FormulasColumnas() { return formulas_; }
  PtStringLSet& VariablesColumnas() { return variables_; }
  void AnadirTituloColumna(const PtString& titulo) { titulos_.Append(titulo); }
  void AnadirFormulaColumna(const PtString& formula) { formulas_.Append(formula); }
  void AnadirVariableColumna(const PtString& variable) { variables_.Append(variable); }
  int NumeroTitulosColumnas() const { return titulos_.GetNum(); }
  // Each removes the last entry of its list (nothing on an empty list).
  void QuitarTituloColumna() { QuitarUltima(titulos_); }
  void QuitarFormulaColumna() { QuitarUltima(formulas_); }
  void QuitarVariableColumna() { QuitarUltima(variables_); }

  // --- lines ---
  LineaMedicionOnDemandLSet& Lineas() { return lineas_; }
  // Appends the line and makes this measurement its owner; status checked.
  void AnadirLinea(LineaMedicion* linea);
  // Room for `numero` lines in all, so that appending up to them grows the list once (the lines
  // themselves do not change).
  void ReservarLineas(int numero);
  // Inserts the line before the one at 0 <= posicion < count; the owner reference is not touched.
  void InsertarLinea(LineaMedicion* linea, int posicion);
  // Removes every entry of the line.
  void QuitarLinea(LineaMedicion* linea);
  // The line after the given one, held by the caller; null after the last line, for a line the
  // list does not hold and for a next entry whose line was deleted.
  LineaMedicion* LineaSiguiente(LineaMedicion* linea);
  bool EstaVacia();

  void PonerTipo(int32_t tipo) { tipo_ = tipo; }
  int32_t Tipo() const { return tipo_; }

  // --- totals ---
  void PonerTotal(double total) { total_ = total; }
  double Total() const { return total_; }
  // Recalculates every line in order and sums the partials of the lines counted in the total,
  // exactly, rounded to the measurement's decimals; member 8 takes it (the caller stores).
  double CalcularTotal();
  // The same total with every line's partial kept but no line stored: the caller stores the lines
  // (a line is then written once however many passes its measurement makes over it).
  double CalcularTotalSinGuardar();
  // The same for a caller that holds the measurement's lines from position `desde` on, in its
  // order: those are taken as given, not looked up in the line list again. When the lines given
  // are not all the list's lines from there, the lines are looked up as CalcularTotalSinGuardar
  // does.
  double CalcularTotalSinGuardar(int desde, std::span<LineaMedicion* const> lineas);
  // The same with the measurement's decimals (ObtenerDecimales) already read.
  double CalcularTotalSinGuardar(int desde, std::span<LineaMedicion* const> lineas, uint8_t decimales);
  // The sum of the stored partials of the run of lines above a percentage or subtotal line.
  double BaseSubtotal(LineaMedicion* linea);
  // The same for a caller that has read the line's DSP decimals, the sum's decimals.
  double BaseSubtotal(LineaMedicion* linea, uint8_t decimalesDSP);
  // The total of the lines added since the item's previous certification (member 8 unchanged).
  double TotalLineasNuevas1() { return TotalLineasNuevas(1); }
  double TotalLineasNuevas2() { return TotalLineasNuevas(2); }
  void SeleccionarLineas(PtObjectSet& conjunto);
  void SeleccionarLineasNuevas1(PtObjectSet& conjunto) { SeleccionarDesde(conjunto, PrimeraLineaNueva(1)); }
  void SeleccionarLineasNuevas2(PtObjectSet& conjunto) { SeleccionarDesde(conjunto, PrimeraLineaNueva(2)); }
  // Every excluded line that is not a subtotal line is counted again (and stored).
  void IncluirLineasExcluidas();

  // --- the item measured ---
  PartidaOnDemand& ReferenciaPartida() { return partida_; }
  void PonerPartida(::Partida* partida);
  // The item, held by the caller; null when unset or deleted.
  ::Partida* Partida();
  ::Partida* PartidaSinComprobar();
  // The item's decimals; 3 without item.
  uint8_t ObtenerDecimales() const override;
  bool ListadaPorSuPartida();
  bool EsUltimaDeUltimaPartida();
  Dinero ImporteCapitulo1();
  Dinero ImporteCapitulo2();
  Dinero ImporteCapitulo3();
  PtString TextoConceptoPartida();
  // The total divided by the item's divisor, truncated toward zero and held in the int range.
  int CocienteTotal();

  // --- source measurement (one level) ---
  MedicionOnDemand& ReferenciaOrigen() { return origen_; }
  // Null clears the source; a measurement is taken only when it is admissible.
  void PonerOrigen(Medicion* origen);
  // True for this measurement itself or for one that has a source of its own.
  bool OrigenNoAdmitido(Medicion* origen);
  bool TieneOrigen() const { return !origen_.IsInvalid(); }
  // The source, held by the caller; null when none or deleted.
  Medicion* Origen();
  int NumeroDerivadas();
  void RecalcularDerivadas();
  // Writes the source total into the formula lines in place of "MED" and clears the source.
  void ResolverOrigen();

  // --- the four figures of the keyword list ---
  double DatoReal0() { return DatoReal(0); }
  double DatoReal1() { return DatoReal(1); }
  int DatoEntero2() { return DatoEntero(2); }
  int DatoEntero3() { return DatoEntero(3); }
  void PonerDatoReal0(double v) { PonerDato(0, v, false); }
  void PonerDatoReal1(double v) { PonerDato(1, v, false); }
  void PonerDatoEntero2(int v) { PonerDato(2, v, true); }
  void PonerDatoEntero3(int v) { PonerDato(3, v, true); }

  // --- deletion and copies ---
  int Delete(int profundidad = 0, int bloqueo = -1, int vigilancia = -1) override;
  // Copies texts, column titles, formulas and variables, kind, total and lines into the other
  // measurement (a line entry whose object was deleted is passed over), which is stored.
  void CopiarEn(Medicion* destino);
  Turno* CopiarEnBaseRegistrando(PtBase* base, int modo) override;
  Turno* CopiarEnBase(PtBase* base) override;
  void CopiarDesde(const Turno& otro) override;
  Turno* DuplicarEnBase(PtBase* base, const PtString& identificador) override;

  // While CalcularTotal walks the lines: the place of the line being recalculated, what the lines
  // above it hold, and one calculator for the column formulas (see medicion_recorrido.h).
  struct Recorrido;
  Recorrido* RecorridoActual() const { return recorrido_; }

 private:
  static void QuitarUltima(PtStringLSet& lista);
  // `dadas` are the lines from position `desde` on, when the caller holds them (see above);
  // `decimales` the measurement's decimals when the caller has read them, else -1.
  double SumarLineas(bool guardar, int desde = 0, std::span<LineaMedicion* const> dadas = {},
                     int decimales = -1);
  double TotalLineasNuevas(int cual);
  int PrimeraLineaNueva(int cual);
  void SeleccionarDesde(PtObjectSet& conjunto, int desde);
  double DatoReal(int i);
  int DatoEntero(int i);
  void PonerDato(int i, double valor, bool entero);
  Dinero ImporteCapitulo(int columna);
  // The partials that BaseSubtotal sums, walking the list upward from the line's position.
  double BaseSubtotalEnLista(LineaMedicion& linea, uint8_t decimalesDSP);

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

  Recorrido* recorrido_ = nullptr;  // transient: set only during CalcularTotal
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
