// PartidaPrecio: the budget item priced by a unit of work of the bank: three quantities, three
// amounts, its measurements and certified measurements, the unit, three running totals and the
// factor; and three class-wide totals of the work's material-execution budget.
#pragma once

#include <optional>

#include "persistence/miembros_apartados.h"
#include "works/partida.h"

// Persistent members in schema order: X(number's name, field, type code). Type codes: 3 double,
// 0 reference or list, 19 amount.
#define PT_MEMBERS_PartidaPrecio(X)                        \
  X(kCantidad1, cantidad1_, 3)                             \
  X(kCantidad2, cantidad2_, 3)                             \
  X(kCantidad3, cantidad3_, 3)                             \
  X(kImporte1, importe1_, 3)                               \
  X(kImporte2, importe2_, 3)                               \
  X(kImporte3, importe3_, 3)                               \
  X(kMediciones, mediciones_, 0)                           \
  X(kMedicionesCertificacion, medicionesCertificacion_, 0) \
  X(kUnidad, unidad_, 0)                                   \
  X(kAcumulado2, acumulado2_, 19)                          \
  X(kAcumulado1, acumulado1_, 19)                          \
  X(kAcumulado3, acumulado3_, 19)                          \
  X(kFactor, factor_, 3)

class PartidaPrecio : public Partida {
  PT_CLASS(PartidaPrecio)
 public:
  PartidaPrecio() = default;
  // Hangs from the chapter, priced by the unit, whose code becomes the item code (not stored).
  PartidaPrecio(CapituloPresupuesto* capitulo, UnidadDeObra* unidad);
  explicit PartidaPrecio(CapituloPresupuesto* capitulo) : Partida(capitulo) {}
  explicit PartidaPrecio(Presupuesto* presupuesto) : Partida(presupuesto) {}
  PartidaPrecio(PtBase* base, const PtObjId* id, PtPtr2SurrTuple*& tupla) : Partida(base, id, tupla) {}

  // --- stored values, unrounded ---
  double CantidadGuardada1() const { return cantidad1_; }
  double CantidadGuardada2() const { return Leidos().cantidad2_; }
  double CantidadGuardada3() const { return Leidos().cantidad3_; }
  void PonerCantidadGuardada1(double v) { cantidad1_ = v; }
  void PonerCantidadGuardada2(double v) { Poner(&Ocasionales::cantidad2_, v); }
  void PonerCantidadGuardada3(double v) { Poner(&Ocasionales::cantidad3_, v); }
  double ImporteGuardado1() const { return importe1_; }
  double ImporteGuardado2() const { return Leidos().importe2_; }
  double ImporteGuardado3() const { return Leidos().importe3_; }
  void PonerImporteGuardado1(double v) { importe1_ = v; }
  void PonerImporteGuardado2(double v) { Poner(&Ocasionales::importe2_, v); }
  void PonerImporteGuardado3(double v) { Poner(&Ocasionales::importe3_, v); }
  // Running totals written by ranked listings (members 10, 9, 11): the setters round the value to
  // the member's own decimals.
  Dinero ImporteAcumulado1() const { return Leidos().acumulado1_; }
  Dinero ImporteAcumulado2() const { return Leidos().acumulado2_; }
  Dinero ImporteAcumulado3() const { return Leidos().acumulado3_; }
  void PonerImporteAcumulado1(Dinero d) { AsignarAcumulado(&Ocasionales::acumulado1_, d); }
  void PonerImporteAcumulado2(Dinero d) { AsignarAcumulado(&Ocasionales::acumulado2_, d); }
  void PonerImporteAcumulado3(Dinero d) { AsignarAcumulado(&Ocasionales::acumulado3_, d); }
  // The same as kept, the setters taking the amount's decimals too.
  Dinero Acumulado1() const { return Leidos().acumulado1_; }
  Dinero Acumulado2() const { return Leidos().acumulado2_; }
  Dinero Acumulado3() const { return Leidos().acumulado3_; }
  void PonerAcumulado1(const Dinero& d) { CopiarAcumulado(&Ocasionales::acumulado1_, d); }
  void PonerAcumulado2(const Dinero& d) { CopiarAcumulado(&Ocasionales::acumulado2_, d); }
  void PonerAcumulado3(const Dinero& d) { CopiarAcumulado(&Ocasionales::acumulado3_, d); }
  // The quantities rounded to the item's decimals on every read; under a budget quantities 2 and
  // 3 read quantity 1. Setters store the value unrounded; quantity 1 under a budget also goes to
  // quantities 2 and 3.
  double Cantidad1() override;
  double Cantidad2() override;
  double Cantidad3() override;
  void PonerCantidad1(double cantidad) override;
  void PonerCantidad2(double cantidad) override { Poner(&Ocasionales::cantidad2_, cantidad); }
  void PonerCantidad3(double cantidad) override { Poner(&Ocasionales::cantidad3_, cantidad); }
  // The unit's code; empty without a unit.
  PtString ObtenerCodigo() const override;
  // The unit's summary; empty without a unit.
  PtString ObtenerResumen() const override;
  // The unit's unit of measure; empty without a unit.
  PtString ObtenerUnidad() const override;
  // The unit's decimals; 3 without a unit.
  uint8_t ObtenerDecimales() const override;
  // 2 when the unit keeps its euro prices with two decimals, else 6 (6 without a unit).
  uint8_t DecimalesEuros() override;
  // Amount 2 over amount 1 x 100 on the kept values; 0 when amount 1 is 0.
  double Porcentaje2() override;
  // The unit, held by the caller; null without one.
  Turno* ConceptoPrecio() override;
  // DUO of the bank's settings; 2 without a bank root.
  uint8_t DecimalesDUO() const;
  // The unit's computed price of the column and process, with DUO decimals; a computed zero with 2
  // decimals falls back to the unit's stored price of the bank's current column and process. 0
  // with DUO decimals without a unit.
  Dinero PrecioUnitario(int columna, int proceso) override;
  // PrecioActual from the price `calculado` just computed for the item's unit `unidad` in the
  // price column and alternative (0-based); none when they are not the bank's current ones.
  std::optional<Dinero> PrecioActualDeCalculado(UnidadDeObra& unidad, const Dinero& calculado, int columna,
                                                int proceso);
  // The kept amounts rounded to DC on read; the setters keep the value as given.
  Dinero Importe1() override { return Dinero(importe1_, DecimalesDC()); }
  Dinero Importe2() override { return Dinero(Leidos().importe2_, DecimalesDC()); }
  Dinero Importe3() override { return Dinero(Leidos().importe3_, DecimalesDC()); }
  void PonerImporte1(Dinero importe) override { importe1_ = importe.Valor(); }
  void PonerImporte2(Dinero importe) override { Poner(&Ocasionales::importe2_, importe.Valor()); }
  void PonerImporte3(Dinero importe) override { Poner(&Ocasionales::importe3_, importe.Valor()); }
  // "MX": the work's PREEJEMAT factor for an item not under a budget of a database with a work
  // (1.0 without that budget), else member 12. Elsewhere member 12 only when the bank's decimals
  // are marked as modified, else 1.0.
  double Factor() const override;
  double FactorGuardado() const { return Leidos().factor_; }
  void PonerFactor(double factor) override { Poner(&Ocasionales::factor_, factor); }

  // --- accumulation (partida_precio_acumular.cpp) ---
  // Adds quantities 1, 2 and 3 times the factor and k1, k2, k3 into the accumulation's item of the
  // same unit and recalculates and stores its three amounts; without one, makes it: a new item of
  // the unit in this item's database, appended to the accumulation, holding the weighted
  // quantities and amounts, under this item's parent chapter, stored. Nothing without a unit.
  void AcumularEnLista(AcumulacionPartidas& acumulacion, double k1, double k2, double k3) override;
  // Writes each item's code into its string 1 (storing it), sorts the set on that string and
  // writes the running totals of the recalculated amounts 1 and 2 into members 10 and 9, storing
  // each item; the totals take DC of the items' database. The sort keeps only priced items.
  static void AcumularImportesPorCodigo(PtObjectSet& partidas);

  MedicionOnDemandLSet* Mediciones() override { return &mediciones_; }
  MedicionCertificacionOnDemandLSet* MedicionesCertificacion() override {
    return &ocasionales_.Escribir().medicionesCertificacion_;
  }
  UnidadDeObraOnDemand& ReferenciaUnidad() { return unidad_; }
  // Collectors: itself, its unit, the unit's auxiliary units and elements, each once.
  void ReunirPartidas(PtObjectSet& conjunto) override;
  void ReunirConcepto(PtObjectSet& conjunto) override;
  void ReunirUnidades(PtObjectSet& conjunto) override;
  void ReunirElementos(PtObjectSet& conjunto) override;
  // Sets member 8 and copies the unit's code into the item code (null clears both).
  void PonerUnidad(UnidadDeObra* unidad);

  // --- class-wide totals of the work's material-execution budget ---
  static Dinero TotalPresupuesto1() { return totales_[0]; }
  static Dinero TotalPresupuesto2() { return totales_[1]; }
  static Dinero TotalPresupuesto3() { return totales_[2]; }
  static void PonerTotalPresupuesto1(const Dinero& d) { CopiarDinero(totales_[0], d); }
  static void PonerTotalPresupuesto2(const Dinero& d) { CopiarDinero(totales_[1], d); }
  static void PonerTotalPresupuesto3(const Dinero& d) { CopiarDinero(totales_[2], d); }

  // --- copy into another priced item (partida_precio_copias.cpp) ---
  // Quantities, snapshot quantity and factor; with a unit also the unit of the same code in the
  // other item's database (made there when absent), measurements, certified measurements and
  // strings 1, 2 and 4, and the other item is stored (without a unit it is not). The other item
  // must be a priced item (else error_datos).
  void CopiarEn(Partida* destino) override;

  // The own amount: amount 1 recomputed for the column and process / the current ones (the item is
  // stored).
  Dinero ImportePropio(int columna, int proceso) override;
  Dinero ImportePropioActual() override;
  // The unit's cost category times quantity 1; 0 with 2 decimals without a unit.
  Dinero ImporteManoDeObra() override;
  Dinero ImporteMaquinaria() override;
  Dinero ImporteMateriales() override;
  Dinero ImporteTipo4() override;
  Dinero ImporteTipo15() override;
  Dinero ImportePorcentajes() override;
  Dinero ImporteAuxiliares() override;
  // The energy (MJ) and emissions of the unit's current alternative times quantity 1, rounded to
  // 2 decimals; 0 without a unit or alternative.
  double EnergiaTotalMJ() override;
  double EmisionesCO2() override;
  // The unit's sort key; 0 without a unit.
  int OrdenConcepto() override;

  // --- figures of the unit and percentages (partida_concepto.cpp) ---
  // The unit's current process factor; 0 without a unit.
  double CantidadProcesoConcepto() override;
  int UnidadesProceso() override;
  PtString CodigoCapituloConcepto() override;
  double ValorConcepto() override;
  PtString ArticulosConcepto() override;
  double PorcentajeImporte2() override { return Porcentaje2(); }
  double PorcentajeImporte3() override { return PorcentajeSobrePresupuesto(FiguraPorcentaje::kImporte3); }
  // The item's figures a percentage is taken of: the kept amounts 1 to 3 and the running totals
  // 1 to 3 (members 10, 9, 11).
  enum class FiguraPorcentaje { kImporte1, kImporte2, kImporte3, kAcumulado1, kAcumulado2, kAcumulado3 };
  // The figure over the same-numbered amount of the work's PREEJEMAT budget x 100; 0 when that
  // amount is 0 or there is no work or no such budget.
  double PorcentajeSobrePresupuesto(FiguraPorcentaje figura);
  // The figure over the same-numbered kept amount of the parent chapter x 100; 0 when that is 0
  // or without a parent chapter.
  double PorcentajeSobreCapitulo(FiguraPorcentaje figura);
  // The PREEJEMAT budget's second / third amount over its first x 100; 0 when the first is 0 or
  // without that budget.
  double PorcentajeSegundoImportePresupuesto();
  double PorcentajeTercerImportePresupuesto();

 private:
  // PrecioUnitario's answer once the unit's price `calculado` is computed.
  Dinero PrecioDeCalculado(UnidadDeObra& unidad, const Dinero& calculado);
  Dinero DeLaUnidad(Dinero (UnidadDeObra::*importe)());
  double DelProcesoActual(double (Proceso::*cifra)());

  // The members almost every item leaves as made all its life (the certified columns, the running
  // totals, the factor): kept apart and made on the first write that changes one.
  struct Ocasionales {
    double cantidad2_ = 0.0;
    double cantidad3_ = 0.0;
    double importe2_ = 0.0;
    double importe3_ = 0.0;
    MedicionCertificacionOnDemandLSet medicionesCertificacion_;
    Dinero acumulado2_;
    Dinero acumulado1_;
    Dinero acumulado3_;
    double factor_ = 1.0;
    void PonerBase(const ptdb::BaseLink& base) { medicionesCertificacion_.SetBaseLink(base); }
    const ptdb::BaseLink& Base() const { return medicionesCertificacion_.GetBaseLink(); }
  };
  const Ocasionales& Leidos() const { return ocasionales_.Leer(); }
  void Poner(double Ocasionales::*campo, double valor) { ocasionales_.Poner(campo, valor); }
  void AsignarAcumulado(Dinero Ocasionales::*campo, const Dinero& d) {
    ocasionales_.Cambiar(campo, [&d](Dinero& m) { m.Asignar(d); });
  }
  void CopiarAcumulado(Dinero Ocasionales::*campo, const Dinero& d) {
    ocasionales_.Cambiar(campo, [&d](Dinero& m) { CopiarDinero(m, d); });
  }

  double cantidad1_ = 0.0;
  double importe1_ = 0.0;
  MedicionOnDemandLSet mediciones_;
  UnidadDeObraOnDemand unidad_;
  Apartado<Ocasionales> ocasionales_;

  static inline Dinero totales_[3] = {};
};

// Query over priced items: the item's own members (unit, measurement lists) and the amount sorts.
template <class T>
class ConsultaPartidaPrecioDe : public ConsultaPartidaDe<T> {
 public:
  using ConsultaPartidaDe<T>::ConsultaPartidaDe;
  // The items priced by the unit.
  int CondicionUnidad(const PtObject* unidad) {
    return MiembrosDeBase<PartidaPrecio>::FiltrarObjeto(*this, PartidaPrecio::kUnidad, unidad);
  }
  int CondicionMedicion(const PtObject* medicion) {
    return MiembrosDeBase<PartidaPrecio>::FiltrarObjeto(*this, PartidaPrecio::kMediciones, medicion, 1, 5);
  }
  // Sort by amount 1, 2 or 3 (orden 0 ascending, 1 descending).
  int OrdenarPorImporte1(int orden = 0) { return Ord(PartidaPrecio::kImporte1, orden); }
  int OrdenarPorImporte2(int orden = 0) { return Ord(PartidaPrecio::kImporte2, orden); }
  int OrdenarPorImporte3(int orden = 0) { return Ord(PartidaPrecio::kImporte3, orden); }

 private:
  int Ord(int m, int orden) { return MiembrosDeBase<PartidaPrecio>::Ordenar(*this, m, orden); }
};

#include "works/obras.h"  // IWYU pragma: export
