// The amounts of an alternative by component kind (labour, materials, machinery, kinds 4 and 15,
// auxiliary units, percentages), per unit of its quantity, and its energy and CO2 figures.
#include <gtest/gtest.h>

#include <initializer_list>

#include "bank/acceso_banco.h"
#include "bank/banco.h"
#include "bank/consumo.h"
#include "bank/elemento.h"
#include "bank/porcentaje.h"
#include "bank/precio.h"
#include "bank/proceso.h"
#include "bank/unidad_de_obra.h"
#include "tests/bank/conceptos_prueba.h"

namespace {

class ImportesTipoTest : public ConceptosTest {
 protected:
  // An element of the kind priced `precio` in every column, with energy and CO2 figures; held.
  Elemento* Elemento_(const char* codigo, int tipo, double precio, double energia, double co2) {
    Elemento* e = NuevoElemento(codigo, tipo);
    for (int k = 0; k < 3; ++k) e->AnadirPrecio(::Precio(Dinero(precio, 2)));
    e->AsignarEnergia(energia);
    e->AsignarEmisionCO2(co2);
    EXPECT_EQ(e->Store(0), 0);
    return e;
  }
};

TEST_F(ImportesTipoTest, TheCategoriesSplitTheLinesByKindAndAMixedUnitByItsOwnLines) {
  Elemento* mano = Elemento_("MO", 1, 10.0, 3.333, 1.0);
  Elemento* material = Elemento_("MT", 2, 5.0, 2.0, 0.5);
  Elemento* maquina = Elemento_("MQ", 3, 8.0, 0.0, 0.0);
  Elemento* tipo15 = Elemento_("SC", 15, 1.0, 0.0, 0.0);
  // A mixed auxiliary unit of quantity 2: labour 10 x 1, machinery 8 x 1.
  UnidadDeObra* mixta = NuevaUnidad("AUXMIX");
  Proceso* pm = Alternativa(*mixta);
  AnadirLinea(*pm, mano)->Forget();
  AnadirLinea(*pm, maquina)->Forget();
  pm->AsignarCantidad(2.0);
  ASSERT_EQ(pm->Store(0), 0);
  // An auxiliary unit of materials only.
  UnidadDeObra* materiales = NuevaUnidad("AUXMT");
  Proceso* pmt = Alternativa(*materiales);
  AnadirLinea(*pmt, material, 2.0)->Forget();
  Porcentaje* porcentaje = NuevoPorcentaje("%10");
  porcentaje->AnadirValor(10.0);
  ASSERT_EQ(porcentaje->Store(0), 0);

  UnidadDeObra* unidad = NuevaUnidad("U");
  Proceso* p = Alternativa(*unidad);
  AnadirLinea(*p, mano, 2.0)->Forget();        // 20 labour, energy 6.67, CO2 2
  AnadirLinea(*p, material, 1.0)->Forget();    // 5 materials, energy 2, CO2 0.5
  AnadirLinea(*p, tipo15, 3.0)->Forget();      // 3 of kind 15
  AnadirLinea(*p, mixta, 1.0)->Forget();       // labour 5, machinery 4 (per unit of 2)
  AnadirLinea(*p, materiales, 1.0)->Forget();  // its stored price, as materials
  AnadirLinea(*p, porcentaje, 1.0)->Forget();

  struct Caso {
    double cantidad;
    double divisor;
  };
  for (const Caso c : {Caso{1.0, 1.0}, Caso{0.0, 1.0}, Caso{4.0, 4.0}}) {
    SCOPED_TRACE(c.cantidad);
    p->AsignarCantidad(c.cantidad);
    ASSERT_EQ(p->Store(0), 0);
    EXPECT_DOUBLE_EQ(p->ImportePorTipo(1).Valor(), 25.0);
    EXPECT_DOUBLE_EQ(p->ImportePorTipo(3).Valor(), 4.0);
    EXPECT_DOUBLE_EQ(unidad->ImporteManoDeObra().Valor(), Dinero(25.0 / c.divisor, 2).Valor());
    EXPECT_DOUBLE_EQ(unidad->ImporteMaquinaria().Valor(), Dinero(4.0 / c.divisor, 2).Valor());
    EXPECT_DOUBLE_EQ(unidad->ImporteTipo15().Valor(), Dinero(3.0 / c.divisor, 2).Valor());
    EXPECT_EQ(unidad->ImporteTipo4().Valor(), 0.0);
  }
  p->AsignarCantidad(1.0);
  ASSERT_EQ(p->Store(0), 0);
  // Materials: the element line and the line of the materials unit at its stored price.
  EXPECT_DOUBLE_EQ(unidad->ImporteMateriales().Valor(), 5.0 + materiales->PrecioActualGuardado().Valor());
  EXPECT_GT(unidad->ImportePorcentajes().Valor(), 0.0);
  EXPECT_DOUBLE_EQ(unidad->ImporteAuxiliares().Valor(), p->ImporteAuxiliares().Valor());

  // Energy and CO2: each line's figure rounded to 2 decimals; the auxiliary units add their own
  // alternative's figures times the yield (the mixed one: 3.33; the materials one: 4).
  EXPECT_DOUBLE_EQ(p->EnergiaTotalMJ(), 6.67 + 2.0 + 3.33 + 4.0);
  EXPECT_DOUBLE_EQ(p->EmisionesCO2(), 2.0 + 0.5 + 1.0 + 1.0);
  // The unit answers its current alternative's figures; once emptied, 0.
  EXPECT_DOUBLE_EQ(unidad->Indicador1(), p->EnergiaTotalMJ());
  EXPECT_DOUBLE_EQ(unidad->Indicador7(), p->EmisionesCO2());
  EXPECT_DOUBLE_EQ(mixta->Indicador1(), 3.33);
  mixta->VaciarProcesos(-1);
  EXPECT_EQ(mixta->Indicador1(), 0.0);
  for (Turno* t : std::initializer_list<Turno*>{mano, material, maquina, tipo15, mixta, pm, materiales, pmt,
                                                porcentaje, unidad, p})
    t->Forget();
}

// A line reads its process's figures: labour 10 x 4, an auxiliary unit 8 x 2, a first percentage
// of kind 1 (10) on both and "%CI" (5) on all three lines before it, in a process of quantity 4
// and 1.
TEST_F(ImportesTipoTest, ALineReadsItsProcesssFiguresPerUnitOfTheQuantity) {
  Elemento* mano = Elemento_("MO", 1, 10.0, 0.0, 0.0);
  Elemento* tipo17 = Elemento_("T17", 17, 3.0, 0.0, 0.0);
  UnidadDeObra* aux = NuevaUnidad("AUX");
  aux->AsignarPrecioGuardado(0, ::Precio(Dinero(8.0, 2)));
  Porcentaje* p1 = NuevoPorcentaje("%P1");
  p1->AnadirValor(10.0);
  p1->AsignarTipo(1);
  Porcentaje* ci = NuevoPorcentaje("%CI");
  ci->AnadirValor(5.0);
  for (Porcentaje* x : {p1, ci}) ASSERT_EQ(x->Store(0), 0);
  UnidadDeObra* unidad = NuevaUnidad("U");
  Proceso* p = Alternativa(*unidad);
  Consumo* lmo = AnadirLinea(*p, mano, 4.0);
  Consumo* lt17 = AnadirLinea(*p, tipo17, 0.0);
  Consumo* laux = AnadirLinea(*p, aux, 2.0);
  Consumo* lp1 = AnadirLinea(*p, p1, 0.0);
  Consumo* lci = AnadirLinea(*p, ci, 0.0);

  struct Caso {
    double cantidad;
    double precio;            // 40/Q + 16/Q + 10 % + 5 % on all before it
    double costesIndirectos;  // 5 % of 61.60, per unit
    double porcentajes;       // 5.60 + 3.08, per unit
  };
  for (const Caso c : {Caso{4.0, 16.17, 0.77, 2.17}, Caso{1.0, 64.68, 3.08, 8.68}}) {
    SCOPED_TRACE(c.cantidad);
    p->AsignarCantidad(c.cantidad);
    ASSERT_EQ(p->Store(0), 0);
    EXPECT_DOUBLE_EQ(lmo->ImporteProceso().Valor(), c.precio);
    EXPECT_DOUBLE_EQ(lmo->ImporteProcesoDUO().Valor(), c.precio);
    EXPECT_EQ(lmo->DiferenciaRedondeoProceso().Valor(), 0.0);
    EXPECT_DOUBLE_EQ(lmo->CostesIndirectosPorUnidad().Valor(), c.costesIndirectos);
    EXPECT_DOUBLE_EQ(lmo->ImporteSinCostesIndirectos().Valor(),
                     Dinero(c.precio - c.costesIndirectos, 2).Valor());
    EXPECT_DOUBLE_EQ(lmo->ImportePorcentajesTipo1().Valor(), 5.60);
    EXPECT_DOUBLE_EQ(lmo->ImportePorcentajesPorUnidad().Valor(), c.porcentajes);
    EXPECT_DOUBLE_EQ(lmo->ImporteUnidadesPorUnidad().Valor(), 16.0 / c.cantidad);
    EXPECT_DOUBLE_EQ(lmo->ImporteTipoPorUnidad(1).Valor(), 40.0 / c.cantidad);
    EXPECT_DOUBLE_EQ(lmo->RendimientoPorUnidad(), 4.0 / c.cantidad);
    EXPECT_DOUBLE_EQ(lp1->ImporteSiPorcentajeTipo1().Valor(), 5.60);
    EXPECT_EQ(lci->ImporteSiPorcentajeTipo1().Valor(), 0.0);
    EXPECT_DOUBLE_EQ(lmo->ValorPorcentajesTipo1(), 10.0);
    EXPECT_DOUBLE_EQ(lmo->ValorPorcentajeCI(), 5.0);
  }
  // Kind 17 is never divided; kind 2 is unless the unit-yields option is on.
  lt17->AsignarRendimiento(2.0);
  ASSERT_EQ(lt17->Store(0), 0);
  p->AsignarCantidad(4.0);
  ASSERT_EQ(p->Store(0), 0);
  EXPECT_DOUBLE_EQ(lmo->ImporteTipoPorUnidad(17).Valor(), 6.0);
  Elemento* material = Elemento_("MT", 2, 4.0, 0.0, 0.0);
  AnadirLinea(*p, material, 1.0)->Forget();
  EXPECT_DOUBLE_EQ(lmo->ImporteTipoPorUnidad(2).Valor(), 1.0);
  Banco* banco = ObtenerBanco(base_);
  banco->AsignarPrimeraMarca(true);
  ASSERT_EQ(banco->Store(0), 0);
  banco->Forget();
  EXPECT_DOUBLE_EQ(lmo->ImporteTipoPorUnidad(2).Valor(), 4.0);
  EXPECT_EQ(lmo->ImporteTipoPorUnidad(5).Valor(), 0.0);

  // The percentages of the shared amount: 0 while it is 0.
  lmo->AsignarImporte(Dinero(25.0, 2));
  lmo->AsignarImporteCalculado(Dinero(10.0, 2));
  Consumo::AsignarImporteConsumoVacio(Dinero(0.0, 2));
  EXPECT_EQ(lmo->PorcentajeImporteAcumulado(), 0.0);
  EXPECT_EQ(lmo->PorcentajeImporteCalculado(), 0.0);
  Consumo::AsignarImporteConsumoVacio(Dinero(80.0, 2));
  EXPECT_DOUBLE_EQ(lmo->PorcentajeImporteAcumulado(), 31.25);
  EXPECT_DOUBLE_EQ(lmo->PorcentajeImporteCalculado(), 12.5);
  Consumo::AsignarImporteConsumoVacio(Dinero(0.0, 2));
  for (Turno* t : std::initializer_list<Turno*>{mano, tipo17, aux, p1, ci, unidad, p, lmo, lt17, laux, lp1,
                                                lci, material})
    t->Forget();
}

}  // namespace
