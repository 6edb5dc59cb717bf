// PartidaPorcentaje: a budget item priced as a percentage (a Porcentaje concept) of the items that
// precede it; it keeps only the bases of its amounts.
#pragma once

#include "works/calculo_importes.h"
#include "works/partida.h"

// Persistent members in schema order: X(number's name, field, type code). Type codes: 11 text,
// 0 reference, 19 amount.
#define PT_MEMBERS_PartidaPorcentaje(X) \
  X(kTexto, texto_, 11)                 \
  X(kPorcentaje, porcentaje_, 0)        \
  X(kBase1, base1_, 19)                 \
  X(kBase2, base2_, 19)                 \
  X(kBase3, base3_, 19)

class PartidaPorcentaje : public Partida {
  PT_CLASS(PartidaPorcentaje)
 public:
  PartidaPorcentaje() = default;
  // Hangs from the parent and is assigned to the parent's database when it has one (not stored).
  explicit PartidaPorcentaje(CapituloPresupuesto* capitulo);
  explicit PartidaPorcentaje(Presupuesto* presupuesto);
  PartidaPorcentaje(PtBase* base, const PtObjId* id, PtPtr2SurrTuple*& tupla) : Partida(base, id, tupla) {}

  PtString TextoPropio() const { return texto_; }
  void PonerTextoPropio(const PtString& texto) { texto_ = texto; }
  PorcentajeOnDemand& ReferenciaPorcentaje() { return porcentaje_; }
  // The referred percentage, held by the caller; null when there is none or it cannot be loaded.
  ::Porcentaje* Porcentaje();
  // Points the reference at the percentage (null clears it); the item is not stored.
  void PonerPorcentaje(::Porcentaje* porcentaje) { porcentaje_.SetReference(porcentaje); }

  // --- the bases (the only figures kept) ---
  // Base 1 as kept. Setting it rounds the amount to base 1's decimals; the item is not stored.
  Dinero ImporteBase() const { return base1_; }
  void PonerImporteBase(const Dinero& base) { base1_.Asignar(base); }
  Dinero Base2() const { return base2_; }
  void PonerBase2(const Dinero& base) { CopiarDinero(base2_, base); }
  Dinero Base3() const { return base3_; }
  // Base 1 (2) recomputed as the sum, with 2 decimals, of the current amount 1 (2) of the items
  // before this one in its parent chapter, or without one in its parent budget's own items (0
  // without either); the item is stored when it was stored before. Answers the base. Each item's amount is
  // computed once however many percentage items sum it (see CalculoImportes).
  Dinero CalcularBase();
  Dinero CalcularBase2();
  // Base 1 as CalcularBase works it out, each item before at its Importe1ConPrecioActual: nothing
  // is kept and nothing stored.
  Dinero BaseActual();
  // The sums, with 2 decimals, of ImporteParcial2 / RecalcularImporte3Actual / ImporteParcial3 of
  // the items before this one; nothing kept.
  Dinero SumaImporteParcial2Anteriores();
  Dinero SumaImporte3Anteriores();
  Dinero SumaImporteParcial3Anteriores();

  // --- texts of the referred percentage (empty without one) ---
  PtString ObtenerCodigo() const override;
  PtString ObtenerUnidad() const override { return PtString("%"); }
  PtString ObtenerResumen() const override;
  PtString TextoConcepto() override;

  // --- prices: the percentage's values with 2 decimals (0 without a percentage) ---
  // The value of the bank's current column.
  Dinero PrecioActual() override;
  Dinero Precio1() override;
  Dinero Precio2() override;

  // --- amounts: a base (or a sum) in the amount decimals, times the percentage / 100 rounded to
  // them; without a percentage the base alone. The amount decimals are 0 in a peseta bank or
  // without a bank root and 2 in any other currency. Only the bases are kept: the setters of the
  // amounts do nothing, and the column and process arguments are ignored (the current column). ---
  // Amount 1 with a fresh base (CalcularBase). An item not stored yet (or without a database)
  // answers base 1 as it is, unmultiplied.
  Dinero ImportePropioActual() override;
  // Amount 1 on base 1 as kept; an item not stored yet answers base 1 as it is.
  Dinero ActualizarImporte1ConPrecioActual() override;
  // ImportePropioActual on BaseActual: nothing kept, nothing stored.
  Dinero Importe1ConPrecioActual() override;
  Dinero Importe1() override { return ActualizarImporte1ConPrecioActual(); }
  Dinero Importe2() override { return RecalcularImporte2ConPrecioActual(); }
  Dinero Importe3() override { return RecalcularImporte3ConPrecioActual(); }
  void PonerImporte1(Dinero) override {}
  void PonerImporte2(Dinero) override {}
  void PonerImporte3(Dinero) override {}
  // 0 with 0 decimals.
  Dinero ImportePropio(int columna, int proceso) override;
  Dinero RecalcularImporte1(int, int) override { return ImportePropioActual(); }
  Dinero RecalcularImporte1Actual() override { return ImportePropioActual(); }
  Dinero ActualizarImporte1(int, int) override { return ActualizarImporte1ConPrecioActual(); }
  // Amount 2 with a fresh base (CalcularBase2) / on base 2 as kept.
  Dinero RecalcularImporte2(int, int) override { return RecalcularImporte2Actual(); }
  Dinero RecalcularImporte2Actual() override;
  Dinero RecalcularImporte2ConPrecioActual() override;
  // Amount 3 on the sum of the preceding items' current amount 3 / partial amount 3.
  Dinero RecalcularImporte3(int, int) override { return RecalcularImporte3Actual(); }
  Dinero RecalcularImporte3Actual() override;
  Dinero RecalcularImporte3ConPrecioActual() override;
  // On the sum of the preceding items' partial amounts 2 / 3.
  Dinero ImporteParcial2() override;
  Dinero ImporteParcial3() override;
  // Amount 1 less amount 2 (3), both with a fresh base and with the work valued in price column
  // 1 (2) for the computation: a work valued in another column is switched to it and back, also
  // when the computation raises. 4 decimals in a bank of a euro kind, else 2; 0 without a work
  // valued in another column.
  Dinero ImportePrecio1Pendiente2() override { return PendienteEnColumna(1, 2); }
  Dinero ImportePrecio2Pendiente2() override { return PendienteEnColumna(2, 2); }
  Dinero ImportePrecio1Pendiente3() override { return PendienteEnColumna(1, 3); }
  Dinero ImportePrecio2Pendiente3() override { return PendienteEnColumna(2, 3); }

  // --- figures a percentage item does not have ---
  double CantidadActual() override { return 0.0; }
  double DiferenciaCantidadCongelada() override { return 0.0; }
  Dinero ImporteCongelado() override { return Dinero(); }
  Dinero ImporteActual() override { return Dinero(); }
  Dinero ImporteDiferenciaCongelada() override { return Dinero(); }
  Dinero ImporteManoDeObra() override { return Dinero(); }
  Dinero ImporteMaquinaria() override { return Dinero(); }
  Dinero ImporteMateriales() override { return Dinero(); }
  Dinero ImporteTipo4() override { return Dinero(); }
  Dinero ImporteTipo15() override { return Dinero(); }
  Dinero ImportePorcentajes() override { return Dinero(); }
  Dinero ImporteAuxiliares() override { return Dinero(); }
  // 0 with 2 decimals.
  virtual Dinero ImporteCero1() { return Dinero(); }
  virtual Dinero ImporteCero2() { return Dinero(); }

  // Copies into another percentage item (normally of another database): the own text, and the
  // percentage of the same code there (made there when absent; none when this item has none); the
  // other item is stored. The other item must be a percentage item (else error_datos).
  void CopiarEn(Partida* destino) override;

 private:
  // 0 in a peseta bank or without a bank root, 2 otherwise.
  uint8_t DecimalesImporte() const;
  // The percentage of the bank's current column; false without a percentage.
  bool ValorPorcentaje(double& valor);
  // The amount on the base: the base in the amount decimals, times the percentage / 100.
  Dinero Aplicar(const Dinero& base);
  // Whether the item is stored in a database (an item not stored yet answers its base).
  bool Guardada() const { return GetBase() != nullptr && IsStored(); }
  // The sum, with 2 decimals, of the figure of every item before this one in its parent chapter.
  template <class Operacion>
  Dinero SumaAnteriores(FiguraPartida figura, Operacion operacion);
  Dinero PendienteEnColumna(int columna, int importe);

  PtString texto_;
  PorcentajeOnDemand porcentaje_;
  Dinero base1_;
  Dinero base2_;
  Dinero base3_;
};

// Query over percentage items (found in PartidaAllSet): the own text, the percentage, the bases.
template <class T>
class ConsultaPartidaPorcentajeDe : public ConsultaPartidaDe<T> {
 public:
  using ConsultaPartidaDe<T>::ConsultaPartidaDe;
  // The percentage reference designates the object.
  int CondicionReferencia1(const PtObject* porcentaje) {
    return MiembrosDeBase<PartidaPorcentaje>::FiltrarObjeto(*this, PartidaPorcentaje::kPorcentaje,
                                                            porcentaje);
  }
  int CondicionTexto(const PtString& texto, int comparacion = 1) {
    return MiembrosDeBase<PartidaPorcentaje>::Filtrar(*this, PartidaPorcentaje::kTexto, pt::Value(texto),
                                                      comparacion);
  }
  int OrdenarPorTexto(int orden = 0) {
    return MiembrosDeBase<PartidaPorcentaje>::Ordenar(*this, PartidaPorcentaje::kTexto, orden);
  }
};

// The database's percentage "%SPA" (the sum of percentages of different codes), held by the
// caller; null when there is none.
Porcentaje* PorcentajeSumaPorcentajes(PtBase* base);

#include "works/obras.h"  // IWYU pragma: export
