// PartidaBase: the budget item priced by a referred budget, and its two kinds: PartidaPresupuesto
// (a budget used as an item) and PartidaAlzadaAJustificar (a lump sum to be justified, which marks
// the budget it refers to).
#pragma once

#include "works/partida.h"

class Obra;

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

  MedicionOnDemandLSet* Mediciones() override { return &mediciones_; }
  MedicionCertificacionOnDemandLSet* MedicionesCertificacion() override { return &medicionesCertificacion_; }
  PresupuestoOnDemand& ReferenciaPresupuesto() { return presupuestoReferido_; }
  // The referred budget, held by the caller; null when unset or deleted since. Any other failure
  // of the load raises.
  Presupuesto* PresupuestoReferido() const;
  // Sets member 6 and copies the budget's code into the item code; the budget must not be null.
  void PonerPresupuestoReferido(Presupuesto* presupuesto);

  // --- what the referred budget gives the item (neutral values without it) ---
  PtString ObtenerCodigo() const override;
  // The budget's unit text / title / second text / text.
  PtString ObtenerUnidad() const override;
  PtString ObtenerResumen() const override;
  PtString TextoAuxiliar() const;
  PtString TextoConcepto() override;
  // The sort key of the budget it stands for; 0 without it.
  int ClavePresupuesto() override;
  // The parent chapter's code of the first item that refers to the budget.
  PtString CodigoCapituloDeUso() const;
  double CantidadProceso() override;
  // Quantity 1 divided by CantidadProceso, cut toward zero (0 when that is 0).
  int CantidadPorProceso();
  double CantidadProcesoConcepto() override { return CantidadProceso(); }
  int UnidadesProceso() override { return CantidadPorProceso(); }

  // --- quantities, factor and kept amounts ---
  // Rounded to the item's decimals on every read. Quantity 3 first repairs a stored value that is
  // not a number or below -1e-8 to 0, in memory.
  double Cantidad1() override;
  double Cantidad2() override;
  double Cantidad3() override;
  // Kept as given.
  void PonerCantidad1(double cantidad) override { cantidad1_ = cantidad; }
  void PonerCantidad2(double cantidad) override { cantidad2_ = cantidad; }
  void PonerCantidad3(double cantidad) override { cantidad3_ = cantidad; }
  // Amounts 1 and 2 with their own decimals; amount 3 in DC.
  Dinero Importe1() override { return importe1_; }
  Dinero Importe2() override { return importe2_; }
  Dinero Importe3() override;
  // The member takes the amount's decimals, then its value.
  void PonerImporte1(Dinero importe) override { CopiarDinero(importe1_, importe); }
  void PonerImporte2(Dinero importe) override { CopiarDinero(importe2_, importe); }
  void PonerImporte3(Dinero importe) override { CopiarDinero(importe3_, importe); }
  // Member 9 under the same rule as a priced item's factor.
  double Factor() const override;

  // --- prices ---
  // The budget's amount recomputed for the column and process (kept and stored in the budget), in
  // DC. A budget without a decomposition of its own (Presupuesto::SinDescomposicion) is priced at
  // its kept amount, the price it was given, and is left unchanged, as a unit without lines keeps
  // its price; 0 without a budget.
  Dinero PrecioUnitario(int columna, int proceso) override;
  // The budget's kept first amount in the budget's DC decimals; 0 with 2 decimals without it.
  Dinero PrecioActual() override;

  // --- walks forwarded to the budget ---
  void ReunirPartidas(PtObjectSet& conjunto) override;
  void ReunirConcepto(PtObjectSet& conjunto) override;
  void ReunirUnidades(PtObjectSet& conjunto) override;
  void ReunirElementos(PtObjectSet& conjunto) override;
  // The budget accumulates its items with weights quantity 1 x k1 and the kept quantities 2 and 3
  // times k2 and k3 (no factor); nothing when all three are 0.
  void AcumularEnLista(AcumulacionPartidas& acumulacion, double k1, double k2, double k3) override;
  // Quantity 1 times the budget's energy / emissions, 2 decimals.
  double EnergiaTotalMJ() override;
  double EmisionesCO2() override;

  // A referring item has no own amount: 0 with 2 decimals.
  Dinero ImportePropio(int columna, int proceso) override;
  Dinero ImportePropioActual() override;
  // The budget's cost category in its DC decimals times quantity 1.
  Dinero ImporteManoDeObra() override;
  Dinero ImporteMaquinaria() override;
  Dinero ImporteMateriales() override;
  Dinero ImporteTipo4() override;
  Dinero ImporteTipo15() override;
  Dinero ImportePorcentajes() override;
  Dinero ImporteAuxiliares() override;

 protected:
  // The copy into an item of the same kind, without transaction: quantities, snapshot quantity, the
  // budget of the same code in the other database (copied there, its amount computed, when absent),
  // measurements, certified measurements and strings 1, 2 and 4; the other item is stored. Answers
  // the other item's budget, held by the caller.
  Presupuesto* CopiarReferida(PartidaBase& destino);
  // The copy of a kind: in one transaction of the other database, CopiarReferida, then the budget
  // listed by the other database's work through `anotar` (when it has a work).
  template <class T>
  void CopiarDeSuClase(Partida* destino, void (Obra::*anotar)(Presupuesto*));

 private:
  // The budget's figure in its DC decimals times quantity 1; 0 with 2 decimals without budget.
  Dinero PorCantidad(Dinero (Presupuesto::*figura)());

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
  // The budget, unless the set holds it, and the budgets it refers to.
  void ReunirPresupuestos(PtObjectSet& conjunto) override;
  // The copy of the kind; the budget joins the list of budgets referred by items of the other
  // database's work. All or nothing: one transaction of the other database.
  void CopiarEn(Partida* destino) override;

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
  // The copy of the kind; the budget joins the work's list of lump-sum budgets.
  void CopiarEn(Partida* destino) override;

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
