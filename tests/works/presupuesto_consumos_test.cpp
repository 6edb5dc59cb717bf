// What a budget does over its whole tree beyond its amounts: the running totals of its consumption
// lines, the breakdown into associated concepts, the percentage item of the whole budget, the
// removal and copy of measurements between quantity columns, and the adjustment to a target
// amount; and the accumulations leave no stored item behind.
#include <functional>
#include <string>

#include "bank/consumo.h"
#include "bank/porcentaje.h"
#include "persistence/retenido.h"
#include "tests/works/presupuesto_importes_prueba.h"
#include "works/consumos_acumulados.h"
#include "works/recorrido_presupuesto.h"

namespace {

using PresupuestoConsumosTest = PresupuestoImportesPrueba;

// Amounts 2, 10 and 5 come back at positions 0 to 2 with running totals 10, 15 and 17. The set
// therefore ends ordered from the largest amount, and each line adds its own amount to those
// before it: 10, then 10 + 5, then 15 + 2.
TEST_F(PresupuestoConsumosTest, ConsumptionLinesKeepTheRunningTotalInTheOrderOfTheirAmounts) {
  Base("totales", false);
  PtOnDemandSet lineas(base_);
  for (double importe : {2.0, 10.0, 5.0}) {
    auto* linea = Retener(Guardar(base_, new Consumo()));
    linea->AsignarImporteCalculado(Dinero(importe, 2));
    linea->AsignarImporte(Dinero(importe, 2));
    ASSERT_EQ(lineas.Append(linea), 0);
  }
  Retenido<Presupuesto> presupuesto(Guardar(base_, new Presupuesto()));
  AcumularImportesConsumos(*presupuesto, lineas);
  const double esperados[] = {10, 15, 17};
  ASSERT_EQ(lineas.GetNum(), 3);
  for (int i = 0; i < 3; ++i) {
    Retenido<Consumo> linea(CargarDe<Consumo>(*presupuesto, lineas, i));
    EXPECT_DOUBLE_EQ(linea->ImporteAcumulado().Valor(), esperados[i]) << i;
  }
  // Afterwards the class-wide amount for an empty consumption holds the grand total, 17.
  EXPECT_DOUBLE_EQ(Consumo::ImporteConsumoVacio().Valor(), 17);
}

// Every operation that accumulates into a set of its own leaves the priced items as they were.
TEST_F(PresupuestoConsumosTest, AccumulatingOperationsLeaveNoStoredItemBehind) {
  BaseBanco("huerfanas", 2);
  UnidadDeObra* u10 = Unidad("U10", 10.0, 0.0);
  Presupuesto* b = NuevoPresupuesto("B");
  Propia(b, u10, 1, "IB");
  Presupuesto* p = NuevoPresupuesto("P");
  Propia(p, u10, 2, "I0");
  Item(Sub(Primero(p, "C"), "C1"), Unidad("U5", 5.0, 0.0), 3, "I1");
  // P has an own item, one in a subchapter and one standing for B, so each operation crosses all
  // three kinds of place.
  Referida(Primero(p, "D"), b, 2);
  const std::pair<const char*, std::function<void()>> operaciones[] = {
      {"CalcularConsumos",
       [&] {
         PtOnDemandSet consumos(base_);
         p->CalcularConsumos(consumos, 1.0, true);
       }},
      {"DesglosarConceptosAsociados",
       [&] {
         Dinero categorias[6];
         p->DesglosarConceptosAsociados(categorias);
       }},
      {"AjustarAImporte",
       [&] {
         const bool marcas[6] = {false, false, false, false, false, true};
         p->AjustarAImporte(Dinero(100.0, 2), marcas, true);
       }},
  };
  for (const auto& [nombre, hacer] : operaciones) {
    SCOPED_TRACE(nombre);
    // The count is taken just before each operation, so an operation that leaves an item behind
    // shows up under its own trace.
    const int antes = PtAllSetOf<PartidaPrecio>(base_).GetNum();
    hacer();
    EXPECT_EQ(PtAllSetOf<PartidaPrecio>(base_).GetNum(), antes);
  }
}

TEST_F(PresupuestoConsumosTest, UnitsWithoutDecompositionGoToTheLastCategory) {
  BaseBanco("desglose", 2);
  Presupuesto* b = NuevoPresupuesto("B");
  Propia(b, Unidad("U7", 7.0, 0.0), 1, "IB");
  Presupuesto* p = NuevoPresupuesto("P");
  Propia(p, Unidad("U10", 10.0, 0.0), 2, "I0");
  Item(Sub(Primero(p, "C"), "C1"), Unidad("U5", 5.0, 0.0), 3, "I1");
  Referida(Primero(p, "D"), b, 2);
  Dinero categorias[6];
  // The sixth slot starts at 1 to show that the breakdown adds to what the array holds rather than
  // overwriting it.
  categorias[5] = Dinero(1.0, 2);
  p->DesglosarConceptosAsociados(categorias);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(categorias[k].Valor(), 0.0) << k;
  // Traced: 1, plus the own item's 10 x 2, plus the subchapter item's 5 x 3, plus the item
  // standing for B at 7 x 2.
  EXPECT_DOUBLE_EQ(categorias[5].Valor(), 1 + 20 + 15 + 14);
}

TEST_F(PresupuestoConsumosTest, TheBudgetsPercentageItemGathersTheChaptersOnes) {
  Base("porcentaje", false);
  auto porcentaje = [&](const char* codigo) {
    auto* p = Retener(new Porcentaje());
    EXPECT_EQ(p->Assign(base_), 0);
    p->AsignarCodigo(PtString(codigo));
    p->AnadirValor(3);
    EXPECT_EQ(p->Store(0), 0);
    return p;
  };
  auto enPorcentaje = [&](CapituloPresupuesto* c, Porcentaje* concepto, double base) {
    auto* partida = Retener(new PartidaPorcentaje(c));
    partida->PonerPorcentaje(concepto);
    partida->PonerImporteBase(Dinero(base, 2));
    EXPECT_EQ(partida->Store(0), 0);
    c->AnadirPartida(partida);
    EXPECT_EQ(c->Store(0), 0);
  };
  Porcentaje* gg = porcentaje("%GG");
  Porcentaje* bi = porcentaje("%BI");
  porcentaje("%SPA");
  Presupuesto* p = NuevoPresupuesto("P");
  Primero(p, "SIN");
  // Each percentage is worth 3. A budget whose only chapter has no items has no percentage item.
  EXPECT_EQ(p->PorcentajeDelPresupuesto(), nullptr);

  enPorcentaje(Primero(p, "C1"), gg, 100);
  Retenido<PartidaPorcentaje> una(p->PorcentajeDelPresupuesto());
  ASSERT_TRUE(una);
  EXPECT_EQ(una->ObtenerCodigo(), "%GG");
  EXPECT_DOUBLE_EQ(una->ImporteBase().Valor(), 100);
  // A single chapter's item is answered with that item's code and base, as a new object that is
  // not written to the store.
  EXPECT_FALSE(una->IsStored());

  // A second chapter adds its item's amount on its kept base: 3 % of 40, in whole units without a
  // bank root.
  enPorcentaje(Primero(p, "C2"), bi, 40);
  Retenido<PartidaPorcentaje> dos(p->PorcentajeDelPresupuesto());
  ASSERT_TRUE(dos);
  // With two chapters on different percentages, the answer takes the code %SPA and its base reads
  // 100 + 1.
  EXPECT_EQ(dos->ObtenerCodigo(), "%SPA");
  EXPECT_DOUBLE_EQ(dos->ImporteBase().Valor(), 101);
}

class MedicionesPresupuestoTest : public PresupuestoImportesPrueba {
 protected:
  // P with chapter C holding an item of U10 of quantity 1 = 3 (one measurement of one line of 3)
  // and quantity 2 = 2, and an own item whose quantities stay.
  void Ejemplo(const std::string& nombre) {
    BaseBanco(nombre, 2);
    UnidadDeObra* u10 = Unidad("U10", 10.0, 0.0);
    p_ = NuevoPresupuesto("P");
    Propia(p_, u10, 1, "I0");
    item_ = Item(Primero(p_, "C"), u10, 3, "I1", 2);
    // A column 1 measurement with one line of 3, linked both ways: the measurement names the item
    // and the item lists it, and each is stored.
    Medicion* m = NuevaMedicion(1, "M");
    NuevaLinea(m, {3});
    m->PonerPartida(item_);
    EXPECT_EQ(m->Store(0), 0);
    item_->AnadirMedicion(m);
    EXPECT_EQ(item_->Store(0), 0);
  }
  Presupuesto* p_ = nullptr;
  PartidaPrecio* item_ = nullptr;
};

TEST_F(MedicionesPresupuestoTest, RemovingColumnTwoKeepsOrZeroesItsQuantityAndRecomputesItsAmount) {
  for (bool conservar : {true, false}) {
    SCOPED_TRACE(conservar);
    Ejemplo(conservar ? "conservar" : "anular");
    p_->BorrarMediciones2(conservar);
    Reabrir_();
    // The own item (quantity 2 read as its quantity 1) is not touched.
    EXPECT_DOUBLE_EQ(PartidaGuardada("I1")->Cantidad2(), conservar ? 2 : 0);
    // The second amount, traced: when kept, I1's 2 x 10 plus the own item's 10 gives 30; when
    // zeroed, only the own item's 10 remains.
    EXPECT_DOUBLE_EQ(PresupuestoGuardado("P")->SegundoImporte().Valor(), conservar ? 30 : 10);
    // Releases held objects and closes the store before the next pass builds a store under another
    // name.
    Soltar();
    CerrarBase(base_);
  }
}

TEST_F(MedicionesPresupuestoTest, CopyingColumnOneIntoTwoRecomputesTheSecondAmount) {
  Ejemplo("copiar");
  // I1's column 2 quantity takes the measured 3, so the second amount becomes 3 x 10 + 10 = 40.
  p_->CopiarMediciones1a2();
  Reabrir_();
  EXPECT_DOUBLE_EQ(PartidaGuardada("I1")->Cantidad2(), 3);
  EXPECT_DOUBLE_EQ(PresupuestoGuardado("P")->SegundoImporte().Valor(), 40);
}

TEST_F(PresupuestoConsumosTest, AdjustingScalesThePricesOfTheChosenKindsAndKeepsTheirDates) {
  struct Caso {
    const char* nombre;
    double cantidad;
    double objetivo;
    bool marca5;
    double precio;   // the unit's price afterwards
    double importe;  // the amount answered
  };
  // Traced from a price of 10: quantity 2 gives 20, so a target of 40 doubles the price; an equal
  // target leaves it as it is; an unmarked kind is not scaled; and quantity 0 gives an amount of 0
  // with nothing to scale from.
  const Caso casos[] = {
      {"doubled", 2, 40, true, 20, 40},
      {"target already reached", 2, 20, true, 10, 20},
      {"unit not chosen", 2, 40, false, 10, 20},
      {"nothing to scale from", 0, 40, true, 10, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // Each case gets its own store, named after the case's index in the array.
    BaseBanco(std::string("ajuste") + std::to_string(&c - casos), 2);
    UnidadDeObra* u = Unidad("U10", 10.0, 0.0);
    // A dated stored price, so the check after reopening shows that scaling changes the amount and
    // keeps the date.
    u->AsignarPrecioGuardado(0, ::Precio(Dinero(10.0, 2), PtDate(3, 4, 2005)));
    ASSERT_EQ(u->Store(0), 0);
    Presupuesto* p = NuevoPresupuesto("P");
    Propia(p, u, c.cantidad, "I0");
    // Only the last kind can be chosen, the one the breakdown test shows holding units without
    // decomposition.
    const bool marcas[6] = {false, false, false, false, false, c.marca5};
    EXPECT_DOUBLE_EQ(p->AjustarAImporte(Dinero(c.objetivo, 2), marcas, false).Valor(), c.importe);
    Reabrir_();
    const ::Precio precio = Retener(Buscar<UnidadDeObra>(base_, "U10"))->PrecioGuardado(0);
    EXPECT_DOUBLE_EQ(precio.Importe().Valor(), c.precio);
    EXPECT_EQ(precio.Fecha(), PtDate(3, 4, 2005));
    Soltar();
    CerrarBase(base_);
  }
}

}  // namespace
