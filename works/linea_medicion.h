// LineaMedicion: one line of a measurement: its code, comment, values (units, length, width,
// height and four further figures), owning measurement, flag word and last partial.
#pragma once

#include <cstdint>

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
  // The numbers the database's queries give the line's members (they count from 18).
  static constexpr int kPrimerMiembroConsulta = 18;

  LineaMedicion() = default;
  LineaMedicion(PtBase* base, const PtObjId* id, PtPtr2SurrTuple*& tupla) : Turno(base, id, tupla) {}

  void AsignarCodigo(const PtString& codigo) override { codigo_ = codigo; }
  PtString ObtenerCodigo() const override { return codigo_; }
  void AsignarTexto(const PtString& texto) override { comentario_ = texto; }
  PtString ObtenerTexto() const override { return comentario_; }
  void PonerComentario(const PtString& comentario) { comentario_ = comentario; }
  PtString Comentario() const { return comentario_; }
  doubleLSet& Valores() { return valores_; }
  MedicionOnDemand& ReferenciaMedicion() { return medicion_; }
  void PonerMedicion(Medicion* medicion);
  int32_t Banderas() const { return banderas_; }
  void PonerBanderas(int32_t banderas) { banderas_ = banderas; }
  double Parcial() const { return parcial_; }
  void PonerParcial(double parcial) { parcial_ = parcial; }

  // The formula texts of a formula line; empty for a plain line.
  virtual PtString TextoFormula() const { return PtString(); }

 private:
  PtString codigo_;
  PtString comentario_;
  doubleLSet valores_;
  MedicionOnDemand medicion_;
  int32_t banderas_ = 0;
  double parcial_ = 0.0;
};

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
