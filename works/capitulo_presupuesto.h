// CapituloPresupuesto: a node of a budget's chapter tree: its sub-chapters and items in order,
// three stored amounts, two multipliers, the chapter it was copied from, its parent and its level.
#pragma once

#include <cstdint>

#include "persistence/iterador.h"
#include "works/companeros_obras.h"

// Persistent members in schema order: X(number's name, field, type code[, index]). Type codes:
// 11 text, 0 reference or list, 19 amount, 7 32-bit integer, 3 double.
#define PT_MEMBERS_CapituloPresupuesto(X)                         \
  X(kCodigo, codigo_, 11, .Index("codigoCapituloPresupuestoIX_")) \
  X(kTitulo, titulo_, 11)                                         \
  X(kSubcapitulos, subcapitulos_, 0)                              \
  X(kPartidas, partidas_, 0)                                      \
  X(kPresupuestos, presupuestos_, 0)                              \
  X(kImporte1, importe1_, 19)                                     \
  X(kImporte2, importe2_, 19)                                     \
  X(kImporte3, importe3_, 19)                                     \
  X(kOrden, orden_, 7)                                            \
  X(kFactor, factor_, 3)                                          \
  X(kRendimiento, rendimiento_, 3)                                \
  X(kValorEntero11, valorEntero11_, 7)                            \
  X(kOrigen, origen_, 0)                                          \
  X(kPadre, padre_, 0)                                            \
  X(kNivel, nivel_, 7)

class CapituloPresupuesto : public Turno {
  PT_CLASS(CapituloPresupuesto)
 public:
  static constexpr int32_t kNivelSinCalcular = -1;

  CapituloPresupuesto() = default;
  explicit CapituloPresupuesto(const PtString& codigo) : codigo_(codigo) {}
  CapituloPresupuesto(PtBase* base, const PtObjId* id, PtPtr2SurrTuple*& tupla) : Turno(base, id, tupla) {}
  CapituloPresupuesto(const CapituloPresupuesto&) = delete;
  CapituloPresupuesto& operator=(const CapituloPresupuesto&) = delete;
  // Gives up the cached chapter of the previous certification.
  ~CapituloPresupuesto() override;

  // Forgets the cached chapter of the previous certification.
  void Activate() override;

  // --- code and title (stored as given) ---
  void AsignarCodigo(const PtString& codigo) override { codigo_ = codigo; }
  PtString ObtenerCodigo() const override { return codigo_; }
  void AsignarTitulo(const PtString& titulo) override { titulo_ = titulo; }
  PtString ObtenerTitulo() const override { return titulo_; }

  // --- plain values ---
  void PonerOrden(int32_t orden) { orden_ = orden; }
  int32_t Orden() const { return orden_; }
  void PonerFactor(double factor) { factor_ = factor; }
  double Factor() const { return factor_; }
  void PonerRendimiento(double rendimiento) { rendimiento_ = rendimiento; }
  double Rendimiento() const { return rendimiento_; }
  void PonerValorEntero11(int32_t valor) { valorEntero11_ = valor; }
  int32_t ValorEntero11() const { return valorEntero11_; }
  // The stored level: 1 on top, parent's + 1 below; -1 or 0 when not computed yet.
  int32_t NivelGuardado() const { return nivel_; }
  void PonerNivel(int32_t nivel) { nivel_ = nivel; }
  Dinero Importe1Guardado() const { return importe1_; }
  void PonerImporte1(const Dinero& importe) { CopiarDinero(importe1_, importe); }
  Dinero Importe2Guardado() const { return importe2_; }
  void PonerImporte2(const Dinero& importe) { CopiarDinero(importe2_, importe); }
  Dinero Importe3Guardado() const { return importe3_; }
  void PonerImporte3(const Dinero& importe) { CopiarDinero(importe3_, importe); }

  // --- lists and references (they change the chapter in memory; the caller stores it) ---
  CapituloPresupuestoOnDemandLSet& Subcapitulos() { return subcapitulos_; }
  PartidaOnDemandLSet& Partidas() { return partidas_; }
  PresupuestoOnDemandLSet& Presupuestos() { return presupuestos_; }
  // Appends to the sub-chapters / the items; status checked.
  void AnadirSubcapitulo(CapituloPresupuesto* capitulo);
  void AnadirPartida(Partida* partida);
  CapituloPresupuestoOnDemand& Origen() { return origen_; }
  void PonerOrigen(CapituloPresupuesto* origen) { origen_.SetReference(origen); }
  CapituloPresupuestoOnDemand& Padre() { return padre_; }
  void PonerPadre(CapituloPresupuesto* padre) { padre_.SetReference(padre); }

  // --- copies of a chapter tree (capitulo_presupuesto_copias.cpp) ---
  // Copies this chapter's content into another chapter of the same database: title, strings 1
  // (when not empty) and 2, factor and yield; a new chapter for each sub-chapter (code, strings,
  // its content copied the same way, stored, appended, parent and level set) and a new item of the
  // same class for each item (the item's CopiarEnConTextos, stored, appended); then the other
  // chapter records this one as its origin and is stored. The other chapter's code is kept.
  // Nothing happens when the other chapter is this one. All or nothing: one transaction. A chapter
  // met again below itself raises error_datos naming its code.
  void CopiarContenidoEn(CapituloPresupuesto* destino);
  // Copies this chapter into a chapter that may live in another database: code, title, strings 1
  // and 2, factor and yield, the sub-chapters the same way, and a new item of the same class for
  // each item (the item's CopiarEn; a priced item without unit and entries whose item was deleted
  // are passed over); the other chapter is stored. No origin is recorded. One transaction on the
  // other chapter's database; a chapter met again below itself raises error_datos.
  void CopiarEn(CapituloPresupuesto* destino);

  // The cached chapter of the previous certification (held by the chapter); null when none.
  CapituloPresupuesto* CapituloCertificacionAnteriorEnCache() const { return anterior_; }

 private:
  PtString codigo_;
  PtString titulo_;
  CapituloPresupuestoOnDemandLSet subcapitulos_;
  PartidaOnDemandLSet partidas_;
  PresupuestoOnDemandLSet presupuestos_;
  Dinero importe1_;
  Dinero importe2_;
  Dinero importe3_;
  int32_t orden_ = 0;
  double factor_ = 1.0;
  double rendimiento_ = 1.0;
  int32_t valorEntero11_ = 0;
  CapituloPresupuestoOnDemand origen_;
  CapituloPresupuestoOnDemand padre_;
  int32_t nivel_ = kNivelSinCalcular;

  // Transient: the chapter of the previous certification, held while cached.
  CapituloPresupuesto* anterior_ = nullptr;
};

using IteradorCapituloPresupuesto = IteradorDe<CapituloPresupuesto, CapituloPresupuesto::kCodigo, false>;

// Query over budget chapters: code and title, the lists that hold a given object, the position.
template <class T>
class ConsultaCapituloPresupuestoDe : public ConsultaTurnoDe<T> {
 public:
  using ConsultaTurnoDe<T>::ConsultaTurnoDe;
  // Code / title compared with the text ("*" in it is a pattern: a lookup compares the result
  // again).
  int CondicionMiembro0(const PtString& codigo, int comparacion = 1) {
    return this->Filtrar(CapituloPresupuesto::kCodigo, pt::Value(codigo), comparacion);
  }
  int CondicionMiembro1(const PtString& titulo, int comparacion = 1) {
    return this->Filtrar(CapituloPresupuesto::kTitulo, pt::Value(titulo), comparacion);
  }
  int OrdenarPorCodigo(int orden = 0) { return this->Ordenar(CapituloPresupuesto::kCodigo, orden); }
  // The sub-chapters / items hold the object.
  int CondicionSubcapitulo(const PtObject* objeto) {
    return this->FiltrarObjeto(CapituloPresupuesto::kSubcapitulos, 1, 5, objeto);
  }
  int CondicionPartida(const PtObject* objeto) {
    return this->FiltrarObjeto(CapituloPresupuesto::kPartidas, 1, 5, objeto);
  }
  // The position compared with the value (comparison codes of the database).
  int CondicionOrden(int32_t orden, int comparacion) {
    return this->Filtrar(CapituloPresupuesto::kOrden, pt::Value(orden), comparacion);
  }
};

#include "works/obras.h"  // IWYU pragma: export
