// LineaMedicion: one line of a measurement: its code, comment, values (units, length, width,
// height and four further figures), owning measurement, flag word and last partial.
#pragma once

#include <cstdint>
#include <utility>

#include "platform/objectdb/object_pool.h"
#include "works/companeros_obras.h"

// Persistent members in schema order: X(number's name, field, type code). Type codes: 11 text,
// 0 value list or reference, 8 flag word, 3 double.
#define PT_MEMBERS_LineaMedicion(X) \
  X(kCodigo, codigo_, 11)           \
  X(kComentario, comentario_, 11)   \
  X(kValores, valores_, 0)          \
  X(kMedicion, medicion_, 0)        \
  X(kBanderas, banderas_, 8)        \
  X(kParcial, parcial_, 3)

class LineaMedicion : public Turno {
  PT_CLASS(LineaMedicion)
 public:
  // A measurement's lines are made and let go of by the tens of thousands (a line is written and
  // forgotten as its record is read): each takes the memory the last ones left.
  PT_POOLED_OBJECTS(LineaMedicion)

  // The numbers the database's queries give the line's members (they count from 18).
  static constexpr int kPrimerMiembroConsulta = 18;

  // Bits of the flag word. The first four properties hold when either of their two bits is set;
  // their setters set the first bit, their clearers clear both.
  enum Bandera : int32_t {
    kPorcentaje = 0x1000,
    kPorcentajeAntiguo = 0x0001,
    kEnBasePorcentaje = 0x0100,
    kEnBasePorcentajeAntigua = 0x0002,
    kSubtotal = 0x2000,
    kSubtotalAntiguo = 0x0008,
    kExcluida = 0x4000,
    kExcluidaAntigua = 0x0010,
    kEnSubtotal = 0x0200,
    kFueraDeSelecciones = 0x8000,
    kNoSimple = 0x0080,
    kNoSimpleAntigua = 0x0004,
  };
  // Lines whose partial never counts in the total (excluded or subtotal).
  static constexpr int32_t kMascaraExcluida = 0x6018;
  // Lines that are not simple (percentage, subtotal or the unnamed pair 0x0080 / 0x0004).
  static constexpr int32_t kMascaraNoSimple = 0x308D;

  // Positions of the value list up to which a missing value reads 0; beyond, -1.
  static constexpr int kValoresBasicos = 4;
  static constexpr uint8_t kDecimalesPorDefecto = 3;

  LineaMedicion() = default;
  LineaMedicion(PtBase* base, const PtObjId* id, PtPtr2SurrTuple*& tupla) : Turno(base, id, tupla) {}
  ~LineaMedicion() override;

  void AsignarCodigo(const PtString& codigo) override { codigo_ = codigo; }
  PtString ObtenerCodigo() const override { return codigo_; }
  void AsignarTexto(const PtString& texto) override { comentario_ = texto; }
  PtString ObtenerTexto() const override { return comentario_; }
  void PonerComentario(const PtString& comentario) { comentario_ = comentario; }
  void PonerComentario(PtString&& comentario) { comentario_ = std::move(comentario); }
  PtString Comentario() const { return comentario_; }
  MedicionOnDemand& ReferenciaMedicion() { return medicion_; }
  void PonerMedicion(Medicion* medicion);
  // The owning measurement, loaded and held for the caller; null without one (a deleted owner
  // too).
  Medicion* ObtenerMedicion();

  // Deletes the line inside a transaction after removing every entry of it from the measurements
  // that list it; answers the delete's status.
  int Delete(int profundidad = 0, int bloqueo = -1, int vigilancia = -1) override;

  // --- values ---
  doubleLSet& Valores() { return valores_; }
  int NumeroValores() const { return valores_.GetNum(); }
  // Appends the value rounded to the decimals.
  void AnadirValor(double valor, uint8_t decimales);
  // Appends the four basic values at once, the units rounded to `dn` and the dimensions to `dd`,
  // as AnadirValor would one by one.
  void AnadirValoresBasicos(const double (&valores)[kValoresBasicos], uint8_t dn, uint8_t dd);
  // Rounds the value, fills the list with rounded zeros up to four values and replaces the value
  // at 0 <= posicion < count (nothing more otherwise).
  void PonerValor(double valor, int posicion, uint8_t decimales);
  void PonerValor4(double valor) { PonerValorLejano(valor, 4, 3); }
  void PonerValor5(double valor) { PonerValorLejano(valor, 5, 3); }
  void PonerValor6(int valor) { PonerValorLejano(valor, 6, 0); }
  void PonerValor7(int valor) { PonerValorLejano(valor, 7, 0); }
  // The value at the position; when absent 0 for positions 0-3 and -1 beyond.
  double Valor(int posicion) const;
  double Unidades() const { return Valor(0); }
  double Longitud() const { return Valor(1); }
  double Latitud() const { return Valor(2); }
  double Altura() const { return Valor(3); }
  double Valor4() const { return Valor(4); }
  double Valor5() const { return Valor(5); }
  // Truncated toward zero, held in the int range; -1 when absent.
  int32_t Valor6() const { return Entero(Valor(6)); }
  int32_t Valor7() const { return Entero(Valor(7)); }
  // The date of the value's integer part (year * 10000 + month * 100 + day); empty for -1.
  PtDate FechaValor6() const { return Fecha(Valor(6)); }
  PtDate FechaValor7() const { return Fecha(Valor(7)); }
  // Removes the last value (nothing on an empty list).
  void QuitarValor();
  // By the owner's kind: kinds 1 and 6 value 0, kind 3 value 1, otherwise 0.
  double ValorSegunTipo();
  // By the owner's kind: kind 2 value 1, kinds 4 and 5 value 3, otherwise 0.
  double Distancia();

  // --- flags ---
  int32_t Banderas() const { return banderas_; }
  void PonerBanderas(int32_t banderas) { banderas_ = banderas; }
  void ActivarBandera1000() { banderas_ |= kPorcentaje; }
  void DesactivarBandera1000() { banderas_ &= ~(kPorcentaje | kPorcentajeAntiguo); }
  bool EsPorcentaje() const { return (banderas_ & (kPorcentaje | kPorcentajeAntiguo)) != 0; }
  void ActivarBandera100() { banderas_ |= kEnBasePorcentaje; }
  void DesactivarBandera100() { banderas_ &= ~(kEnBasePorcentaje | kEnBasePorcentajeAntigua); }
  bool EnBasePorcentaje() const { return (banderas_ & (kEnBasePorcentaje | kEnBasePorcentajeAntigua)) != 0; }
  void ActivarBandera2000() { banderas_ |= kSubtotal; }
  void DesactivarBandera2000() { banderas_ &= ~(kSubtotal | kSubtotalAntiguo); }
  bool EsSubtotal() const { return (banderas_ & (kSubtotal | kSubtotalAntiguo)) != 0; }
  void ActivarBandera4000() { banderas_ |= kExcluida; }
  void DesactivarBandera4000() { banderas_ &= ~(kExcluida | kExcluidaAntigua); }
  void ActivarBandera200() { banderas_ |= kEnSubtotal; }
  void DesactivarBandera200() { banderas_ &= ~kEnSubtotal; }
  bool EnSubtotal() const { return (banderas_ & kEnSubtotal) != 0; }
  void ActivarBandera8000() { banderas_ |= kFueraDeSelecciones; }
  void DesactivarBandera8000() { banderas_ &= ~kFueraDeSelecciones; }
  bool Bandera8000Activa() const { return (banderas_ & kFueraDeSelecciones) != 0; }
  bool Bandera84Activa() const { return (banderas_ & (kNoSimple | kNoSimpleAntigua)) != 0; }
  bool ExcluidaDelTotal() const { return (banderas_ & kMascaraExcluida) != 0; }
  bool EsLineaSimple() const { return (banderas_ & kMascaraNoSimple) == 0; }

  // --- partial ---
  double Parcial() const { return parcial_; }
  void PonerParcial(double parcial) { parcial_ = parcial; }
  // Computes the partial by the flags and the owner's kind, rounds it to DSP, keeps it, stores the
  // line (status checked) and answers the store's status. Calculator errors leave the partial and
  // the stored line as they were.
  int CalcularParcial(double& parcial);
  // The same partial computed and kept without storing the line (the caller stores it).
  virtual void CalcularParcialSinGuardar(double& parcial);
  void Recalcular() {
    double parcial = 0.0;
    CalcularParcial(parcial);
  }
  // The percentage and subtotal partials alone: member 5 set, neither rounded nor stored.
  void ParcialPorcentaje();
  void ParcialSubtotal();

  // The formula texts of a formula line; empty for a plain line.
  virtual PtString TextoFormula() const { return PtString(); }
  virtual PtString TextoFormulaExpandido() { return PtString(); }
  // No formula, no comment and partial 0.
  bool EstaVacia() const { return TextoFormula().IsEmpty() && comentario_.IsEmpty() && parcial_ == 0.0; }
  // The keyword list becomes this one text.
  void PonerClaveUnica(const PtString& clave);
  PtString PrimeraClave();

  // --- decimals of the database's settings (3 without a bank root) ---
  uint8_t DecimalesDN() const;
  uint8_t DecimalesDD() const;
  uint8_t DecimalesDSP() const;
  uint8_t DecimalesDS() const;
  // DN, DD and DSP read at once (one look-up of the settings).
  struct DecimalesLinea {
    uint8_t dn = kDecimalesPorDefecto;
    uint8_t dd = kDecimalesPorDefecto;
    uint8_t dsp = kDecimalesPorDefecto;
  };
  DecimalesLinea DecimalesDeLinea() const;
  // CalcularParcialSinGuardar for a line that refers to that measurement, with the decimals of
  // the line's database already read: the measurement's walk of its lines asks each of them
  // without loading the measurement or reading the settings again.
  virtual void CalcularParcialEn(Medicion& medicion, const DecimalesLinea& decimales, double& parcial);
  static uint8_t DecimalesPorDefecto() { return kDecimalesPorDefecto; }
  // The owner's decimals; 3 without owner.
  uint8_t ObtenerDecimales() const override;

  // --- the owner's figures ---
  double TotalMedicion();
  double BaseSubtotal();
  double TotalLineasNuevas1();
  double TotalLineasNuevas2();
  Dinero ImporteCapitulo1();
  Dinero ImporteCapitulo2();
  Dinero ImporteCapitulo3();
  bool EnUltimaMedicion();
  Dinero ImportePartida1();
  Dinero ImportePartida2();
  Dinero ImportePartida3();
  Dinero PrecioUnidad();
  PtString UnidadDeMedida();
  uint8_t DecimalesImportePartida1() { return ImportePartida1().Decimales(); }
  uint8_t DecimalesPrecioUnidad() { return PrecioUnidad().Decimales(); }

  // --- copies ---
  // Code, comment, flags, partial, string 1, first keyword, values, strings 2 and 4; stores the
  // target.
  void CopiarEn(LineaMedicion* destino);
  Turno* CopiarEnBaseRegistrando(PtBase* base, int modo) override;
  Turno* CopiarEnBase(PtBase* base) override;
  void CopiarDesde(const Turno& otro) override;
  Turno* DuplicarEnBase(PtBase* base, const PtString& identificador) override;

 protected:
  // The partial of a line that is neither a percentage nor a subtotal line, by the owner's kind.
  // Kinds 1 and 3 round their factors to the units' (dn) and dimensions' (dd) decimals.
  double ParcialTipo1(uint8_t dn, uint8_t dd) const;
  double ParcialTipo2(Medicion& medicion);
  double ParcialTipo3(uint8_t dn) const;
  double ParcialTipo4(Medicion& medicion);
  double ParcialTipo5(Medicion& medicion);
  double ParcialFormula(Medicion& medicion);
  // Code, comment, flags and partial copied from the other line.
  void CopiarDatosDe(const LineaMedicion& otra);
  // Journal entries of a copy in mode 2: kind 3 for the line, kind 1 for its owner.
  void RegistrarCopia(PtBase* base, int modo);
  // Every value appended to the copy rounded to 3 decimals, storing it after each.
  void AnadirValoresA(LineaMedicion& copia) const;

 private:
  void PonerValorLejano(double valor, int posicion, uint8_t decimales);
  bool TodosCero() const;
  // RedondearDecimales, answering 0 and 1 (which it leaves as they are) without computing.
  static double RedondearValor(double valor, uint8_t decimales);
  static int32_t Entero(double valor);
  static PtDate Fecha(double valor);

  PtString codigo_;
  PtString comentario_;
  doubleLSet valores_;
  MedicionOnDemand medicion_;
  int32_t banderas_ = 0;
  double parcial_ = 0.0;
};

// The line that the last journal entry of the database refers to (held by the caller), or null.
LineaMedicion* LineaMedicionDeUltimaOperacion(PtBase* base);

// Query over measurement lines; the named conditions carry the query numbers of the members
// (member 0 is 18, the comment 19, ...).
template <class T>
class ConsultaLineaMedicionDe : public ConsultaTurnoDe<T> {
 public:
  using ConsultaTurnoDe<T>::ConsultaTurnoDe;
  int CondicionMiembro18(const PtString& codigo, int comparacion = 1) {
    return MiembrosDeBase<LineaMedicion>::Filtrar(*this, LineaMedicion::kCodigo, pt::Value(codigo),
                                                  comparacion);
  }
  // The comment compared with the text ("*" is any run: "*" + text + "*" finds it anywhere).
  int CondicionMiembro19(const PtString& comentario, int comparacion = 1) {
    return MiembrosDeBase<LineaMedicion>::Filtrar(*this, LineaMedicion::kComentario, pt::Value(comentario),
                                                  comparacion);
  }
  int CondicionMiembro21(const PtObject* medicion) {
    return MiembrosDeBase<LineaMedicion>::FiltrarObjeto(*this, LineaMedicion::kMedicion, medicion);
  }
  int CondicionMiembro22(int32_t banderas, int comparacion = 1) {
    return MiembrosDeBase<LineaMedicion>::Filtrar(*this, LineaMedicion::kBanderas, pt::Value(banderas),
                                                  comparacion);
  }
  int CondicionMiembro23(double parcial, int comparacion = 1) {
    return MiembrosDeBase<LineaMedicion>::Filtrar(*this, LineaMedicion::kParcial, pt::Value(parcial),
                                                  comparacion);
  }
  int OrdenarPorMiembro18(int orden = 0) { return Ord(LineaMedicion::kCodigo, orden); }
  int OrdenarPorMiembro19(int orden = 0) { return Ord(LineaMedicion::kComentario, orden); }
  int OrdenarPorMiembro22(int orden = 0) { return Ord(LineaMedicion::kBanderas, orden); }
  int OrdenarPorMiembro23(int orden = 0) { return Ord(LineaMedicion::kParcial, orden); }
  // Joins the next condition by "or" (the default is "and").
  int O() { return this->SetBoolOp(2); }

 private:
  int Ord(int m, int orden) { return MiembrosDeBase<LineaMedicion>::Ordenar(*this, m, orden); }
};

#include "works/obras.h"  // IWYU pragma: export
