// Changing the bank's price column or process: every unit repriced and kept in the new column or
// process, every budget of the work's two lists recomputed in code order, without a cancel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bank/acceso_banco.h"
#include "bank/recalculo_presupuestos.h"
#include "persistence/retenido.h"
#include "platform/toolkit/window_manager.h"
#include "tests/bank/conceptos_prueba.h"
#include "tests/core/recursos_prueba.h"
#include "tests/support/eventos_progreso.h"
#include "works/obra.h"
#include "works/presupuesto.h"

namespace {

std::vector<std::string> recalculados;

void AnotarRecalculo(Presupuesto& presupuesto) { recalculados.push_back(presupuesto.Codigo().c_str()); }

// E1 prices 1, 2, 3 and E2 10, 20, 30; unit U1: 2 x E1 in its first process, 3 x E1 in its second;
// unit U2: U1 + E2 in both.
class PrecioActualTest : public ConceptosTest {
 protected:
  void SetUp() override {
    ConceptosTest::SetUp();
    recalculados.clear();
    anterior_ = PonerRecalculoPresupuesto(&AnotarRecalculo);
    Retenido<Elemento> e1(NuevoElemento("E1"));
    Retenido<Elemento> e2(NuevoElemento("E2"));
    for (double p : {1.0, 2.0, 3.0}) e1->AnadirPrecio(Precio(Dinero(p, 2)));
    for (double p : {10.0, 20.0, 30.0}) e2->AnadirPrecio(Precio(Dinero(p, 2)));
    ASSERT_EQ(e1->Store(0), 0);
    ASSERT_EQ(e2->Store(0), 0);
    Retenido<UnidadDeObra> u1(NuevaUnidad("U1"));
    Retenido<UnidadDeObra> u2(NuevaUnidad("U2"));
    for (int k = 0; k < 2; ++k) {
      Retenido<Proceso> p1(Alternativa(*u1, k));
      Retenido<Consumo>(AnadirLinea(*p1, e1.get(), 2.0 + k));
      Retenido<Proceso> p2(Alternativa(*u2, k));
      Retenido<Consumo>(AnadirLinea(*p2, u1.get(), 1.0));
      Retenido<Consumo>(AnadirLinea(*p2, e2.get(), 1.0));
    }
  }
  void TearDown() override {
    PonerRecalculoPresupuesto(anterior_);
    ConceptosTest::TearDown();
  }
  // A work whose first list holds P2 and P1 and whose second holds P3.
  void CrearObra() {
    Retenido<Obra> obra(new Obra());
    ASSERT_EQ(obra->Assign(base_), 0);
    for (const char* codigo : {"P2", "P1", "P3"}) {
      Retenido<Presupuesto> p(new Presupuesto());
      p->PonerCodigo(codigo);
      ASSERT_EQ(p->Assign(base_), 0);
      ASSERT_EQ(p->Store(0), 0);
      if (std::string(codigo) == "P3") {
        obra->AnadirPresupuestoAlzado(p.get());
      } else {
        obra->AnadirSubpresupuesto(p.get());
      }
    }
    ASSERT_EQ(obra->Store(0), 0);
  }
  template <class Cambio>
  void Cambiar(Cambio cambio) {
    Retenido<Banco> banco(ObtenerBanco(base_));
    cambio(*banco);
    ASSERT_EQ(banco->Store(0), 0);
  }
  // The unit's stored price at index (process - 1) x 3 + column - 1, after reopening.
  double Guardado(const char* codigo, int indice) {
    Retenido<UnidadDeObra> unidad(Buscar<UnidadDeObra, IteradorUnidadDeObra>(codigo));
    return unidad->PrecioGuardado(indice).Importe().Valor();
  }
  RecalculoPresupuesto anterior_ = nullptr;
  RecursosDelPrograma recursos_;
};

struct CasoCambio {
  const char* caso;
  void (*cambio)(Banco&);
  int indice;
  double u1;
  double u2;
};

TEST_F(PrecioActualTest, ANewColumnOrProcessRepricesEveryUnitAndRecomputesTheBudgetsWithoutCancel) {
  const CasoCambio casos[] = {
      {"column 2", [](Banco& b) { b.AsignarPrecioActual(2); }, 1, 4.0, 24.0},
      {"process 2", [](Banco& b) { b.AsignarProcesoActual(2); }, 3, 3.0, 13.0},
  };
  CrearObra();
  for (const CasoCambio& c : casos) {
    SCOPED_TRACE(c.caso);
    recalculados.clear();
    Cambiar([](Banco& b) {
      b.PonerPrecioActual(1);
      b.AsignarProcesoActual(1);
    });
    zafEventManager->Put(ZafEventStruct(kCancelar));
    Cambiar(c.cambio);
    zafEventManager->Clear();
    EXPECT_EQ(recalculados, (std::vector<std::string>{"P1", "P2", "P3"}));
    ReabrirBase();
    EXPECT_DOUBLE_EQ(Guardado("U1", c.indice), c.u1);
    EXPECT_DOUBLE_EQ(Guardado("U2", c.indice), c.u2);
  }
}

TEST_F(PrecioActualTest, ThePresentColumnDoesNothingAndWithoutAWorkOnlyTheUnitsAreRepriced) {
  Cambiar([](Banco& b) { b.AsignarPrecioActual(1); });
  EXPECT_DOUBLE_EQ(Guardado("U2", 0), 0.0);
  Cambiar([](Banco& b) { b.AsignarPrecioActual(3); });
  EXPECT_TRUE(recalculados.empty());
  ReabrirBase();
  EXPECT_DOUBLE_EQ(Guardado("U1", 2), 6.0);
  EXPECT_DOUBLE_EQ(Guardado("U2", 2), 36.0);
}

}  // namespace
