// PartidaBase: the budget item priced by a referred budget, and its two kinds: PartidaPresupuesto
// (a budget used as an item) and PartidaAlzadaAJustificar (a lump sum to be justified, which marks
// the budget it refers to).
#pragma once

#include "works/partida.h"

// Persistent members in schema order: X(number's name, field, type code). Type codes: 3 double,
// 19 amount, 0 reference or list, 11 text.
#define PT_MEMBERS_PartidaBase(X)                          \
  X(kCantidad1, cantidad1_, 3)                             \
  X(kCantidad2, cantidad2_, 3)                             \
  X(kCantidad3, cantidad3_, 3)                             \
  X(kImporte1, importe1_, 19)                              \
  X(kImporte2, importe2_, 19)                              \
  X(kImporte3, importe3_, 19)                              \
  X(kPresupuestoReferido, presupuestoReferido_, 0)         \
  X(kMedicionesCertificacion, medicionesCertificacion_, 0) \
  X(kMediciones, mediciones_, 0)                           \
  X(kFactor, factor_, 3)

class PartidaBase : public Partida {
  PT_CLASS(PartidaBase)
 public:
  PartidaBase() = default;
  // Hangs from the chapter and refers to the budget (not null), whose code becomes the item code.
  PartidaBase(CapituloPresupuesto* capitulo, Presupuesto* presupuesto);
  PartidaBase(PtBase* base, const PtObjId* id, PtPtr2SurrTuple*& tupla) : Partida(base, id, tupla) {}

  double CantidadGuardada1() const { return cantidad1_; }
  double CantidadGuardada2() const { return cantidad2_; }
  double CantidadGuardada3() const { return cantidad3_; }
  void PonerCantidadGuardada1(double v) { cantidad1_ = v; }
  void PonerCantidadGuardada2(double v) { cantidad2_ = v; }
  void PonerCantidadGuardada3(double v) { cantidad3_ = v; }
  Dinero ImporteGuardado1() const { return importe1_; }
  Dinero ImporteGuardado2() const { return importe2_; }
  Dinero ImporteGuardado3() const { return importe3_; }
  // The member takes the amount's decimals, then its value.
  void PonerImporteGuardado1(const Dinero& d) { CopiarDinero(importe1_, d); }
  void PonerImporteGuardado2(const Dinero& d) { CopiarDinero(importe2_, d); }
  void PonerImporteGuardado3(const Dinero& d) { CopiarDinero(importe3_, d); }
  double FactorGuardado() const { return factor_; }
  void PonerFactor(double factor) override { factor_ = factor; }
  // Quantity 1 kept as given.
  void PonerCantidad1(double cantidad) override { cantidad1_ = cantidad; }

  MedicionOnDemandLSet* Mediciones() override { return &mediciones_; }
  MedicionCertificacionOnDemandLSet* MedicionesCertificacion() override { return &medicionesCertificacion_; }
  PresupuestoOnDemand& ReferenciaPresupuesto() { return presupuestoReferido_; }
  // Collectors: forwarded to the referred budget (which ReunirPresupuestos also adds, once).
  void ReunirPartidas(PtObjectSet& conjunto) override;
  void ReunirConcepto(PtObjectSet& conjunto) override;
  void ReunirUnidades(PtObjectSet& conjunto) override;
  void ReunirElementos(PtObjectSet& conjunto) override;
  void ReunirPresupuestos(PtObjectSet& conjunto) override;
  // Sets member 6 and copies the budget's code into the item code; the budget must not be null.
  void PonerPresupuestoReferido(Presupuesto* presupuesto);

  // A referring item has no own amount: 0 with 2 decimals.
  Dinero ImportePropio(int columna, int proceso) override;
  Dinero ImportePropioActual() override;
  // Not computed yet by this model: 0 with 2 decimals.
  Dinero ImporteManoDeObra() override;
  Dinero ImporteMaquinaria() override;
  Dinero ImporteMateriales() override;
  Dinero ImporteTipo4() override;
  Dinero ImporteTipo15() override;
  Dinero ImportePorcentajes() override;
  Dinero ImporteAuxiliares() override;

 private:
  double cantidad1_ = 0.0;
  double cantidad2_ = 0.0;
  double cantidad3_ = 0.0;
  Dinero importe1_;
  Dinero importe2_;
  Dinero importe3_;
  PresupuestoOnDemand presupuestoReferido_;
  MedicionCertificacionOnDemandLSet medicionesCertificacion_;
  MedicionOnDemandLSet mediciones_;
  double factor_ = 1.0;
};

#define PT_MEMBERS_PartidaPresupuesto(X) X(kTexto, texto_, 11)

class PartidaPresupuesto : public PartidaBase {
  PT_CLASS(PartidaPresupuesto)
 public:
  PartidaPresupuesto() = default;
  PartidaPresupuesto(CapituloPresupuesto* capitulo, Presupuesto* presupuesto)
      : PartidaBase(capitulo, presupuesto) {}
  PartidaPresupuesto(PtBase* base, const PtObjId* id, PtPtr2SurrTuple*& tupla)
      : PartidaBase(base, id, tupla) {}

  PtString TextoPropio() const { return texto_; }
  void PonerTextoPropio(const PtString& texto) { texto_ = texto; }

 private:
  PtString texto_;
};

#define PT_MEMBERS_PartidaAlzadaAJustificar(X) X(kTexto, texto_, 11)

class PartidaAlzadaAJustificar : public PartidaBase {
  PT_CLASS(PartidaAlzadaAJustificar)
 public:
  PartidaAlzadaAJustificar() = default;
  // As PartidaBase, then the budget's to-be-justified flag becomes 1 (the budget is not stored).
  PartidaAlzadaAJustificar(CapituloPresupuesto* capitulo, Presupuesto* presupuesto);
  PartidaAlzadaAJustificar(PtBase* base, const PtObjId* id, PtPtr2SurrTuple*& tupla)
      : PartidaBase(base, id, tupla) {}

  PtString TextoPropio() const { return texto_; }
  void PonerTextoPropio(const PtString& texto) { texto_ = texto; }

 private:
  PtString texto_;
};

// Query over referring items: the referred budget and the measurement lists.
template <class T>
class ConsultaPartidaBaseDe : public ConsultaPartidaDe<T> {
 public:
  using ConsultaPartidaDe<T>::ConsultaPartidaDe;
  // The items that refer to the budget.
  int CondicionPresupuestoReferido(const PtObject* presupuesto) {
    return MiembrosDeBase<PartidaBase>::FiltrarObjeto(*this, PartidaBase::kPresupuestoReferido, presupuesto);
  }
  int CondicionMedicion(const PtObject* medicion) {
    return MiembrosDeBase<PartidaBase>::FiltrarObjeto(*this, PartidaBase::kMediciones, medicion, 1, 5);
  }
};

#include "works/obras.h"  // IWYU pragma: export
