// PartidaPorcentaje: a budget item priced as a percentage (a Porcentaje concept) of the items that
// precede it; it keeps only the bases of its amounts.
#pragma once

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
  void PonerPorcentaje(Porcentaje* porcentaje) { porcentaje_.SetReference(porcentaje); }
  Dinero Base1() const { return base1_; }
  Dinero Base2() const { return base2_; }
  Dinero Base3() const { return base3_; }
  void PonerBase1(const Dinero& base) { CopiarDinero(base1_, base); }
  void PonerBase2(const Dinero& base) { CopiarDinero(base2_, base); }

  // The own amount of a percentage item: 0 with 0 decimals.
  Dinero ImportePropio(int columna, int proceso) override;
  // Not computed yet by this model: 0 with 2 decimals.
  Dinero ImportePropioActual() override;
  // A percentage item has no cost categories: 0 with 2 decimals.
  Dinero ImporteManoDeObra() override { return Dinero(); }
  Dinero ImporteMaquinaria() override { return Dinero(); }
  Dinero ImporteMateriales() override { return Dinero(); }
  Dinero ImporteTipo4() override { return Dinero(); }
  Dinero ImporteTipo15() override { return Dinero(); }
  Dinero ImportePorcentajes() override { return Dinero(); }
  Dinero ImporteAuxiliares() override { return Dinero(); }

 private:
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

#include "works/obras.h"  // IWYU pragma: export
