// The amounts of an alternative by component kind (labour, materials, machinery, kinds 4 and 15,
// auxiliary units, percentages), per unit of its quantity, and its energy and CO2 figures.
#include <gtest/gtest.h>

#include <initializer_list>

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
  for (Turno* t : std::initializer_list<Turno*>{mano, material, maquina, tipo15, mixta, pm, materiales, pmt,
                                                porcentaje, unidad, p})
    t->Forget();
}

}  // namespace
